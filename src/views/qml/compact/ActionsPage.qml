pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The quick panel's actions page: combos and counted cycles as rows in the action
// order, reorderable by vertical dragging.
Flickable {
    id: page

    required property DeckView deck
    property bool live: false
    property bool reducedMotion: false

    contentWidth: width
    contentHeight: Math.max(rowList.height, empty.visible ? empty.implicitHeight + 40 : 0)
    boundsBehavior: Flickable.StopAtBounds
    clip: true

    Text {
        id: empty
        objectName: "actionsEmpty"
        textFormat: Text.PlainText
        visible: rows.count === 0
        anchors.horizontalCenter: parent.horizontalCenter
        y: 20
        width: page.width - 20
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: Translator.t("comboEmpty", Translator.revision)
        color: Theme.textFaint
        font.family: Theme.bodyFamily
        font.pixelSize: 12
    }

    ReorderPreview {
        id: rowPreview
        elements: rows
        reducedMotion: page.reducedMotion
    }
    Column {
        id: rowList
        width: page.width
        spacing: 6
        Repeater {
            id: rows
            model: page.deck.actions
            delegate: QuickActionRow {
                width: rowList.width
                deck: page.deck
                list: rowList
                preview: rowPreview
                live: page.live
                reducedMotion: page.reducedMotion
                onDroppedAt: function (targetIndex) {
                    const target = rows.itemAt(targetIndex)
                    if (target && target.actionId !== actionId)
                        page.deck.reorderActions(actionId, target.actionId)
                }
            }
        }
    }
}
