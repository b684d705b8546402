pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// Color swatches in seven columns, 10 px apart: rounded squares with a hair border
// that grow a little under the pointer. The one equal to `current` has a border in
// the text color, an inner white ring and a check in the color readable on it.
// Deletable swatches show a small delete button at their corner under the pointer.
// A screen reader sees radio buttons named by their tooltips (or their colors), the
// current one checked.
Grid {
    id: grid
    property var colors: []
    property var tips: []
    property string current
    property bool deletable: false
    signal picked(string color)
    signal deleted(string color)

    columns: 7
    spacing: 10
    readonly property real cell: (width - 6 * spacing) / 7

    Repeater {
        model: grid.colors
        delegate: Item {
            id: swatch
            required property string modelData
            required property int index
            readonly property bool selected: grid.current === swatch.modelData
            objectName: "swatch-" + swatch.modelData
            width: grid.cell
            height: grid.cell
            Accessible.role: Accessible.RadioButton
            Accessible.name: grid.tips[swatch.index] || swatch.modelData
            Accessible.checkable: true
            Accessible.checked: selected
            Accessible.onPressAction: grid.picked(swatch.modelData)
            scale: hover.hovered ? 1.07 : 1
            Behavior on scale { NumberAnimation { duration: 120 } }
            HoverHandler { id: hover }

            Rectangle {
                anchors.fill: parent
                radius: 14
                color: swatch.modelData
                border.width: 2
                border.color: parent.selected ? Theme.text : Theme.hair
                Rectangle {
                    visible: parent.parent.selected
                    anchors.fill: parent
                    anchors.margins: 3
                    radius: 11
                    color: "transparent"
                    border.width: 2
                    border.color: Qt.rgba(1, 1, 1, 0.8)
                }
                IconGlyph {
                    visible: parent.parent.selected
                    anchors.centerIn: parent
                    icon: "ui-check"
                    size: 20
                    color: Theme.onAccentFor(swatch.modelData)
                }
            }
            MouseArea {
                id: area
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: grid.picked(swatch.modelData)
            }
            SystemToolTip.shown: hover.hovered && !deleteArea.containsMouse
            SystemToolTip.text: grid.tips[swatch.index] || ""

            Rectangle {
                objectName: "deleteSwatch"
                visible: grid.deletable && hover.hovered
                Accessible.role: Accessible.Button
                Accessible.name: Translator.t("deleteLabel", Translator.revision) + " " + swatch.modelData
                Accessible.ignored: !grid.deletable
                Accessible.onPressAction: grid.deleted(swatch.modelData)
                x: parent.width - width / 2 - 3
                y: -height / 2 + 3
                width: 18
                height: 18
                radius: 9
                color: Theme.invert
                IconGlyph { anchors.centerIn: parent; icon: "ui-x"; size: 11; color: Theme.onInvert }
                MouseArea {
                    id: deleteArea
                    anchors.fill: parent
                    anchors.margins: -3
                    hoverEnabled: true
                    onClicked: grid.deleted(swatch.modelData)
                }
                SystemToolTip.shown: deleteArea.containsMouse
                SystemToolTip.text: Translator.t("deleteLabel", Translator.revision)
            }
        }
    }
}
