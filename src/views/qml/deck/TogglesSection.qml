pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The toggles section: header with count and view switch, the category tabs, and
// the hotkeys as cards or rows, grouped by category in the "All" view. Cards are
// dragged onto tabs to change their category, or onto cards of their group to
// reorder them; while a card is over another card of its group, the cards between
// the two places make room so that the group shows the order the drop will give.
Rectangle {
    id: togglesSection

    required property DeckView deck
    property bool reducedMotion: false

    // The measures of the cards and the rules of a card's drag: what a drop does,
    // and where the cards of the dragged card's group stand meanwhile.
    TogglesGrid {
        id: grid
        width: cardArea.width
        listView: togglesSection.deck.hotkeyView === "list"
        reducedMotion: togglesSection.reducedMotion
        onDroppedOnTab: function (hotkeyId, tabId) {
            if (!togglesSection.deck.dropOnTab(hotkeyId, tabId)) {
                const tab = tabRow.tabItem(tabId)
                if (tab)
                    tab.shake()
            }
        }
        onReordered: function (movedId, targetId) { togglesSection.deck.reorderHotkeys(movedId, targetId) }
    }
    // The least height that keeps a line of cards below the header and the tabs.
    readonly property real minimumHeight: cardArea.y + grid.minimumCardsHeight + 14

    Binding {
        target: togglesSection.deck.lines
        property: "columns"
        value: grid.columns
    }

    radius: Theme.radiusLarge
    color: Theme.surface
    border.color: Theme.hair

    OpaqueCore { rounded: togglesSection }

    // The card under `p` (window coordinates), the dragged card's own included, or
    // null over headers, dividers and the space after a line's last card. Only the
    // lines in view can be under the pointer, and they always have delegates.
    function cellAt(p) {
        const q = cardArea.contentItem.mapFromItem(null, p.x, p.y)
        const line = cardArea.itemAt(q.x, q.y) as HotkeyLine
        if (!line || line.kind !== LineKind.Line)
            return null
        const column = grid.columnAt(line.mapFromItem(null, p.x, p.y).x)
        return column >= 0 && column < line.cells.count ? line.cells.itemAt(column) as HotkeyCell : null
    }

    function beginDrag(cell) {
        const area = cardArea.mapToItem(null, 0, 0)
        grid.beginDrag(cell.hotkeyId, cell.name, cell.groupId, cell.place,
                       Qt.rect(area.x, area.y, cardArea.width, cardArea.height), tabRow.dropTargets(null))
    }
    function moveDrag(p) {
        const target = cellAt(p)
        grid.moveDrag(p, target ? target.groupId : "", target ? target.place : -1)
    }
    function endDrag(p, cancelled) {
        const target = cancelled ? null : cellAt(p)
        grid.endDrag(p, target ? target.groupId : "", target ? target.place : -1, target ? target.hotkeyId : "",
                     cancelled)
    }

    SectionHeader {
        id: header
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.margins: 14
        icon: "ui-bolt"
        title: Translator.t("hotkeyPanelTitle", Translator.revision)
        count: togglesSection.deck.hotkeyCount
        ViewSwitch {
            objectName: "hotkeyViewSwitch"
            current: togglesSection.deck.hotkeyView
            onChosen: function (view) { togglesSection.deck.setHotkeyView(view) }
        }
    }

    CategoryTabRow {
        id: tabRow
        objectName: "tabRow"
        anchors.top: header.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        visible: togglesSection.deck.hotkeyCount > 0
        height: visible ? implicitHeight : 0
        deck: togglesSection.deck
        reducedMotion: togglesSection.reducedMotion
        highlightedTab: grid.dropTab
        // A card dragged over a tab passes under the row, so the tab's highlight shows.
        z: 1
    }

    // Only the lines in view (and a little around them) get delegates, so a model
    // with hundreds of hotkeys builds a screenful of cards.
    ListView {
        id: cardArea
        objectName: "cardArea"
        anchors.top: tabRow.bottom
        anchors.topMargin: 10
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.leftMargin: 14
        anchors.rightMargin: 14
        anchors.bottomMargin: 14
        clip: !grid.dragging || grid.dropTab === ""
        topMargin: 4
        cacheBuffer: 160
        boundsBehavior: Flickable.StopAtBounds
        interactive: !grid.dragging
        model: togglesSection.deck.lines
        delegate: HotkeyLine {
            grid: grid
            deck: togglesSection.deck
            onDragBegan: function (cell) { togglesSection.beginDrag(cell) }
            onDragMoved: function (cell, p) { togglesSection.moveDrag(p) }
            onDragEnded: function (cell, p, cancelled) { togglesSection.endDrag(p, cancelled) }
        }

        Text {
            objectName: "emptyText"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
            visible: togglesSection.deck.emptyTextKey !== ""
            width: cardArea.width
            topPadding: 40
            bottomPadding: 40
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: togglesSection.deck.emptyTextKey === "" ? "" : Translator.t(togglesSection.deck.emptyTextKey, Translator.revision)
            color: Theme.textFaint
            font.family: Theme.bodyFamily
            font.pixelSize: 13
        }
    }

    // The label that follows the pointer over a drop target.
    Rectangle {
        id: ghost
        objectName: "dragGhost"
        readonly property point at: togglesSection.mapFromItem(null, grid.pointer.x, grid.pointer.y)
        visible: grid.dragging && grid.dropTab !== ""
        x: at.x + 12
        y: at.y + 12
        z: 100
        height: 26
        width: Math.min(180, ghostText.implicitWidth + 20)
        radius: 13
        color: Theme.invert
        Text {
            id: ghostText
            textFormat: Text.PlainText
            anchors.fill: parent
            text: grid.dragName
            anchors.leftMargin: 10
            anchors.rightMargin: 10
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            color: Theme.onInvert
            font.family: Theme.bodyFamily
            font.pixelSize: 12
        }
        onVisibleChanged: if (visible) grow.restart()
        NumberAnimation { id: grow; target: ghost; property: "scale"; from: 2.2; to: 1; duration: 220; easing.type: Easing.OutCubic }
    }
}
