import QtQuick

// The icon of an entry that is on or active pulses (1.9 s: 1 → 1.18 at 42% →
// 1.08 at 60% → 1), unless reduced motion is asked for.
IconGlyph {
    id: icon

    property bool breathing: false
    property bool reducedMotion: false

    SequentialAnimation on scale {
        running: icon.breathing && !icon.reducedMotion
        loops: Animation.Infinite
        alwaysRunToEnd: false
        NumberAnimation { from: 1; to: 1.18; duration: 798; easing.type: Easing.InOutSine }
        NumberAnimation { to: 1.08; duration: 342; easing.type: Easing.InOutSine }
        NumberAnimation { to: 1; duration: 760; easing.type: Easing.InOutSine }
        onRunningChanged: if (!running) icon.scale = 1
    }
}
