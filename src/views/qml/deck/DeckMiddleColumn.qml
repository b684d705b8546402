import QtQuick
import Quenza

// Middle column: the pinned section (as tall as its content) above the toggles
// section, which fills the rest and scrolls inside. When many pins leave the
// toggles section less than its least height, the column scrolls instead.
Flickable {
    id: column

    required property DeckView deck
    property bool reducedMotion: false

    readonly property real togglesTop: pinned.height + 18
    readonly property bool overflows: togglesTop + toggles.minimumHeight > height
    contentWidth: width
    contentHeight: overflows ? togglesTop + toggles.minimumHeight : height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: overflows
    clip: overflows

    PinnedSection {
        id: pinned
        width: column.width
        height: implicitHeight
        deck: column.deck
        reducedMotion: column.reducedMotion
    }
    TogglesSection {
        id: toggles
        y: column.togglesTop
        width: column.width
        height: column.contentHeight - y
        deck: column.deck
        reducedMotion: column.reducedMotion
    }
}
