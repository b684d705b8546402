import QtQuick
import Quenza

// Left column of the full window: live status above the instances panel. In a low
// window (down to its minimum size) the live status card and the gap below it give up
// their spare room, so the instances panel stays whole; only when even that is not
// enough (many instances) does the column scroll.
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

    // Room for the card at its own height with the usual gap below it.
    readonly property bool roomy: height >= status.implicitHeight + 18 + instances.implicitHeight

    Column {
        id: content
        width: column.width
        spacing: column.roomy ? 18 : 8

        LiveStatusCard {
            id: status
            objectName: "liveStatusCard"
            width: column.width
            height: column.roomy ? implicitHeight
                                 : Math.max(minimumHeight, column.height - content.spacing - instances.implicitHeight)
            deck: column.deck
            reducedMotion: column.reducedMotion
        }
        InstancesPanel {
            id: instances
            objectName: "instancesPanel"
            width: column.width
            height: implicitHeight
            deck: column.deck
        }
    }
}
