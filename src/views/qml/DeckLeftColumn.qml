import QtQuick
import Quenza

// Left column of the full window: live status above the instances panel.
Column {
    id: column

    required property DeckView deck
    property bool reducedMotion: false

    spacing: 18

    LiveStatusCard {
        width: column.width
        height: implicitHeight
        deck: column.deck
        reducedMotion: column.reducedMotion
    }
    InstancesPanel {
        width: column.width
        height: Math.min(implicitHeight, column.height - y)
        deck: column.deck
    }
}
