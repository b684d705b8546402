pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// One column of the full window, built after the window shows: the column's
// types load on the engine's loader thread and its objects are created between
// frames, so the window's frame, title bar and top bar appear at once and the
// columns fade in when shown (at once under reduced motion).
Loader {
    id: column

    // The column's file, beside this one; it takes `deck` and `reducedMotion`.
    required property string file
    required property DeckView deck
    property bool reducedMotion: false
    readonly property bool ready: status === Loader.Ready
    // Whether to fade in: the window shows its columns together, once all are ready, so
    // no fade is drawn while the others are still being built.
    property bool shown: ready
    // Shown and drawn at full strength: the fade-in, if any, is over.
    readonly property bool whole: shown && opacity === 1

    asynchronous: true
    opacity: shown ? 1 : 0
    Behavior on opacity {
        enabled: !column.reducedMotion
        NumberAnimation { duration: 150; easing.type: Easing.OutCubic }
    }

    Component.onCompleted: setSource(file, { deck: column.deck, reducedMotion: column.reducedMotion })
    Binding {
        target: column.item
        property: "reducedMotion"
        value: column.reducedMotion
        when: column.item !== null
    }
}
