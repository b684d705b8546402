import QtQuick
import Quenza

// A hotkey as its cell shows it, as a card or as a row. What the cell knows of its
// hotkey is bound here, once; the card and the row only lay it out.
CardBase {
    id: face

    required property HotkeyCellBase hotkeyCell

    readonly property string name: hotkeyCell.name
    readonly property string keyText: hotkeyCell.keyText
    readonly property string icon: hotkeyCell.icon
    readonly property bool hasCooldown: hotkeyCell.hasCooldown
    readonly property bool hasConditions: hotkeyCell.hasConditions
    readonly property bool hasAutorevert: hotkeyCell.hasAutorevert
    // Text key of why VTube Studio just refused the trigger; empty when it did not.
    readonly property string refusalKey: hotkeyCell.refusalKey
    readonly property bool showBindings: hotkeyCell.deck.showBindings
    // An item's hotkey keeps no settings: no menu, no lock.
    readonly property bool fromItem: hotkeyCell.fromItem

    signal lockToggled()

    deck: hotkeyCell.deck
    hotkeyId: hotkeyCell.hotkeyId
    on: hotkeyCell.on
    locked: hotkeyCell.locked
    cooling: hotkeyCell.cooling
    accessibleName: hotkeyCell.spokenName
    conditionsMet: hotkeyCell.conditionsMet
    refusalNoteKey: refusalKey
    hasMenu: !fromItem
    dragging: hotkeyCell.dragStarted
    suppressHoverGrowth: hotkeyCell.grid.dragging
    reducedMotion: hotkeyCell.grid.reducedMotion
    onLockToggled: hotkeyCell.deck.toggleLock(hotkeyCell.hotkeyId)
}
