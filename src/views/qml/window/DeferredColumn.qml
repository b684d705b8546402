pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// One column of the full window, built after the window shows: the column's
// types load on the engine's loader thread and its objects are created between
// frames, so the window's frame, title bar and top bar appear at once. The columns
// appear together, in the frame after the last is built, without a fade: a fade would
// keep the deck from being usable for its length at every start.
Loader {
    id: column

    // The column's file, beside this one; it takes `deck` and `reducedMotion`.
    required property string file
    required property DeckView deck
    property bool reducedMotion: false
    readonly property bool ready: status === Loader.Ready
    // Whether to show: the window shows its columns together, once all are ready.
    property bool shown: ready

    asynchronous: true
    visible: shown

    Component.onCompleted: setSource(file, { deck: column.deck, reducedMotion: column.reducedMotion })
    Binding {
        target: column.item
        property: "reducedMotion"
        value: column.reducedMotion
        when: column.item !== null
    }
}
