import QtQuick
import Quenza

// A check box with its label; a click asks for the other state (`toggled`), the owner
// sets `checked`.
Item {
    id: option
    property string text
    property bool checked: false
    signal toggled(bool on)

    implicitHeight: 32
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked
    Accessible.onToggleAction: option.toggled(!option.checked)
    Accessible.onPressAction: option.toggled(!option.checked)

    Rectangle {
        id: box
        objectName: "checkBox"
        anchors.verticalCenter: parent.verticalCenter
        width: 16
        height: 16
        radius: 4
        color: option.checked ? Theme.accent : "transparent"
        border.width: option.checked ? 0 : 1.5
        border.color: Theme.hairStrong
        IconGlyph { visible: option.checked; anchors.centerIn: parent; icon: "ui-check"; size: 12; color: Theme.onAccent }
    }
    Text {
        textFormat: Text.PlainText
        anchors.left: box.right
        anchors.leftMargin: 9
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        text: option.text
        elide: Text.ElideRight
        color: Theme.text
        font.family: Theme.monoFamily
        font.pointSize: 12 * 0.75 // 12 px
    }
    MouseArea {
        anchors.fill: parent
        cursorShape: Qt.PointingHandCursor
        onClicked: option.toggled(!option.checked)
    }
}
