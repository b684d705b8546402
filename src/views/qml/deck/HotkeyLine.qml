pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// One row of the toggles list: the divider before a group (22 px above, 18 px
// below in card view; 10 px each in list view), a group's header, or one line of
// its cards or rows.
Item {
    id: line

    required property int kind
    required property string groupId
    required property string name
    required property bool uncategorized
    required property bool lastInGroup
    required property int firstPlace
    required property HotkeyCardsModel cards
    required property TogglesGrid grid
    required property DeckView deck

    // A card of this line is dragged: begun, moved to `p`, let go at `p` (window coordinates).
    signal dragBegan(HotkeyCell cell)
    signal dragMoved(HotkeyCell cell, point p)
    signal dragEnded(HotkeyCell cell, point p, bool cancelled)

    // The cells of a line, for finding the card under a point.
    readonly property alias cellsRow: cellsRow
    readonly property alias cells: cellRepeater

    width: ListView.view ? ListView.view.width : 0
    height: kind === LineKind.Divider ? grid.dividerHeight
          : kind === LineKind.Header ? grid.headerHeight
          : grid.cellHeight + (lastInGroup ? 0 : grid.rowGap)
    // The line holding the dragged card draws above its neighbours.
    z: kind === LineKind.Line && grid.dragGroup === groupId && grid.dragPlace >= firstPlace
       && grid.dragPlace < firstPlace + grid.columns ? 10 : 0

    Rectangle {
        visible: line.kind === LineKind.Divider
        y: line.grid.dividerY
        width: parent.width
        height: 1
        color: Theme.hair
    }

    Row {
        objectName: "groupHeader"
        visible: line.kind === LineKind.Header
        height: 24
        spacing: 7
        Rectangle {
            width: 8
            height: 8
            radius: 4
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.accent
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            readonly property string groupName: line.uncategorized ? Translator.t("uncategorized", Translator.revision) : line.name
            // Read in its own case: upper case is only how it looks.
            Accessible.role: Accessible.Heading
            Accessible.name: groupName
            Accessible.ignored: line.kind !== LineKind.Header
            text: line.kind !== LineKind.Header ? "" : groupName.toUpperCase()
            color: Theme.textDim
            font.family: Theme.monoFamily
            font.pixelSize: 11
            font.letterSpacing: 0.8
        }
    }

    Row {
        id: cellsRow
        spacing: line.grid.columnGap
        Repeater {
            id: cellRepeater
            model: line.cards
            delegate: HotkeyCell {
                id: cell
                grid: line.grid
                deck: line.deck
                groupId: line.groupId
                place: line.firstPlace + index
                width: line.grid.cellWidth
                height: line.grid.cellHeight
                onDragBegan: line.dragBegan(cell)
                onDragMoved: function (p) { line.dragMoved(cell, p) }
                onDragEnded: function (p, cancelled) { line.dragEnded(cell, p, cancelled) }
            }
        }
    }
}
