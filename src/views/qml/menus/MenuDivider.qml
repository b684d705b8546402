import QtQuick
import Quenza

// A thin line between groups of menu items.
Item {
    width: parent ? parent.width : 0
    implicitHeight: 9
    Rectangle {
        anchors.verticalCenter: parent.verticalCenter
        x: 6
        width: parent.width - 12
        height: 1
        color: Theme.hair
    }
}
