pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The quick panel's tabs: "All" and each category by the first word of its name, in a
// line between two arrows that scroll it by 130 px.
Item {
    id: row

    required property DeckView deck
    property bool reducedMotion: false

    implicitHeight: 26

    function scrollBy(dx) {
        scroller.to = Math.max(0, Math.min(flick.contentWidth - flick.width, flick.contentX + dx))
        scroller.restart()
    }

    NumberAnimation {
        id: scroller
        target: flick
        property: "contentX"
        duration: row.reducedMotion ? 0 : 240
        easing.type: Easing.OutCubic
    }

    ArrowButton {
        id: back
        objectName: "tabsBack"
        anchors.left: parent.left
        icon: "ui-chevron-left"
        available: flick.contentX > 1
        onClicked: row.scrollBy(-130)
    }

    Flickable {
        id: flick
        anchors.left: back.right
        anchors.right: forward.left
        anchors.leftMargin: 4
        anchors.rightMargin: 4
        height: parent.height
        contentWidth: strip.width
        contentHeight: height
        flickableDirection: Flickable.HorizontalFlick
        boundsBehavior: Flickable.StopAtBounds
        clip: true

        Row {
            id: strip
            spacing: 5
            height: parent.height
            // Every tab is in the list, scrolled into view or not: a screen reader needs no arrows.
            Accessible.role: Accessible.PageTabList
            Accessible.name: Translator.t("categoryTabs", Translator.revision)
            Repeater {
                model: row.deck.tabs
                delegate: Rectangle {
                    id: tab
                    required property string tabId
                    required property int kind
                    required property string name
                    readonly property bool current: row.deck.activeTab === tabId
                    objectName: "quickTab-" + tabId
                    Accessible.role: Accessible.PageTab
                    Accessible.name: label.text
                    Accessible.ignored: !visible
                    Accessible.selectable: true
                    Accessible.selected: current
                    Accessible.onPressAction: row.deck.setActiveTab(tab.tabId)
                    // The Uncategorized tab belongs to the full window only.
                    visible: kind !== TabKind.Uncategorized
                    width: visible ? label.implicitWidth + 18 : 0
                    height: 26
                    radius: 9
                    color: current ? Theme.invert : tabArea.containsMouse ? Theme.surface2 : "transparent"
                    border.color: current ? Theme.invert : Theme.hair
                    Text {
                        id: label
                        textFormat: Text.PlainText
                        anchors.centerIn: parent
                        text: tab.kind === TabKind.All ? Translator.t("tabAll", Translator.revision) : tab.name.split(" ")[0]
                        color: tab.current ? Theme.onInvert : Theme.textDim
                        font.family: Theme.bodyFamily
                        font.pointSize: 11.5 * 0.75 // 11.5 px
                    }
                    MouseArea {
                        id: tabArea
                        anchors.fill: parent
                        hoverEnabled: true
                        cursorShape: Qt.PointingHandCursor
                        onClicked: row.deck.setActiveTab(tab.tabId)
                    }
                }
            }
        }
    }

    ArrowButton {
        id: forward
        objectName: "tabsForward"
        anchors.right: parent.right
        icon: "ui-chevron-right"
        available: flick.contentX < flick.contentWidth - flick.width - 1
        onClicked: row.scrollBy(130)
    }

    component ArrowButton: Rectangle {
        id: arrow
        property string icon
        property bool available: true
        signal clicked()
        width: 20
        height: 26
        radius: 7
        color: arrowArea.containsMouse && available ? Theme.surface2 : "transparent"
        opacity: available ? 1 : 0.35
        IconGlyph {
            anchors.centerIn: parent
            icon: arrow.icon
            size: 13
            color: Theme.textDim
        }
        MouseArea {
            id: arrowArea
            anchors.fill: parent
            hoverEnabled: true
            enabled: arrow.available
            onClicked: arrow.clicked()
        }
    }
}
