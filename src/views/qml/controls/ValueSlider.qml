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
    // What a screen reader calls it.
    property string accessibleName
    signal moved(real proposed)

    // Proposes `next`, put on the slider's step and within its range, unless that is
    // where it already is.
    function propose(next) {
        if (stepSize > 0)
            next = from + Math.round((next - from) / stepSize) * stepSize
        next = Math.min(to, Math.max(from, next))
        if (next !== value)
            moved(next)
    }
    function stepBy(direction) {
        propose(value + direction * (stepSize > 0 ? stepSize : (to - from) / 20))
    }

    // The slider as a screen reader sees it. Qt Quick reads the value and its bounds from
    // `value`, `minimumValue`, `maximumValue` and `stepSize`, and sets a value the reader
    // picks by writing `value`: written here, on a copy, it cannot break the owner's
    // binding of the slider's own `value`. The copy turns the write into a `moved`
    // proposal, as a drag does, and follows the slider again. The increase and decrease
    // actions move one step (a twentieth of the range where there is no step).
    Item {
        id: reader
        objectName: "sliderReader"
        anchors.fill: parent
        property real value: slider.value
        readonly property real minimumValue: slider.from
        readonly property real maximumValue: slider.to
        readonly property real stepSize: slider.stepSize
        onValueChanged: {
            if (value === slider.value)
                return
            const picked = value
            reader.value = Qt.binding(() => slider.value)
            if (slider.enabled)
                slider.propose(picked)
        }
        Accessible.role: Accessible.Slider
        Accessible.name: slider.accessibleName
        Accessible.onIncreaseAction: slider.stepBy(1)
        Accessible.onDecreaseAction: slider.stepBy(-1)
    }

    readonly property real position: to > from ? Math.min(1, Math.max(0, (value - from) / (to - from))) : 0
    implicitHeight: 20

    function setFromPointer(x) {
        const span = width - handle.width
        propose(from + (span > 0 ? Math.min(1, Math.max(0, (x - handle.width / 2) / span)) : 0) * (to - from))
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
