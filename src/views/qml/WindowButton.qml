import QtQuick
import Quenza
import QtQuick.Controls.Basic

// A 28 × 22 title-bar button with an icon and the system tooltip.
AbstractButton {
    id: button
    property string iconName
    property string tip
    property bool danger: false

    implicitWidth: 28
    implicitHeight: 22
    hoverEnabled: true
    focusPolicy: Qt.NoFocus
    Accessible.name: tip

    ToolTip.visible: hovered && tip.length > 0
    ToolTip.text: tip
    ToolTip.delay: 500

    background: Rectangle {
        radius: 7
        color: !button.hovered ? "transparent" : button.danger ? Theme.danger : Theme.hair
        Behavior on color { ColorAnimation { duration: 120 } }
    }
    contentItem: Item {
        Icon {
            anchors.centerIn: parent
            size: 14
            name: button.iconName
            color: button.hovered && button.danger ? "#ffffff" : Theme.textDim
        }
    }
}
