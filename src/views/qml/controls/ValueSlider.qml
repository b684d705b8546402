import QtQuick
import Quenza

// A horizontal slider drawn by the UI: a thin track filled with the accent up to a
// round handle. The slider never writes `value` itself, so its binding stays:
// `moved` proposes each new value the pointer picks, and the owner applies it.
Item {
    id: slider
    property real from: 0
    property real to: 1
    property real stepSize: 0
    property real value: 0
    // What a screen reader calls it. It reads the value and its bounds from `value`,
    // `minimumValue` and `maximumValue`; its increase and decrease actions move one step
    // (a twentieth of the range where there is no step), as `moved` proposals.
    property string accessibleName
    readonly property real minimumValue: from
    readonly property real maximumValue: to
    signal moved(real proposed)

    Accessible.role: Accessible.Slider
    Accessible.name: accessibleName
    Accessible.onIncreaseAction: slider.stepBy(1)
    Accessible.onDecreaseAction: slider.stepBy(-1)
    function stepBy(direction) {
        const step = stepSize > 0 ? stepSize : (to - from) / 20
        const next = Math.min(to, Math.max(from, value + direction * step))
        if (next !== value)
            moved(next)
    }

    readonly property real position: to > from ? Math.min(1, Math.max(0, (value - from) / (to - from))) : 0
    implicitHeight: 20

    function setFromPointer(x) {
        const span = width - handle.width
        let next = from + (span > 0 ? Math.min(1, Math.max(0, (x - handle.width / 2) / span)) : 0) * (to - from)
        if (stepSize > 0)
            next = from + Math.round((next - from) / stepSize) * stepSize
        next = Math.min(to, Math.max(from, next))
        if (next !== value)
            moved(next)
    }

    Rectangle {
        id: track
        anchors.verticalCenter: parent.verticalCenter
        width: parent.width
        height: 4
        radius: 2
        color: Theme.hairStrong
        Rectangle {
            width: handle.x + handle.width / 2
            height: parent.height
            radius: 2
            color: Theme.accent
        }
    }
    Rectangle {
        id: handle
        objectName: "sliderHandle"
        anchors.verticalCenter: parent.verticalCenter
        x: slider.position * (slider.width - width)
        width: 16
        height: 16
        radius: 8
        color: area.pressed ? Theme.surface2 : Theme.surface
        border.width: 1
        border.color: Theme.hairStrong
    }
    MouseArea {
        id: area
        anchors.fill: parent
        preventStealing: true
        onPressed: function (mouse) { slider.setFromPointer(mouse.x) }
        onPositionChanged: function (mouse) { slider.setFromPointer(mouse.x) }
    }
}
