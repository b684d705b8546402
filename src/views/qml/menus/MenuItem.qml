import QtQuick
import Quenza

// One row of a menu: a 15 px icon (or a small check box) and a label, in the danger
// color where it destroys something; a hover fill. A screen reader sees a menu item
// named by its label whose press does what a click does; a row that shows a choice
// (its check box, or a switch at its right) is checkable and reads as checked.
Rectangle {
    id: row
    property string label
    property string icon
    property bool danger: false
    property bool check: false
    property bool checked: false
    // True where the row switches something on and off without a check box (a switch).
    property bool checkable: check
    property color iconColor: danger ? Theme.dangerInk : Theme.textDim
    // Something drawn at the row's right (a switch).
    default property alias trailing: trailingSlot.data
    signal activated()

    width: parent ? parent.width : implicitWidth
    implicitWidth: 14 + 15 + 10 + text.implicitWidth + 14 + trailingSlot.childrenRect.width
    implicitHeight: 36
    radius: 9
    color: area.containsMouse ? (danger ? Theme.dangerTint : Theme.surface2)
                              : "transparent"
    Accessible.role: Accessible.MenuItem
    Accessible.name: label
    Accessible.checkable: checkable
    Accessible.checked: checkable && checked
    Accessible.onPressAction: row.activated()

    IconGlyph {
        visible: !row.check && row.icon.length > 0
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: row.icon
        size: 15
        color: row.iconColor
    }
    Rectangle {
        visible: row.check
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 15
        height: 15
        radius: 4
        color: row.checked ? Theme.accent : "transparent"
        border.width: row.checked ? 0 : 1.5
        border.color: Theme.hairStrong
        IconGlyph {
            visible: row.checked
            anchors.centerIn: parent
            icon: "ui-check"
            size: 11
            color: Theme.onAccent
        }
    }
    Text {
        id: text
        textFormat: Text.PlainText
        x: 12 + 15 + 10
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width - x - 12 - trailingSlot.childrenRect.width
        text: row.label
        elide: Text.ElideRight
        color: row.danger ? Theme.dangerInk : Theme.text
        font.family: Theme.bodyFamily
        font.pointSize: 13.5 * 0.75 // 13.5 px
    }
    Item {
        id: trailingSlot
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: childrenRect.width
        height: childrenRect.height
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: row.activated()
    }
}
