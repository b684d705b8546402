import QtQuick
import Quenza

// The full window's frame with the deck views in its three columns and the model
// avatar in its top bar. The frame's other controls stay with whoever places this.
// The columns are built after the frame shows; `columnsReady` tells when all are in
// (and shown).
FullWindow {
    id: full

    required property DeckView deck
    property bool reducedMotion: false
    readonly property bool columnsReady: leftLoader.ready && middleLoader.ready && rightLoader.ready
    // The actions section's add menu while it is open, null otherwise.
    readonly property Item addMenu: rightLoader.item ? rightLoader.item.shownAddMenu : null

    onSearchEdited: function (text) { full.deck.setSearchQuery(text) }

    // Made by the frame's loader, in another file, where Qt 6.4 cannot make a bound
    // component: the avatar reaches the deck by the id of this one.
    avatar: Component {
        ModelAvatar { view: full.deck.avatar } // qmllint disable unqualified
    }
    leftColumn: DeferredColumn {
        id: leftLoader
        objectName: "leftColumnContent"
        anchors.fill: parent
        file: "DeckLeftColumn.qml"
        deck: full.deck
        reducedMotion: full.reducedMotion
        shown: full.columnsReady
    }
    middleColumn: DeferredColumn {
        id: middleLoader
        objectName: "middleColumnContent"
        anchors.fill: parent
        file: "DeckMiddleColumn.qml"
        deck: full.deck
        reducedMotion: full.reducedMotion
        shown: full.columnsReady
    }
    rightColumn: DeferredColumn {
        id: rightLoader
        objectName: "rightColumnContent"
        anchors.fill: parent
        file: "ActionsSection.qml"
        deck: full.deck
        reducedMotion: full.reducedMotion
        shown: full.columnsReady
    }
}
