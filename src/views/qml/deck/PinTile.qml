import QtQuick
import Quenza

// A pinned hotkey: a 48 px tile with its icon, clicked like a card (no ripple or
// markers), with its name in a bubble above it while hovered.
HotkeyTileBase {
    id: tile

    required property bool cooling
    required property bool conditionsMet

    objectName: "pin-" + hotkeyId
    width: 48
    height: 48
    drag.acceptedButtons: Qt.LeftButton | Qt.RightButton
    onTapped: function (x, y) { card.activate(x, y) }

    CardBase {
        id: card
        anchors.fill: parent
        radius: 13
        deck: tile.deck
        hotkeyId: tile.hotkeyId
        on: tile.on
        locked: tile.locked
        cooling: tile.cooling
        accessibleName: tile.spokenName
        conditionsMet: tile.conditionsMet
        hasMenu: true
        onMenuWanted: function (x, y) { tile.deck.openContextMenu(MenuKind.Pin, tile.hotkeyId, x, y, 0, 0) }
        ripples: false
        triggerElement: "pins"
        dragging: tile.drag.dragStarted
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

    Connections {
        target: tile.drag
        function onClicked(mouse) {
            if (mouse.button === Qt.RightButton) {
                const p = tile.drag.mapToItem(null, mouse.x, mouse.y)
                tile.deck.openContextMenu(MenuKind.Pin, tile.hotkeyId, p.x, p.y, 0, 0)
            }
        }
    }

    TooltipBubble {
        above: true
        text: tile.name
        shown: tile.drag.containsMouse && !tile.drag.dragStarted
    }
}
