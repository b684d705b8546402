import QtQuick
import Quenza

// A 40 × 40 top-bar button with the UI's own tooltip bubble below it.
PlainButton {
    id: button
    property string iconName
    property string tip
    property bool highlighted: false
    // False while what the button opened covers the place its tooltip would show.
    property bool tipAllowed: true

    implicitWidth: 40
    implicitHeight: 40
    Accessible.name: tip

    Rectangle {
        anchors.fill: parent
        radius: 12
        color: button.highlighted ? Theme.accent : button.hovered ? Theme.surface2 : Theme.surface
        border.width: 1
        border.color: button.highlighted ? Theme.accentEdge : Theme.hair
        Behavior on color { ColorAnimation { duration: Theme.surfaceFadeMs } }
    }
    Icon {
        anchors.centerIn: parent
        size: 18
        name: button.iconName
        color: button.highlighted ? Theme.onAccent : Theme.text
    }

    TooltipBubble {
        objectName: "tooltip"
        text: button.tip
        shown: button.hovered && button.tipAllowed
    }
}
