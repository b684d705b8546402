import QtQuick
import Quenza

// A pinned hotkey: a 48 px tile with its icon, clicked like a card (no ripple or
// markers), with its name in a bubble above it while hovered.
Item {
    id: tile

    required property string hotkeyId
    required property string name
    required property string icon
    required property bool on
    required property bool locked
    required property bool cooling
    required property DeckView deck
    required property Item list
    required property ReorderPreview preview
    required property int index
    property bool reducedMotion: false

    // The drag ended over the place of element `targetIndex` (-1: outside the list).
    signal droppedAt(int targetIndex)

    objectName: "pin-" + hotkeyId
    width: 48
    height: 48
    z: drag.dragStarted ? 100 : 0
    opacity: drag.dragStarted ? 0.35 : 1
    transform: [drag.offset, drag.room]

    CardBase {
        id: card
        anchors.fill: parent
        radius: 13
        deck: tile.deck
        hotkeyId: tile.hotkeyId
        on: tile.on
        locked: tile.locked
        cooling: tile.cooling
        ripples: false
        triggerElement: "pins"
        dragging: drag.dragStarted
        reducedMotion: tile.reducedMotion
        hoverScale: 1.04

        BreathingIcon {
            anchors.centerIn: parent
            opacity: tile.locked ? 0.4 : 1
            icon: tile.icon !== "" ? tile.icon : "ui-bolt"
            size: 22
            color: tile.on ? Theme.accentDeep : Theme.text
            breathing: tile.on
            reducedMotion: tile.reducedMotion
        }
    }

    ReorderDrag {
        id: drag
        anchors.fill: parent
        element: tile
        list: tile.list
        preview: tile.preview
        index: tile.index
        hoverEnabled: true
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onTapped: function (x, y) { card.activate(x, y) }
        onDropped: function (target) { tile.droppedAt(target) }
        onClicked: function (mouse) {
            if (mouse.button === Qt.RightButton) {
                const p = mapToItem(null, mouse.x, mouse.y)
                tile.deck.openContextMenu(MenuKind.Pin, tile.hotkeyId, p.x, p.y, 0, 0)
            }
        }
    }

    TooltipBubble {
        above: true
        text: tile.name
        shown: drag.containsMouse && !drag.dragStarted
    }
}
