import QtQuick

// Scrolls its flickable by the wheel in exact steps that stop with the wheel: 60 px a
// notch, or a touchpad's own pixels. The flickable's own wheel handling glides on for
// more than half a second, long enough to move a slider under a pointer that is about
// to click. Declared inside the flickable; at either end the scroll stops there. While
// the flickable has nothing to scroll, the wheel goes on to the one around it.
WheelHandler {
    id: wheel
    required property Flickable flickable
    // Pixels a wheel notch (120 eighths of a degree) scrolls: three lines of 20 px.
    readonly property real notch: 60

    enabled: flickable.interactive && flickable.contentHeight > flickable.height
    target: null
    onWheel: event => {
        const f = wheel.flickable
        const delta = event.pixelDelta.y !== 0 ? event.pixelDelta.y : event.angleDelta.y / 120 * wheel.notch
        const top = f.originY
        const bottom = Math.max(top, f.originY + f.contentHeight - f.height)
        f.cancelFlick()
        f.contentY = Math.max(top, Math.min(bottom, f.contentY - delta))
    }
}
