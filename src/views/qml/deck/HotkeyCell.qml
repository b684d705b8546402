import QtQuick
import Quenza

// One place in a toggles group: the card or row, and the pointer handling that
// tells a click from a drag (6 px of movement with the button held). What it knows
// of its hotkey is declared in HotkeyCellBase, which the card and the row read.
HotkeyCellBase {
    id: cell

    readonly property bool gridView: !grid.listView
    // Its group and its place in it (set by its line), for the reordering preview.
    property string groupId
    property int place: 0

    readonly property CardBase card: loader.item as CardBase
    // The press, in the window's coordinates, as every point of a drag is given.
    property point pressPoint
    property point pressOrigin

    // A drag past the threshold: begun, moved to `p`, and let go at `p` (or cancelled).
    signal dragBegan()
    signal dragMoved(point p)
    signal dragEnded(point p, bool cancelled)

    z: dragStarted ? 100 : 0
    transform: [room, dragOffset]
    Translate { id: dragOffset }
    // Where the card stands aside while another card of its group is dragged.
    Translate {
        id: room
        readonly property point shift: cell.grid.roomShift(cell.groupId, cell.place, cell.grid.revision)
        x: shift.x
        y: shift.y
        Behavior on x { enabled: cell.grid.slides; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: cell.grid.slides; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    }

    // Set when the list hands this place another hotkey (another model, tab or
    // order) while it is pressed: the press, and a drag begun with it, belonged to
    // the hotkey before, so they end here and the rest of that press is ignored.
    property bool pressOrphaned: false
    onHotkeyIdChanged: {
        if (!pressArea.pressed)
            return
        pressOrphaned = true
        if (dragStarted)
            stopDragging(Qt.point(0, 0), true)
    }

    function pointerIn(mouse) {
        return pressArea.mapToItem(null, mouse.x, mouse.y)
    }

    function followPointer(p) {
        const offset = grid.dragOffset(pressOrigin, pressPoint, p, width, height)
        dragOffset.x = offset.x
        dragOffset.y = offset.y
    }

    function stopDragging(p, cancelled) {
        dragStarted = false
        dragOffset.x = 0
        dragOffset.y = 0
        dragEnded(p, cancelled)
    }

    MouseArea {
        id: pressArea
        objectName: "pressArea"
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        cursorShape: Qt.PointingHandCursor
        // From the press on: a fast pointer can pass the list's own drag distance in
        // its first move, and the list would flick instead of the card moving.
        preventStealing: true

        onPressed: function (mouse) {
            cell.pressOrphaned = false
            if (mouse.button !== Qt.LeftButton)
                return
            cell.pressPoint = cell.pointerIn(mouse)
            cell.pressOrigin = cell.mapToItem(null, 0, 0)
        }
        onPositionChanged: function (mouse) {
            if (!(mouse.buttons & Qt.LeftButton) || cell.pressOrphaned)
                return
            const p = cell.pointerIn(mouse)
            if (!cell.dragStarted) {
                if (Math.hypot(p.x - cell.pressPoint.x, p.y - cell.pressPoint.y) < cell.grid.dragThreshold)
                    return
                cell.dragStarted = true
                cell.dragBegan()
            }
            cell.dragMoved(p)
            cell.followPointer(p)
        }
        onReleased: function (mouse) {
            if (mouse.button !== Qt.LeftButton || cell.pressOrphaned)
                return
            if (cell.dragStarted)
                cell.stopDragging(cell.pointerIn(mouse), false)
            else if (containsMouse || (mouse.x >= 0 && mouse.y >= 0 && mouse.x < width && mouse.y < height))
                cell.card.activate(mouse.x, mouse.y)
        }
        onCanceled: if (cell.dragStarted) cell.stopDragging(Qt.point(0, 0), true)
        onClicked: function (mouse) {
            if (mouse.button === Qt.RightButton && !cell.pressOrphaned)
                cell.openMenu(pressArea.mapToItem(null, mouse.x, mouse.y))
        }
    }

    // The hotkey's context menu at `p` (window coordinates), kept inside the window.
    // An item's hotkey has none: nothing of it is kept.
    function openMenu(p) {
        if (fromItem)
            return
        const root = Window.window ? Window.window.contentItem : cell
        deck.openContextMenu(MenuKind.Hotkey, hotkeyId, p.x, p.y, root.width, root.height)
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: cell.gridView ? cardComponent : rowComponent
    }

    // qmllint disable unqualified
    Component {
        id: cardComponent
        HotkeyCard {
            hotkeyCell: cell
            onMenuRequested: function (x, y) { cell.openMenu(Qt.point(x, y)) }
            onMenuWanted: function (x, y) { cell.openMenu(Qt.point(x, y)) }
        }
    }
    Component {
        id: rowComponent
        HotkeyRow {
            hotkeyCell: cell
            ripples: false
            onMenuWanted: function (x, y) { cell.openMenu(Qt.point(x, y)) }
        }
    }
    // qmllint enable unqualified
}
