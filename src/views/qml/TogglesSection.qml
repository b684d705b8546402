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

    radius: Theme.radiusLarge
    color: Theme.surface
    border.color: Theme.hair

    function tabAt(p) {
        for (const r of dropRects)
            if (p.x >= r.x && p.x < r.x + r.width && p.y >= r.y && p.y < r.y + r.height)
                return r.tabId
        return ""
    }

    // The cell under a point of the section, the dragged one included.
    function cellAt(p) {
        for (let i = 0; i < groupRepeater.count; ++i) {
            const group = groupRepeater.itemAt(i)
            if (!group)
                continue
            const q = togglesSection.mapToItem(group.grid, p.x, p.y)
            const cell = group.grid.childAt(q.x, q.y)
            if (cell && cell.hotkeyId !== undefined)
                return cell
        }
        return null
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

    Flickable {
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
        contentWidth: width
        contentHeight: groupsColumn.height
        boundsBehavior: Flickable.StopAtBounds
        interactive: !togglesSection.dragging

        Column {
            id: groupsColumn
            width: cardArea.width
            topPadding: 4

            Repeater {
                id: groupRepeater
                model: togglesSection.deck.groups
                delegate: HotkeyGroup {
                    width: groupsColumn.width
                    section: togglesSection
                }
            }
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
