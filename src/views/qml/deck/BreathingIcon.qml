import QtQuick
import Quenza

// The icon of an entry that is on or active pulses (1.9 s: 1 → 1.18 at 42% →
// 1.08 at 60% → 1), unless reduced motion is asked for. One animation drives the
// time; the scale is read from it. It runs only while the icon can be seen: a hidden
// icon or a window out of sight keeps no animation timer and draws no frames.
IconGlyph {
    id: icon

    property bool breathing: false
    property bool reducedMotion: false
    // Milliseconds into the pulse.
    property real phase: 0

    function inOutSine(f) {
        return (1 - Math.cos(Math.PI * f)) / 2
    }

    // At rest (phase 0) the pulse's scale is 1; only a running pulse computes it.
    scale: phase === 0 ? 1
         : phase < 798 ? 1 + 0.18 * inOutSine(phase / 798)
         : phase < 1140 ? 1.18 - 0.10 * inOutSine((phase - 798) / 342)
         : 1.08 - 0.08 * inOutSine((phase - 1140) / 760)

    // Starts a running pulse from its beginning, as on an icon just shown.
    function rewind() {
        if (pulse.running)
            pulse.restart()
    }

    NumberAnimation on phase {
        id: pulse
        running: icon.breathing && !icon.reducedMotion && icon.visible && icon.WindowPresence.seen
        loops: Animation.Infinite
        from: 0
        to: 1900
        duration: 1900
        onRunningChanged: if (!running) icon.phase = 0
    }
}
