import QtQuick
import Quenza

// A row with a label at its left and an on/off switch at its right; a click anywhere
// on it asks for the other state (`toggled`), the owner sets `checked`.
Item {
    id: row
    property string text
    property bool checked: false
    // The label in the faint color (a row that stands for nothing to switch).
    property bool dim: false
    signal toggled(bool on)

    implicitHeight: 40
    opacity: enabled ? 1 : 0.45
    Accessible.role: Accessible.CheckBox
    Accessible.name: text
    Accessible.checked: checked
    Accessible.onToggleAction: row.toggled(!row.checked)
    Accessible.onPressAction: row.toggled(!row.checked)

    Text {
        textFormat: Text.PlainText
        anchors.left: parent.left
        anchors.right: track.left
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        text: row.text
        elide: Text.ElideRight
        color: row.dim ? Theme.textFaint : Theme.text
        font.family: Theme.bodyFamily
        font.pointSize: 13.5 * 0.75 // 13.5 px
    }
    Rectangle {
        id: track
        objectName: "switchTrack"
        visible: !row.dim
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        width: 36
        height: 20
        radius: 10
        color: row.checked ? Theme.accent : Theme.hairStrong
        Behavior on color { ColorAnimation { duration: 150 } }
        Rectangle {
            y: 2
            x: row.checked ? parent.width - width - 2 : 2
            width: 16
            height: 16
            radius: 8
            color: row.checked ? Theme.onAccent : Theme.surface
            Behavior on x { NumberAnimation { duration: 150; easing.type: Easing.OutCubic } }
        }
    }
    MouseArea {
        anchors.fill: parent
        enabled: !row.dim
        cursorShape: Qt.PointingHandCursor
        onClicked: row.toggled(!row.checked)
    }
}
