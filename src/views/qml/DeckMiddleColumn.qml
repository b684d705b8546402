import QtQuick
import Quenza

// Middle column: the pinned section (as tall as its content) above the toggles
// section, which fills the rest and scrolls inside.
Item {
    id: column

    required property DeckView deck
    property bool reducedMotion: false

    PinnedSection {
        id: pinned
        width: column.width
        height: implicitHeight
        deck: column.deck
        reducedMotion: column.reducedMotion
    }
    TogglesSection {
        anchors.top: pinned.bottom
        anchors.topMargin: 18
        anchors.bottom: parent.bottom
        width: column.width
        deck: column.deck
        reducedMotion: column.reducedMotion
    }
}
