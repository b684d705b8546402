import QtQuick
import Quenza

// A combo or a counted cycle in the actions section, as a card or a row.
Item {
    id: entry

    required property string actionId
    required property int kind
    required property string name
    required property string icon
    required property bool locked
    required property bool active
    required property bool running
    required property int memberCount
    required property int stepCount
    required property string duration
    required property int times
    required property DeckView deck
    required property Item list
    required property ReorderPreview preview
    required property int index
    property bool cardView: false
    property bool reducedMotion: false

    readonly property bool isCombo: kind === MenuKind.Combo
    readonly property bool lit: isCombo ? active : running
    readonly property alias shaking: shakeMotion.shaking

    // The drag ended over the place of element `targetIndex` (-1: outside the list).
    signal droppedAt(int targetIndex)

    function shake() { shakeMotion.start() }

    function press() {
        const outcome = isCombo ? deck.pressCombo(actionId) : deck.pressCycle(actionId)
        if (outcome.shakes)
            shake()
    }

    // A toggle button to a screen reader, checked while the combo is active or the
    // cycle runs; its press does what a click does.
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: locked ? Translator.t("cardLocked", Translator.revision) : ""
    Accessible.checkable: true
    Accessible.checked: lit
    Accessible.onPressAction: press()

    objectName: "action-" + actionId
    width: list.width
    height: cardView ? 64 : 40
    z: drag.dragStarted ? 100 : 0
    opacity: drag.dragStarted ? 0.35 : 1
    transform: [drag.offset, drag.room]

    Rectangle {
        id: body
        anchors.fill: parent
        radius: entry.cardView ? 16 : 10
        clip: true
        color: entry.locked ? Theme.surfaceLocked : entry.isCombo && entry.active ? Theme.accentSoft : Theme.surface
        border.width: entry.running ? 1.5 : 1
        border.color: entry.lit ? Theme.accentEdge : Theme.hair
        transform: ShakeMotion { id: shakeMotion }
        scale: drag.containsMouse && !entry.locked && !drag.dragStarted ? 1.01 : 1
        Behavior on scale { NumberAnimation { duration: 180 } }

        // A soft light sweeping across a running cycle every 3.4 s.
        Rectangle {
            objectName: "runningSweep"
            visible: entry.running && !entry.reducedMotion
            width: parent.width * 0.4
            height: parent.height
            gradient: Gradient {
                orientation: Gradient.Horizontal
                GradientStop { position: 0; color: "transparent" }
                GradientStop { position: 0.5; color: Qt.rgba(Theme.accent.r, Theme.accent.g, Theme.accent.b, 0.22) }
                GradientStop { position: 1; color: "transparent" }
            }
            NumberAnimation on x {
                running: entry.running && !entry.reducedMotion && body.visible && body.WindowPresence.seen
                loops: Animation.Infinite
                from: -body.width * 0.4
                to: body.width
                duration: 3400
            }
        }

        Row {
            anchors.left: parent.left
            anchors.leftMargin: entry.cardView ? 14 : 11
            anchors.right: trailing.left
            anchors.rightMargin: 8
            anchors.verticalCenter: parent.verticalCenter
            spacing: 10

            BreathingIcon {
                anchors.verticalCenter: parent.verticalCenter
                opacity: entry.locked ? 0.4 : 1
                icon: entry.icon !== "" ? entry.icon : entry.isCombo ? "ui-link" : "ui-snooze"
                size: entry.cardView ? 20 : 16
                color: entry.lit ? Theme.accentDeep : Theme.text
                breathing: entry.lit
                reducedMotion: entry.reducedMotion
            }
            Column {
                anchors.verticalCenter: parent.verticalCenter
                width: parent.width - 30
                MarqueeText {
                    width: parent.width
                    text: entry.name
                    hovered: drag.containsMouse
                    // Dimmed while locked, as its icon, but no less readable than the rest.
                    color: entry.locked ? Theme.lockedInk : Theme.text
                    font.family: entry.cardView ? Theme.headingFamily : Theme.bodyFamily
                    font.pixelSize: 13
                }
                Text {
                    objectName: "detailLine"
                    textFormat: Text.PlainText
                    visible: entry.cardView
                    text: entry.isCombo
                        ? entry.memberCount + " · " + Translator.t("toggle", Translator.revision)
                        : entry.stepCount + " " + Translator.t("stepUnit", Translator.revision) + " · "
                          + entry.duration + " · ×" + entry.times
                    color: entry.locked ? Theme.lockedInk : Theme.textFaint
                    font.family: Theme.monoFamily
                    font.pixelSize: 11
                }
            }
        }

        Item {
            id: trailing
            anchors.right: parent.right
            anchors.rightMargin: 12
            anchors.verticalCenter: parent.verticalCenter
            width: 18
            height: 18
            z: 3

            // Card view: padlock, else the state glyph.
            IconGlyph {
                anchors.centerIn: parent
                visible: entry.cardView || (!entry.locked && (entry.isCombo ? entry.active : true))
                icon: entry.locked ? "ui-lock"
                    : entry.isCombo ? (entry.active ? "ui-check" : "ui-circle")
                    : (entry.running ? "ui-stop" : "ui-play")
                size: entry.cardView ? 16 : 13
                color: entry.lit ? Theme.accentDeep : Theme.textDim
            }
            // List view: the lock button where no state glyph is shown.
            LockButton {
                anchors.centerIn: parent
                visible: !entry.cardView && (entry.locked || (entry.isCombo && !entry.active))
                size: 15
                locked: entry.locked
                onToggled: entry.isCombo ? entry.deck.toggleComboLock(entry.actionId)
                                         : entry.deck.toggleScheduleLock(entry.actionId)
            }
        }
    }

    // Its context menu, to a screen reader (which has no right button): a button of the
    // entry's own beside its trailing control, drawn by nothing.
    Item {
        objectName: "readerMenuButton"
        anchors.right: parent.right
        anchors.rightMargin: 34
        anchors.verticalCenter: parent.verticalCenter
        width: 20
        height: 20
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: Translator.t("menuT", Translator.revision)
        Accessible.description: entry.name
        Accessible.onPressAction: {
            const p = mapToItem(null, width / 2, height / 2)
            entry.deck.openContextMenu(entry.kind, entry.actionId, p.x, p.y, 0, 0)
        }
    }

    ReorderDrag {
        id: drag
        anchors.fill: parent
        anchors.rightMargin: 34
        element: entry
        list: entry.list
        preview: entry.preview
        index: entry.index
        vertical: true
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: entry.press()
        onDropped: function (target) { entry.droppedAt(target) }
        onClicked: function (mouse) {
            if (mouse.button === Qt.RightButton) {
                const p = mapToItem(null, mouse.x, mouse.y)
                entry.deck.openContextMenu(entry.kind, entry.actionId, p.x, p.y, 0, 0)
            }
        }
    }
    // The rest of the entry, beside the trailing control, still clicks.
    MouseArea {
        anchors.right: parent.right
        width: 34
        height: parent.height
        z: -1
        acceptedButtons: Qt.LeftButton
        onClicked: entry.press()
    }
}
