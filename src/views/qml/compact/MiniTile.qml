import QtQuick
import Quenza

// A hotkey as a small square of the quick panel: state dot, padlock, icon and the
// name's first word. A click plays it (a locked tile shakes); dragging reorders the
// tiles. The compact window has no context menus: a right-click does nothing.
HotkeyTileBase {
    id: tile

    property real size: 60
    property bool live: false

    objectName: "tile-" + hotkeyId
    width: size
    height: size
    transform: [tile.drag.offset, tile.drag.room, shake]
    drag.cursorShape: Qt.PointingHandCursor
    onTapped: tile.activate()

    // A toggle button to a screen reader, checked while on; its press does what a tap does.
    Accessible.role: Accessible.Button
    Accessible.name: spokenName
    Accessible.description: locked ? Translator.t("cardLocked", Translator.revision) : ""
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.onPressAction: activate()

    function activate() {
        if (deck.pressQuickHotkey(hotkeyId).shakes)
            shake.start()
    }

    ShakeMotion { id: shake }

    // A short pop when the tile turns on.
    property real pop: 1
    onOnChanged: if (on && live && !reducedMotion) popAnimation.restart()
    SequentialAnimation {
        id: popAnimation
        NumberAnimation { target: tile; property: "pop"; to: 1.08; duration: 110; easing.type: Easing.OutCubic }
        NumberAnimation { target: tile; property: "pop"; to: 1; duration: 170; easing.type: Easing.InOutCubic }
    }

    Rectangle {
        id: face
        anchors.fill: parent
        radius: 13
        color: tile.locked ? Theme.surfaceLocked : tile.on ? Theme.accentSoft : Theme.surface2
        border.width: 1
        border.color: tile.on ? Theme.accentEdge : Theme.hair
        scale: tile.pop * (tile.drag.pressed && !tile.drag.dragStarted ? 0.93
                           : tile.drag.containsMouse && !tile.locked && !tile.drag.dragStarted ? 1.06 : 1)
        Behavior on scale { enabled: !tile.reducedMotion; NumberAnimation { duration: 140; easing.type: Easing.OutCubic } }

        // The inner accent ring of a tile that is on.
        Rectangle {
            visible: tile.on
            anchors.fill: parent
            anchors.margins: 2
            radius: 11
            color: "transparent"
            border.width: 1.5
            border.color: Theme.accent
        }

        Rectangle {
            objectName: "stateDot"
            x: 7
            y: 7
            width: 5
            height: 5
            radius: 2.5
            color: tile.on ? Theme.accent : Theme.hairStrong
        }
        IconGlyph {
            objectName: "tilePadlock"
            visible: tile.locked
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.margins: 5
            icon: "ui-lock"
            size: 10
            color: Theme.textDim
        }

        Column {
            anchors.centerIn: parent
            anchors.verticalCenterOffset: 2
            spacing: 3
            BreathingIcon {
                anchors.horizontalCenter: parent.horizontalCenter
                opacity: tile.locked ? 0.4 : 1
                icon: tile.icon !== "" ? tile.icon : "ui-bolt"
                size: 19
                color: tile.on ? Theme.accentDeep : Theme.text
                breathing: tile.on && tile.live
                reducedMotion: tile.reducedMotion
            }
            Text {
                textFormat: Text.PlainText
                anchors.horizontalCenter: parent.horizontalCenter
                width: tile.size - 8
                horizontalAlignment: Text.AlignHCenter
                elide: Text.ElideRight
                text: tile.name.split(" ")[0]
                color: tile.locked ? Theme.lockedInk : Theme.text
                font.family: Theme.bodyFamily
                font.pixelSize: 9
            }
        }
    }
}
