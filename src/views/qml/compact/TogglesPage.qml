pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The quick panel's toggles page: the pinned row, the tab row and the mini tiles of the
// current tab, in a column that scrolls without a visible bar.
Flickable {
    id: page

    required property DeckView deck
    property bool live: false
    property bool reducedMotion: false

    contentWidth: width
    contentHeight: column.implicitHeight
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Column {
        id: column
        width: page.width
        spacing: 10

        Column {
            width: parent.width
            spacing: 8
            visible: pins.count > 0

            SectionHeader {
                width: parent.width
                icon: "ui-pin"
                title: Translator.t("secPinned", Translator.revision)
                count: pins.count
            }
            ReorderPreview {
                id: pinPreview
                elements: pins
                reducedMotion: page.reducedMotion
            }
            Flow {
                id: pinFlow
                width: parent.width
                spacing: 6
                Repeater {
                    id: pins
                    model: page.deck.pins
                    delegate: QuickPin {
                        deck: page.deck
                        list: pinFlow
                        preview: pinPreview
                        live: page.live
                        reducedMotion: page.reducedMotion
                        onDroppedAt: function (targetIndex) {
                            const target = pins.itemAt(targetIndex)
                            if (target && target.hotkeyId !== hotkeyId)
                                page.deck.reorderPinned(hotkeyId, target.hotkeyId)
                        }
                    }
                }
            }
            Rectangle {
                width: parent.width
                height: 1
                color: Theme.hair
            }
        }

        QuickTabRow {
            objectName: "quickTabs"
            width: parent.width
            visible: page.deck.hotkeyCount > 0
            deck: page.deck
            reducedMotion: page.reducedMotion
        }

        ReorderPreview {
            id: tilePreview
            elements: tiles
            reducedMotion: page.reducedMotion
        }
        // Square tiles in columns at least 60 px wide, 7 px apart.
        Flow {
            id: tileFlow
            readonly property int columns: Math.max(1, Math.floor((width + 7) / (60 + 7)))
            readonly property real tileSize: Math.floor((width - (columns - 1) * 7) / columns)
            width: parent.width
            spacing: 7
            Repeater {
                id: tiles
                model: page.deck.miniTiles
                delegate: MiniTile {
                    deck: page.deck
                    list: tileFlow
                    preview: tilePreview
                    size: tileFlow.tileSize
                    live: page.live
                    reducedMotion: page.reducedMotion
                    onDroppedAt: function (targetIndex) {
                        const target = tiles.itemAt(targetIndex)
                        if (target && target.hotkeyId !== hotkeyId)
                            page.deck.reorderTiles(hotkeyId, target.hotkeyId)
                    }
                }
            }
        }
    }
}
