import QtQuick
import Quenza

// A combo or a cycle as a row of the quick panel's actions page. A combo toggles; a
// cycle starts or stops, and one just started is marked as playing for one run of it
// (at least 1.8 s) as well as while it runs. Locked rows and cycles without steps shake.
Item {
    id: row

    required property string actionId
    required property int kind
    required property string name
    required property string icon
    required property bool locked
    required property bool active
    required property bool running
    required property int stepCount
    required property int times
    required property int index
    required property DeckView deck
    required property Item list
    required property ReorderPreview preview
    property bool live: false
    property bool reducedMotion: false

    signal droppedAt(int targetIndex)

    readonly property bool isCombo: kind === MenuKind.Combo
    readonly property bool playing: !isCombo && (running || markTimer.running)
    readonly property bool lit: isCombo ? active : playing

    objectName: "quickAction-" + actionId
    height: 38
    z: drag.dragStarted ? 100 : 0
    opacity: drag.dragStarted ? 0.35 : 1
    transform: [drag.offset, drag.room, shake]

    ShakeMotion { id: shake }
    Timer { id: markTimer }

    // A toggle button to a screen reader, checked while the combo is active or the cycle
    // plays; its press does what a tap does.
    Accessible.role: Accessible.Button
    Accessible.name: name
    Accessible.description: locked ? Translator.t("cardLocked", Translator.revision) : ""
    Accessible.checkable: true
    Accessible.checked: lit
    Accessible.onPressAction: activate()

    function activate() {
        const outcome = isCombo ? deck.pressCombo(actionId) : deck.pressCycle(actionId)
        if (outcome.shakes) {
            shake.start()
        } else if (!isCombo && outcome.isStopped) {
            markTimer.stop()
        } else if (!isCombo && outcome.isStarted) {
            markTimer.interval = deck.playingMarkMs(actionId)
            markTimer.restart()
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: row.locked ? Theme.surfaceLocked : row.lit ? Theme.accentSoft : Theme.surface2
        border.width: 1
        border.color: row.lit ? Theme.accentEdge : Theme.hair

        Row {
            anchors.left: parent.left
            anchors.leftMargin: 11
            anchors.verticalCenter: parent.verticalCenter
            spacing: 9
            BreathingIcon {
                anchors.verticalCenter: parent.verticalCenter
                opacity: row.locked ? 0.4 : 1
                icon: row.icon !== "" ? row.icon : (row.isCombo ? "ui-link" : "ui-snooze")
                size: 15
                color: row.lit ? Theme.accentDeep : Theme.text
                breathing: row.lit && row.live
                reducedMotion: row.reducedMotion
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                width: row.width - 11 - 15 - 9 - 60
                elide: Text.ElideRight
                text: row.name.split(" ")[0]
                color: row.locked ? Theme.lockedInk : Theme.text
                font.family: Theme.bodyFamily
                font.pointSize: 12.5 * 0.75 // 12.5 px
            }
        }

        Row {
            anchors.right: parent.right
            anchors.rightMargin: 11
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6

            // The playing mark: a dot that pulses while the panel is live.
            Rectangle {
                id: playingDot
                objectName: "playingMark"
                visible: row.playing
                anchors.verticalCenter: parent.verticalCenter
                width: 7
                height: 7
                radius: 3.5
                color: Theme.accent
                SequentialAnimation on opacity {
                    running: playingDot.visible && row.live && !row.reducedMotion && playingDot.WindowPresence.seen
                    loops: Animation.Infinite
                    NumberAnimation { to: 0.3; duration: 600; easing.type: Easing.InOutSine }
                    NumberAnimation { to: 1; duration: 600; easing.type: Easing.InOutSine }
                    onRunningChanged: if (!running) playingDot.opacity = 1
                }
            }
            IconGlyph {
                visible: row.locked
                anchors.verticalCenter: parent.verticalCenter
                icon: "ui-lock"
                size: 13
                color: Theme.textDim
            }
            IconGlyph {
                visible: !row.locked && row.isCombo && row.active
                anchors.verticalCenter: parent.verticalCenter
                icon: "ui-check"
                size: 14
                color: Theme.accentDeep
            }
            Text {
                textFormat: Text.PlainText
                visible: !row.locked && !row.isCombo
                anchors.verticalCenter: parent.verticalCenter
                text: "×" + Math.max(1, row.times)
                color: Theme.textDim
                font.family: Theme.monoFamily
                font.pixelSize: 11
            }
        }
    }

    ReorderDrag {
        id: drag
        anchors.fill: parent
        element: row
        list: row.list
        preview: row.preview
        index: row.index
        vertical: true
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onTapped: row.activate()
        onDropped: function (target) { row.droppedAt(target) }
    }
}
