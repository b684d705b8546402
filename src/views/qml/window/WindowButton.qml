import QtQuick
import Quenza

// A 28 × 22 title-bar button with an icon and the system tooltip.
PlainButton {
    id: button
    property string iconName
    property string tip
    property bool danger: false

    implicitWidth: 28
    implicitHeight: 22
    Accessible.name: tip

    SystemToolTip.shown: hovered && tip.length > 0
    SystemToolTip.text: tip

    Rectangle {
        anchors.fill: parent
        radius: 7
        color: !button.hovered ? "transparent" : button.danger ? Theme.danger : Theme.hair
        Behavior on color { ColorAnimation { duration: 120 } }
    }
    Icon {
        anchors.centerIn: parent
        size: 14
        name: button.iconName
        color: button.hovered && button.danger ? "#ffffff" : Theme.textDim
    }
}
