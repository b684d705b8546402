pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The pinned hotkeys as 48 px tiles in pin order, reorderable by dragging.
Rectangle {
    id: section

    required property DeckView deck
    property bool reducedMotion: false

    radius: Theme.radiusLarge
    color: Theme.surface
    border.color: Theme.hair
    implicitHeight: column.implicitHeight + 28

    OpaqueCore { rounded: section }

    Column {
        id: column
        anchors.left: parent.left
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.margins: 14
        spacing: 10

        SectionHeader {
            width: parent.width
            icon: "ui-pin"
            title: Translator.t("secPinned", Translator.revision)
            count: pinFlow.count
        }

        Text {
            objectName: "pinEmpty"
            textFormat: Text.PlainText
            Accessible.role: Accessible.StaticText
            Accessible.name: text
            Accessible.ignored: !visible
            visible: pinFlow.count === 0
            width: parent.width
            wrapMode: Text.Wrap
            text: Translator.t("pinEmpty", Translator.revision)
            color: Theme.textFaint
            font.family: Theme.bodyFamily
            font.pixelSize: 13
        }

        ReorderPreview {
            id: pinPreview
            elements: pinFlow
            reducedMotion: section.reducedMotion
        }

        Flow {
            id: flow
            width: parent.width
            spacing: 8
            visible: pinFlow.count > 0
            Repeater {
                id: pinFlow
                model: section.deck.pins
                delegate: PinTile {
                    deck: section.deck
                    list: flow
                    preview: pinPreview
                    reducedMotion: section.reducedMotion
                    onDroppedAt: function (targetIndex) {
                        const target = pinFlow.itemAt(targetIndex)
                        if (target && target.hotkeyId !== hotkeyId)
                            section.deck.reorderPinned(hotkeyId, target.hotkeyId)
                    }
                }
            }
        }
    }
}
