import QtQuick
import Quenza

// A hotkey drawn as a tile in a list it can be dragged within (the pinned section, the
// quick panel's pins and tiles): the hotkey's roles, the list with its preview, and the
// drag, which lifts the tile above the others at 35 % while it moves. The tile's
// children are its face, under the drag's pointer area; a press without a drag is
// `tapped`, and the face follows the pointer through `drag` (hover, press, dragging).
Item {
    id: tile

    required property string hotkeyId
    required property string name
    required property string keyText
    required property string icon
    required property bool on
    required property bool locked
    required property int index
    required property DeckView deck
    required property Item list
    required property ReorderPreview preview
    property bool reducedMotion: false
    readonly property alias drag: drag
    default property alias face: faceLayer.data
    // What a screen reader calls the hotkey; "Not set" where the deck's rule gives nothing.
    readonly property string spokenName: deck.spokenHotkeyName(name, keyText)
                                         || Translator.t("unassigned", Translator.revision)

    signal tapped(real x, real y)
    // The drag ended over the place of element `targetIndex` (-1: outside the list).
    signal droppedAt(int targetIndex)

    z: drag.dragStarted ? 100 : 0
    opacity: drag.dragStarted ? 0.35 : 1
    transform: [drag.offset, drag.room]

    Item {
        id: faceLayer
        anchors.fill: parent
    }

    ReorderDrag {
        id: drag
        anchors.fill: parent
        element: tile
        list: tile.list
        preview: tile.preview
        index: tile.index
        hoverEnabled: true
        onTapped: function (x, y) { tile.tapped(x, y) }
        onDropped: function (target) { tile.droppedAt(target) }
    }
}
