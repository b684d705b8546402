import QtQuick
import Quenza

// A 30 px square button of the greeting card with its tooltip bubble below it.
Rectangle {
    id: cardButton

    property string icon
    property string tip
    property bool highlighted: false
    // Whether the highlight shows a setting that is on (a screen reader reads it as checked).
    property bool toggle: false
    signal clicked()

    width: 30
    height: 30
    radius: 10
    color: highlighted ? Theme.accent : area.containsMouse ? Theme.surface2 : "transparent"
    border.color: highlighted ? Theme.accentEdge : Theme.hair
    Accessible.role: Accessible.Button
    Accessible.name: tip
    Accessible.checkable: toggle
    Accessible.checked: toggle && highlighted
    Accessible.onPressAction: cardButton.clicked()

    IconGlyph {
        anchors.centerIn: parent
        icon: cardButton.icon
        size: 16
        color: cardButton.highlighted ? Theme.onAccent : Theme.text
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: cardButton.clicked()
    }
    TooltipBubble {
        id: bubble
        text: cardButton.tip
        shown: area.containsMouse
        keepInWindow: true
    }
}
