import QtQuick
import Quenza

// The compact window's layout for now: the round floating button in the accent colour
// at the bottom-right of the transparent window; a double-click returns to the full
// window.
Item {
    id: compact

    signal expandRequested()

    Rectangle {
        id: floatingButton
        objectName: "floatingButton"
        width: 64
        height: 64
        radius: 32
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 24
        color: Theme.accent
        border.width: 1
        border.color: Theme.accentEdge

        Icon {
            anchors.centerIn: parent
            size: 28
            name: "ui-expand"
            color: Theme.onAccent
        }

        MouseArea {
            id: pointer
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onDoubleClicked: compact.expandRequested()
        }

        TooltipBubble {
            objectName: "floatingButtonHint"
            above: true
            // Kept inside the narrow window: right-aligned with the button.
            anchors.horizontalCenter: undefined
            anchors.right: parent.right
            text: Translator.compactHint
            shown: pointer.containsMouse
        }
    }
}
