import QtQuick
import Quenza

// One group of the toggles section: an optional header and divider, then its
// cards in a grid (columns at most 135 px, always at least three) or its rows in
// columns at least 200 px wide.
Column {
    id: group

    required property string groupId
    required property string name
    required property bool showHeader
    required property bool uncategorized
    required property HotkeyCardsModel cards
    required property int index
    required property Item section
    readonly property bool firstGroup: index === 0
    readonly property alias grid: grid

    readonly property bool gridView: section.gridView
    readonly property int gridColumns: Math.max(3, Math.floor((width + 10) / (135 + 10)))
    readonly property real cardSize: Math.floor((width + 10) / (135 + 10)) >= 3 ? 135 : width / 3 - 7
    readonly property int listColumns: Math.max(1, Math.floor((width + 10) / (200 + 10)))

    // Divider between groups: 22 px above, 18 px below in card view; 10 px each in list view.
    Item {
        visible: group.showHeader && !group.firstGroup
        width: group.width
        height: visible ? (group.gridView ? 41 : 21) : 0
        Rectangle {
            y: group.gridView ? 22 : 10
            width: parent.width
            height: 1
            color: Theme.hair
        }
    }

    Row {
        objectName: "groupHeader"
        visible: group.showHeader
        height: visible ? 24 : 0
        spacing: 7
        Rectangle {
            width: 8
            height: 8
            radius: 4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.accent
        }
        Text {
            anchors.verticalCenter: parent.verticalCenter
            text: (group.uncategorized ? Translator.t("uncategorized", Translator.revision) : group.name).toUpperCase()
            color: Theme.textDim
            font.family: Theme.monoFamily
            font.pixelSize: 11
            font.letterSpacing: 0.8
        }
    }

    Grid {
        id: grid
        columns: group.gridView ? group.gridColumns : group.listColumns
        columnSpacing: 10
        rowSpacing: group.gridView ? 10 : 6

        Repeater {
            model: group.cards
            delegate: HotkeyCell {
                section: group.section
                gridView: group.gridView
                width: group.gridView ? group.cardSize : (group.width - 10 * (group.listColumns - 1)) / group.listColumns
                height: group.gridView ? group.cardSize : 38
            }
        }
    }
}
