import QtQuick

// The refusal shake: horizontal swings of −2, 3, −6, 6 px over 420 ms. Pressing
// again restarts it; the shaking mark stays 460 ms. One animation drives the time
// and the offset is read from it, so every card carries one object, not seven.
Translate {
    id: motion

    // Milliseconds into the shake; at rest past its end.
    property real elapsed: 460
    readonly property bool shaking: run.running

    function start() {
        run.restart()
    }

    // Back at rest at once.
    function stop() {
        run.stop()
        elapsed = run.to
    }

    // Swing targets every 70 ms, moved to linearly.
    function offsetAt(t) {
        const stops = [0, -2, 3, -6, 6, -2, 0]
        if (t >= 420)
            return 0
        const i = Math.floor(t / 70)
        return stops[i] + (stops[i + 1] - stops[i]) * (t - i * 70) / 70
    }

    // At rest (every card but the one shaking) no script runs.
    x: elapsed >= 420 ? 0 : offsetAt(elapsed)

    property NumberAnimation run: NumberAnimation {
        target: motion
        property: "elapsed"
        from: 0
        to: 460
        duration: 460
    }
}
