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

    // The drag in progress: the dragged cell, the tab rectangles measured when it
    // started, and the tab under the pointer.
    property Item dragCell: null
    property var dropRects: []
    property string dropTab: ""
    readonly property bool dragging: dragCell !== null
    // The reordering preview, kept here rather than in the cards because the list
    // drops and recreates lines as it scrolls: places count cards within the
    // dragged card's group, line by line.
    property string dragGroup: ""
    ReorderPreview { id: preview; reducedMotion: togglesSection.reducedMotion }
    readonly property bool gridView: deck.hotkeyView !== "list"
    // The least height that keeps 151 px of cards below the header and the tabs.
    readonly property real minimumHeight: cardArea.y + 151 + 14

    // Cards: columns at most 135 px wide with 10 px gaps, as many as fit, and at
    // least three (then one third of the width minus 7 px). Rows: columns at least
    // 200 px wide filling the width.
    readonly property int fitColumns: Math.floor((cardArea.width + 10) / (135 + 10))
    readonly property int gridColumns: Math.max(3, fitColumns)
    readonly property int listColumns: Math.max(1, Math.floor((cardArea.width + 10) / (200 + 10)))
    readonly property real cellWidth: gridView ? (fitColumns >= 3 ? 135 : cardArea.width / 3 - 7)
                                               : (cardArea.width - 10 * (listColumns - 1)) / listColumns
    readonly property real cellHeight: gridView ? cellWidth : 38
    readonly property int rowGap: gridView ? 10 : 6

    Binding {
        target: togglesSection.deck.lines
        property: "columns"
        value: togglesSection.gridView ? togglesSection.gridColumns : togglesSection.listColumns
    }

    radius: Theme.radiusLarge
    color: Theme.surface
    border.color: Theme.hair

    function tabAt(p) {
        for (const r of dropRects)
            if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height)
                return r.tabId
        return ""
    }

    // The card place under a point of the section, the dragged card's own included:
    // {groupId, place, hotkeyId}, or null over headers, dividers, the space after a
    // line's last card and outside the card area. The gap between two cards of a
    // line is split between them and the gap below a line belongs to it, so that a
    // pointer crossing a gap keeps its target instead of letting the group snap back.
    // Only the lines in view can be under the pointer, and they always have delegates.
    function placeAt(p) {
        const area = cardAreaRect()
        if (p.x < area.x || p.y < area.y || p.x >= area.x + area.width || p.y >= area.y + area.height)
            return null
        const q = togglesSection.mapToItem(cardArea.contentItem, p.x, p.y)
        const line = cardArea.itemAt(q.x, q.y)
        if (!line || line.kind !== "line")
            return null
        const r = togglesSection.mapToItem(line, p.x, p.y)
        const column = Math.floor((r.x + 5) / (cellWidth + 10))
        const cell = column >= 0 && column < line.cells.count ? line.cells.itemAt(column) : null
        return cell ? { groupId: line.groupId, place: line.firstPlace + column, hotkeyId: cell.hotkeyId } : null
    }

    // How far the preview moves the card at `place` of group `groupId`: from its
    // place to the one it takes once the dragged card is dropped on the target,
    // across line breaks too.
    function roomShift(groupId, place) {
        if (groupId !== dragGroup)
            return Qt.point(0, 0)
        const to = preview.placeOf(place)
        const columns = deck.lines.columns
        return Qt.point((to % columns - place % columns) * (cellWidth + 10),
                        (Math.floor(to / columns) - Math.floor(place / columns)) * (cellHeight + rowGap))
    }
    readonly property bool roomAnimated: preview.slides

    function cardAreaRect() {
        const p = cardArea.mapToItem(togglesSection, 0, 0)
        return Qt.rect(p.x, p.y, cardArea.width, cardArea.height)
    }

    function beginDrag(cell) {
        dropRects = tabRow.dropTargets(togglesSection)
        dragCell = cell
        dragGroup = cell.groupId
        preview.begin(cell.place)
    }

    // The card of the dragged card's group under `p`, if any: where it would land.
    function reorderTarget(p) {
        const target = placeAt(p)
        return target && target.groupId === dragGroup ? target : null
    }

    function moveDrag(cell, p) {
        dropTab = tabAt(p)
        ghost.visible = dropTab !== ""
        if (ghost.visible) {
            ghost.text = cell.name
            ghost.x = p.x + 12
            ghost.y = p.y + 12
        }
        const target = dropTab === "" ? reorderTarget(p) : null
        preview.hoverIndex = target ? target.place : -1
    }

    function endDrag(cell, p, cancelled) {
        const tab = cancelled ? "" : tabAt(p)
        const target = cancelled || tab !== "" ? null : reorderTarget(p)
        // The preview ends without sliding back: the drop redraws the group in its
        // new order in the same frame.
        preview.finish()
        dragGroup = ""
        dropTab = ""
        ghost.visible = false
        dragCell = null
        if (cancelled)
            return
        if (tab !== "") {
            if (!deck.dropOnTab(cell.hotkeyId, tab)) {
                const item = tabRow.tabItem(tab)
                if (item)
                    item.shake()
            }
            return
        }
        if (target && target.hotkeyId !== cell.hotkeyId)
            deck.reorderHotkeys(cell.hotkeyId, target.hotkeyId)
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
        highlightedTab: togglesSection.dropTab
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
        clip: !togglesSection.dragging || togglesSection.dropTab === ""
        topMargin: 4
        cacheBuffer: 160
        boundsBehavior: Flickable.StopAtBounds
        interactive: !togglesSection.dragging
        model: togglesSection.deck.lines
        delegate: HotkeyLine {
            section: togglesSection
        }

        Text {
            objectName: "emptyText"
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
        property alias text: ghostText.text
        visible: false
        z: 100
        height: 26
        width: Math.min(180, ghostText.implicitWidth + 20)
        radius: 13
        color: Theme.invert
        Text {
            id: ghostText
            anchors.fill: parent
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
