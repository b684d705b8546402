pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The category tabs in one line that scrolls sideways without a bar, with an
// arrow at each end while there is hidden content on that side.
Item {
    id: tabRow

    required property DeckView deck
    property bool reducedMotion: false
    property string highlightedTab: ""

    // Rectangles (in `target` coordinates) of the tabs that take dropped cards.
    function dropTargets(target) {
        const out = []
        if (!deck.tabsAreDropTargets)
            return out
        for (let i = 0; i < tabs.count; ++i) {
            const tab = tabs.itemAt(i)
            if (!tab || tab.kind === TabKind.All)
                continue
            const p = tab.mapToItem(target, 0, 0)
            // Only the part that is scrolled into view, beside the arrows, can be hit.
            const left = Math.max(p.x, flick.mapToItem(target, leftArrow.visible ? leftArrow.width : 0, 0).x)
            const right = Math.min(p.x + tab.width,
                                   flick.mapToItem(target, flick.width - (rightArrow.visible ? rightArrow.width : 0), 0).x)
            if (right > left)
                out.push({ tabId: tab.tabId, x: left, y: p.y, width: right - left, height: tab.height })
        }
        return out
    }
    function tabItem(tabId) {
        for (let i = 0; i < tabs.count; ++i)
            if (tabs.itemAt(i) && tabs.itemAt(i).tabId === tabId)
                return tabs.itemAt(i)
        return null
    }

    implicitHeight: 36

    function scrollBy(dx) {
        // A second click while the first still scrolls goes on from where the first ends.
        const from = scroller.running ? scroller.to : flick.contentX
        const target = Math.max(0, Math.min(flick.contentWidth - flick.width, from + dx))
        scroller.to = target
        scroller.restart()
    }

    NumberAnimation {
        id: scroller
        target: flick
        property: "contentX"
        duration: tabRow.reducedMotion ? 0 : 260
        easing.type: Easing.OutCubic
    }

    // The line keeps its whole width; the arrows stand over its ends. Were it to
    // make room for them, its width would depend on the arrows and they on it.
    Flickable {
        id: flick
        objectName: "tabFlick"
        anchors.fill: parent
        contentWidth: strip.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: strip
            spacing: 6
            // Every tab is in the list, scrolled into view or not: a screen reader needs no arrows.
            Accessible.role: Accessible.PageTabList
            Accessible.name: Translator.t("categoryTabs", Translator.revision)
            anchors.verticalCenter: parent.verticalCenter
            Repeater {
                id: tabs
                model: tabRow.deck.tabs
                delegate: CategoryTab {
                    id: tab
                    current: tabRow.deck.activeTab === tab.tabId
                    dropHighlight: tabRow.highlightedTab === tab.tabId
                    reducedMotion: tabRow.reducedMotion
                    onChosen: tabRow.deck.setActiveTab(tab.tabId)
                }
            }
        }
    }

    // An arrow on a strip of the section's color, so the tab it covers does not
    // show around it.
    component ArrowButton: Rectangle {
        id: arrow
        property string glyph
        property bool atLeft: false
        signal pressed()
        width: 28
        height: parent.height
        color: Theme.surface
        Rectangle {
            x: arrow.atLeft ? 0 : arrow.width - width
            width: 24
            height: 28
            radius: 8
            anchors.verticalCenter: parent.verticalCenter
            color: Theme.surface2
            IconGlyph {
                anchors.centerIn: parent
                icon: arrow.glyph
                size: 14
                color: Theme.textDim
            }
        }
        MouseArea {
            anchors.fill: parent
            onClicked: arrow.pressed()
        }
    }

    ArrowButton {
        id: leftArrow
        objectName: "arrow-left"
        anchors.left: parent.left
        glyph: "ui-chevron-left"
        atLeft: true
        visible: flick.contentX > 4
        onPressed: tabRow.scrollBy(-Math.max(150, flick.width * 0.7))
    }
    ArrowButton {
        id: rightArrow
        objectName: "arrow-right"
        anchors.right: parent.right
        glyph: "ui-chevron-right"
        visible: flick.contentWidth - flick.width - flick.contentX > 4
        onPressed: tabRow.scrollBy(Math.max(150, flick.width * 0.7))
    }
}
