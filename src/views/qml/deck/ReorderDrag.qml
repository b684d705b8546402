import QtQuick

// Dragging inside a reorderable list (pins, actions): starts after 6 px with the
// button held; the element is drawn at 35% opacity above the others and kept
// inside the list's rectangle (both axes in a grid, vertically only in a list),
// while the others make room (ReorderPreview). A press without a drag is a click.
// With a `scroller` (the flickable the list scrolls in), holding the pointer near
// its top or bottom edge scrolls it, so a place out of sight can be reached.
MouseArea {
    id: handle

    required property Item element  // the element that moves
    required property Item list     // the list it stays inside
    required property ReorderPreview preview
    required property int index     // the element's place in the list
    property bool vertical: false
    property bool dragStarted: false
    property point pressPoint
    property Flickable scroller: null
    // The pointer in the scroller's coordinates, which stay put while it scrolls.
    property point scrollerPoint
    // -1 near the scroller's top edge, 1 near its bottom edge, else 0.
    readonly property int edge: {
        if (!dragStarted || !scroller)
            return 0
        if (scrollerPoint.y < 36 && scroller.contentY > 0)
            return -1
        if (scrollerPoint.y > scroller.height - 36 && scroller.contentY < scroller.contentHeight - scroller.height)
            return 1
        return 0
    }

    signal tapped(real x, real y)
    // The drag ended over the place of element `targetIndex` (-1: outside the list).
    signal dropped(int targetIndex)

    acceptedButtons: Qt.LeftButton
    // From the press on: a fast pointer can pass the list's own drag distance in its
    // first move, before this one's 6 px are seen, and the list would flick instead.
    // The list still scrolls by the wheel and by dragging its empty space.
    preventStealing: true

    onPressed: function (mouse) {
        if (mouse.button !== Qt.LeftButton)
            return
        pressPoint = mapToItem(list, mouse.x, mouse.y)
    }
    onPositionChanged: function (mouse) {
        if (!(mouse.buttons & Qt.LeftButton))
            return
        const p = mapToItem(list, mouse.x, mouse.y)
        if (scroller)
            scrollerPoint = mapToItem(scroller, mouse.x, mouse.y)
        if (!dragStarted) {
            if (Math.hypot(p.x - pressPoint.x, p.y - pressPoint.y) < 6)
                return
            dragStarted = true
            preview.begin(index)
        }
        follow(p)
    }
    // Moves the element with the pointer (at `p` in the list), kept inside the list.
    function follow(p) {
        const origin = element.mapToItem(list, -offset.x, -offset.y)
        let dx = vertical ? 0 : p.x - pressPoint.x
        let dy = p.y - pressPoint.y
        dx = Math.max(-origin.x, Math.min(list.width - element.width - origin.x, dx))
        dy = Math.max(-origin.y, Math.min(list.height - element.height - origin.y, dy))
        offset.x = dx
        offset.y = dy
        preview.hover(p, list)
    }
    onReleased: function (mouse) {
        if (mouse.button !== Qt.LeftButton)
            return
        if (!dragStarted) {
            tapped(mouse.x, mouse.y)
            return
        }
        const p = mapToItem(list, mouse.x, mouse.y)
        preview.hover(p, list)
        dropped(finish())
    }
    onCanceled: finish()

    function finish() {
        dragStarted = false
        offset.x = 0
        offset.y = 0
        return preview.finish()
    }

    // Scrolls while the pointer rests near an edge; the element stays under the pointer.
    Timer {
        interval: 16
        repeat: true
        running: handle.edge !== 0
        onTriggered: {
            const f = handle.scroller
            f.contentY = Math.max(0, Math.min(f.contentHeight - f.height, f.contentY + 8 * handle.edge))
            handle.follow(handle.scroller.mapToItem(handle.list, handle.scrollerPoint.x, handle.scrollerPoint.y))
        }
    }

    property Translate offset: Translate {}
    // Where the element stands aside while another one is dragged.
    property Translate room: Translate {
        x: handle.preview.shiftX(handle.index)
        y: handle.preview.shiftY(handle.index)
        Behavior on x { enabled: handle.preview.slides; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: handle.preview.slides; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
    }
}
