pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// Holds the displayed layout and plays the switch between the layouts from the
// LayoutSwitch's phase: the old layout falls away and fades (230 ms, accelerating),
// the new one settles in from slightly larger and above (480 ms, decelerating).
// Nothing here decides when: the phase does. While `covered`, a screen reader sees
// nothing of it (CoveredContent).
CoveredContent {
    id: stage

    required property LayoutSwitch switcher
    readonly property bool compactShown: switcher.compactShown
    default property alias content: layer.data

    Item {
        id: layer
        objectName: "layoutLayer"
        width: stage.width
        height: stage.height
        // The fading view takes no pointer input.
        enabled: stage.switcher.phase !== LayoutSwitch.FadingOut
    }

    ParallelAnimation {
        id: fadeOut
        NumberAnimation { target: layer; property: "opacity"; to: 0; duration: 230; easing.type: Easing.InCubic }
        NumberAnimation { target: layer; property: "scale"; to: 0.955; duration: 230; easing.type: Easing.InCubic }
        NumberAnimation { target: layer; property: "y"; to: 8; duration: 230; easing.type: Easing.InCubic }
    }
    ParallelAnimation {
        id: fadeIn
        NumberAnimation { target: layer; property: "opacity"; from: 0; to: 1; duration: 480; easing.type: Easing.OutCubic }
        NumberAnimation { target: layer; property: "scale"; from: 1.035; to: 1; duration: 480; easing.type: Easing.OutCubic }
        NumberAnimation { target: layer; property: "y"; from: -10; to: 0; duration: 480; easing.type: Easing.OutCubic }
    }
    // A switch dropped before the swap: the same layout comes back from where it was.
    ParallelAnimation {
        id: restore
        NumberAnimation { target: layer; property: "opacity"; to: 1; duration: 160; easing.type: Easing.OutCubic }
        NumberAnimation { target: layer; property: "scale"; to: 1; duration: 160; easing.type: Easing.OutCubic }
        NumberAnimation { target: layer; property: "y"; to: 0; duration: 160; easing.type: Easing.OutCubic }
    }

    Connections {
        target: stage.switcher
        function onPhaseChanged() {
            const wasFadingIn = fadeIn.running;
            fadeOut.stop();
            fadeIn.stop();
            restore.stop();
            switch (stage.switcher.phase) {
            case LayoutSwitch.FadingOut:
                fadeOut.start();
                break;
            case LayoutSwitch.FadingIn:
                fadeIn.start();
                break;
            default:
                // The phase ends with the fade-in's own end; finish it exactly, or bring a
                // layout that was fading out back into full view.
                if (wasFadingIn || stage.switcher.reducedMotion) {
                    layer.opacity = 1;
                    layer.scale = 1;
                    layer.y = 0;
                } else {
                    restore.start();
                }
            }
        }
    }
}
