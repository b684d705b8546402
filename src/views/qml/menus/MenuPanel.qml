pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The floating panel of a menu: surface, hair border, float shadow; its items stack
// in a column with the given inner spacing. A screen reader sees a popup menu.
Rectangle {
    id: panel
    default property alias items: column.data
    property real padding: 6
    property real minimumWidth: 210

    // The widest item's natural width (items fill the column, so the column's own
    // width cannot say it).
    readonly property real widest: {
        let w = 0
        for (let i = 0; i < column.children.length; ++i)
            w = Math.max(w, column.children[i].implicitWidth)
        return w
    }
    width: Math.max(minimumWidth, widest + 2 * padding)
    height: column.implicitHeight + 2 * padding
    color: Theme.surface
    border.width: 1
    border.color: Theme.hair
    Accessible.role: Accessible.PopupMenu
    // Takes the focus where its layer has it (the layer holds the keys).
    focus: true

    Repeater {
        model: Theme.shadowFloat
        delegate: BoxShadow {
            required property var modelData
            shadow: modelData
            radius: panel.radius
            z: -1
        }
    }
    // Takes the presses between items, so they do not fall through to the deck.
    MouseArea { anchors.fill: parent; acceptedButtons: Qt.AllButtons }

    Column {
        id: column
        x: panel.padding
        y: panel.padding
        width: panel.width - 2 * panel.padding
    }
}
