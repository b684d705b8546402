import QtQuick

// The refusal shake: horizontal swings of −2, 3, −6, 6 px over 420 ms. Pressing
// again restarts it; the shaking mark stays 460 ms.
Translate {
    id: motion

    property bool shaking: false

    function start() {
        swing.restart()
        motion.shaking = true
        mark.restart()
    }

    property SequentialAnimation swing: SequentialAnimation {
        NumberAnimation { target: motion; property: "x"; to: -2; duration: 70 }
        NumberAnimation { target: motion; property: "x"; to: 3; duration: 70 }
        NumberAnimation { target: motion; property: "x"; to: -6; duration: 70 }
        NumberAnimation { target: motion; property: "x"; to: 6; duration: 70 }
        NumberAnimation { target: motion; property: "x"; to: -2; duration: 70 }
        NumberAnimation { target: motion; property: "x"; to: 0; duration: 70 }
    }
    property Timer mark: Timer {
        interval: 460
        onTriggered: motion.shaking = false
    }
}
