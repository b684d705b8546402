import QtQuick
import Quenza

// The toggles section: header with count and view switch, the category tabs, and
// the hotkeys as cards or rows, grouped by category in the "All" view. Cards are
// dragged onto tabs to change their category, or onto cards of their group to
// reorder them.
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
    readonly property bool gridView: deck.hotkeyView !== "list"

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

    // The cell under a point of the section, the dragged one included. Only the
    // lines the list has created can be under the pointer.
    function cellAt(p) {
        const q = togglesSection.mapToItem(cardArea.contentItem, p.x, p.y)
        const line = cardArea.itemAt(q.x, q.y)
        if (!line || line.cellsRow === undefined)
            return null
        const r = togglesSection.mapToItem(line.cellsRow, p.x, p.y)
        const cell = line.cellsRow.childAt(r.x, r.y)
        return cell && cell.hotkeyId !== undefined ? cell : null
    }

    function cardAreaRect() {
        const p = cardArea.mapToItem(togglesSection, 0, 0)
        return Qt.rect(p.x, p.y, cardArea.width, cardArea.height)
    }

    function beginDrag(cell) {
        dropRects = tabRow.dropTargets(togglesSection)
        dragCell = cell
    }

    function moveDrag(cell, p) {
        dropTab = tabAt(p)
        ghost.visible = dropTab !== ""
        if (ghost.visible) {
            ghost.text = cell.name
            ghost.x = p.x + 12
            ghost.y = p.y + 12
        }
    }

    function endDrag(cell, p, cancelled) {
        const tab = cancelled ? "" : tabAt(p)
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
        const target = cellAt(p)
        if (target && target !== cell)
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
