import QtQuick
import Quenza

// The full window's frame with the deck views in its three columns and the model
// avatar in its top bar. The frame's other controls stay with whoever places this.
FullWindow {
    id: full

    required property DeckView deck
    property bool reducedMotion: false

    onSearchEdited: function (text) { full.deck.setSearchQuery(text) }

    avatar: Component {
        ModelAvatar { view: full.deck.avatar }
    }
    leftColumn: DeckLeftColumn {
        anchors.fill: parent
        deck: full.deck
        reducedMotion: full.reducedMotion
    }
    middleColumn: DeckMiddleColumn {
        anchors.fill: parent
        deck: full.deck
        reducedMotion: full.reducedMotion
    }
    rightColumn: ActionsSection {
        anchors.fill: parent
        deck: full.deck
        reducedMotion: full.reducedMotion
    }
}
