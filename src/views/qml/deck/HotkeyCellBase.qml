import QtQuick
import Quenza

// What a place in a toggles group knows of its hotkey (the cards model's roles), the
// list it is in, and whether it is being dragged. A type of its own so that the card
// and the row can take it typed without naming the cell that makes them.
Item {
    required property string hotkeyId
    required property string name
    required property string keyText
    required property string icon
    required property bool on
    required property bool locked
    required property bool cooling
    required property bool hasCooldown
    required property bool hasConditions
    required property bool hasAutorevert
    required property bool conditionsMet
    required property string refusalKey
    // A hotkey of an item in VTube Studio's scene: clicked, never set up.
    required property bool fromItem
    required property int index
    required property TogglesGrid grid
    required property DeckView deck
    property bool dragStarted: false
    // What a screen reader calls the hotkey; "Not set" where the deck's rule gives nothing.
    readonly property string spokenName: deck.spokenHotkeyName(name, keyText)
                                         || Translator.t("unassigned", Translator.revision)
}
