import QtQuick

// What a reorderable list shows while one of its elements is dragged: the others
// between the dragged element's place and the place under the pointer move one
// place towards it, so the list shows where the element would land: moved down,
// it lands after the target, moved up, before it, as the reorder actions do.
// With `elements` set, hover() and shiftX/Y() measure the places on the elements'
// own positions (all elements of a list have one size), so a moved element is
// drawn exactly where its neighbour stands. A list whose elements come and go
// while it scrolls sets dragIndex and hoverIndex itself and lays out placeOf()'s
// answer by its own arithmetic.
QtObject {
    id: preview

    // The list's elements, in order (for hover() and shiftX/Y()).
    property Repeater elements: null
    property int dragIndex: -1
    property int hoverIndex: -1
    // Off while the list settles after a drop, so nothing slides back.
    property bool animated: false
    // Under reduced motion the others jump to their places instead of sliding.
    property bool reducedMotion: false
    readonly property bool slides: animated && !reducedMotion

    function begin(index) {
        animated = true
        dragIndex = index
        hoverIndex = index
    }

    // `p` in the layout's coordinates; outside it no place is taken, in a gap
    // between places the last one stays.
    function hover(p, layout) {
        if (p.x < 0 || p.y < 0 || p.x >= layout.width || p.y >= layout.height) {
            hoverIndex = -1
            return
        }
        for (let i = 0; i < elements.count; ++i) {
            const e = elements.itemAt(i)
            if (e && p.x >= e.x && p.x < e.x + e.width && p.y >= e.y && p.y < e.y + e.height) {
                hoverIndex = i
                return
            }
        }
    }

    // Ends the preview; returns the index of the place taken, or -1.
    function finish() {
        const target = hoverIndex
        animated = false
        dragIndex = -1
        hoverIndex = -1
        return target
    }

    // The place element `index` is drawn at while the preview lasts.
    function placeOf(index) {
        if (dragIndex < 0 || hoverIndex < 0 || index === dragIndex)
            return index
        if (dragIndex < hoverIndex && index > dragIndex && index <= hoverIndex)
            return index - 1
        if (hoverIndex < dragIndex && index >= hoverIndex && index < dragIndex)
            return index + 1
        return index
    }
    function shiftX(index) {
        const place = placeOf(index)
        const from = elements.itemAt(index)
        const to = elements.itemAt(place)
        return place === index || !from || !to ? 0 : to.x - from.x
    }
    function shiftY(index) {
        const place = placeOf(index)
        const from = elements.itemAt(index)
        const to = elements.itemAt(place)
        return place === index || !from || !to ? 0 : to.y - from.y
    }
}
