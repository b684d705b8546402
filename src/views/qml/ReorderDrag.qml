import QtQuick

// Dragging inside a reorderable list (pins, actions): starts after 6 px with the
// button held; the element is drawn at 35% opacity above the others and kept
// inside the list's rectangle (both axes in a grid, vertically only in a list).
// A press without a drag is a click.
MouseArea {
    id: handle

    required property Item element  // the element that moves
    required property Item list     // the list it stays inside
    property bool vertical: false
    property bool dragStarted: false
    property point pressPoint

    signal tapped(real x, real y)
    signal dropped(point listPoint)

    acceptedButtons: Qt.LeftButton
    preventStealing: dragStarted

    onPressed: function (mouse) {
        if (mouse.button !== Qt.LeftButton)
            return
        pressPoint = mapToItem(list, mouse.x, mouse.y)
    }
    onPositionChanged: function (mouse) {
        if (!(mouse.buttons & Qt.LeftButton))
            return
        const p = mapToItem(list, mouse.x, mouse.y)
        if (!dragStarted) {
            if (Math.hypot(p.x - pressPoint.x, p.y - pressPoint.y) < 6)
                return
            dragStarted = true
        }
        const origin = element.mapToItem(list, -offset.x, -offset.y)
        let dx = vertical ? 0 : p.x - pressPoint.x
        let dy = p.y - pressPoint.y
        dx = Math.max(-origin.x, Math.min(list.width - element.width - origin.x, dx))
        dy = Math.max(-origin.y, Math.min(list.height - element.height - origin.y, dy))
        offset.x = dx
        offset.y = dy
    }
    onReleased: function (mouse) {
        if (mouse.button !== Qt.LeftButton)
            return
        if (!dragStarted) {
            tapped(mouse.x, mouse.y)
            return
        }
        const p = mapToItem(list, mouse.x, mouse.y)
        finish()
        dropped(p)
    }
    onCanceled: finish()

    function finish() {
        dragStarted = false
        offset.x = 0
        offset.y = 0
    }

    property Translate offset: Translate {}
}
