import QtQuick
import Quenza

// Left column of the full window: live status above the instances panel. Both
// keep their whole height; when the window is too low for them (at its minimum
// size, or with many instances) the column scrolls.
Flickable {
    id: column

    required property DeckView deck
    property bool reducedMotion: false

    readonly property bool overflows: contentHeight > height
    contentWidth: width
    contentHeight: content.height
    flickableDirection: Flickable.VerticalFlick
    boundsBehavior: Flickable.StopAtBounds
    interactive: overflows
    // Only while it scrolls: the live status card turns over beyond its own edges.
    clip: overflows

    Column {
        id: content
        width: column.width
        spacing: 18

        LiveStatusCard {
            width: column.width
            height: implicitHeight
            deck: column.deck
            reducedMotion: column.reducedMotion
        }
        InstancesPanel {
            objectName: "instancesPanel"
            width: column.width
            height: implicitHeight
            deck: column.deck
        }
    }
}
