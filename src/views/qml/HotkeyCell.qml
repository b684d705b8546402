import QtQuick
import Quenza

// One place in a toggles group: the card or row, and the pointer handling that
// tells a click from a drag (6 px of movement with the button held).
Item {
    id: cell

    required property string hotkeyId
    required property string name
    required property string keyText
    required property string icon
    required property bool on
    required property bool locked
    required property bool cooling
    required property bool hasCooldown
    required property bool hasConditions
    required property bool hasAutorevert
    required property bool conditionsMet
    required property string refusalKey
    required property Item section
    required property int index
    property bool gridView: true
    // Its group and its place in it (set by its line), for the reordering preview.
    property string groupId
    property int place: 0

    readonly property CardBase card: loader.item as CardBase
    property point pressPoint
    property point pressOrigin
    property bool dragStarted: false

    z: dragStarted ? 100 : 0
    transform: [room, dragOffset]
    Translate { id: dragOffset }
    // Where the card stands aside while another card of its group is dragged.
    Translate {
        id: room
        readonly property point shift: cell.section.roomShift(cell.groupId, cell.place)
        x: shift.x
        y: shift.y
        Behavior on x { enabled: cell.section.roomAnimated; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
        Behavior on y { enabled: cell.section.roomAnimated; NumberAnimation { duration: 180; easing.type: Easing.OutCubic } }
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
        return pressArea.mapToItem(section, mouse.x, mouse.y)
    }

    function followPointer(p) {
        let x = pressOrigin.x + p.x - pressPoint.x
        let y = pressOrigin.y + p.y - pressPoint.y
        if (section.dropTab === "") {
            const area = section.cardAreaRect()
            x = Math.max(area.x, Math.min(area.x + area.width - width, x))
            y = Math.max(area.y, Math.min(area.y + area.height - height, y))
        }
        dragOffset.x = x - pressOrigin.x
        dragOffset.y = y - pressOrigin.y
    }

    function stopDragging(p, cancelled) {
        dragStarted = false
        dragOffset.x = 0
        dragOffset.y = 0
        section.endDrag(cell, p, cancelled)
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
            cell.pressOrigin = cell.mapToItem(cell.section, 0, 0)
        }
        onPositionChanged: function (mouse) {
            if (!(mouse.buttons & Qt.LeftButton) || cell.pressOrphaned)
                return
            const p = cell.pointerIn(mouse)
            if (!cell.dragStarted) {
                if (Math.hypot(p.x - cell.pressPoint.x, p.y - cell.pressPoint.y) < 6)
                    return
                cell.dragStarted = true
                cell.section.beginDrag(cell)
            }
            cell.section.moveDrag(cell, p)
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
                cell.openMenu(mouse.x, mouse.y)
        }
    }

    function openMenu(x, y) {
        const p = pressArea.mapToItem(null, x, y)
        const root = section.Window.window ? section.Window.window.contentItem : section
        section.deck.openContextMenu("hotkey", hotkeyId, p.x, p.y, root.width, root.height)
    }

    Loader {
        id: loader
        anchors.fill: parent
        sourceComponent: cell.gridView ? cardComponent : rowComponent
    }

    Component {
        id: cardComponent
        HotkeyCard {
            deck: cell.section.deck
            hotkeyId: cell.hotkeyId
            name: cell.name
            keyText: cell.keyText
            icon: cell.icon
            on: cell.on
            locked: cell.locked
            cooling: cell.cooling
            conditionsMet: cell.conditionsMet
            refusalKey: cell.refusalKey
            hasCooldown: cell.hasCooldown
            hasConditions: cell.hasConditions
            hasAutorevert: cell.hasAutorevert
            showBindings: cell.section.deck.showBindings
            dragging: cell.dragStarted
            suppressHoverGrowth: cell.section.dragging
            reducedMotion: cell.section.reducedMotion
            onMenuRequested: function (x, y) {
                const root = cell.section.Window.window ? cell.section.Window.window.contentItem : cell.section
                cell.section.deck.openContextMenu("hotkey", cell.hotkeyId, x, y, root.width, root.height)
            }
            onLockToggled: cell.section.deck.toggleLock(cell.hotkeyId)
        }
    }
    Component {
        id: rowComponent
        HotkeyRow {
            deck: cell.section.deck
            hotkeyId: cell.hotkeyId
            name: cell.name
            keyText: cell.keyText
            icon: cell.icon
            on: cell.on
            locked: cell.locked
            cooling: cell.cooling
            conditionsMet: cell.conditionsMet
            refusalKey: cell.refusalKey
            hasCooldown: cell.hasCooldown
            hasConditions: cell.hasConditions
            hasAutorevert: cell.hasAutorevert
            showBindings: cell.section.deck.showBindings
            dragging: cell.dragStarted
            suppressHoverGrowth: cell.section.dragging
            reducedMotion: cell.section.reducedMotion
            ripples: false
            onLockToggled: cell.section.deck.toggleLock(cell.hotkeyId)
        }
    }
}
