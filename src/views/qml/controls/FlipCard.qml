import QtQuick
import Quenza

// A card that turns over to show its back for a moment and turns back (after a reset):
// `flip()` turns it edge-on, shows the back, holds it for `backFor` ms, then does the
// same to return to the front. The faces are the card's children, laid on its surface;
// each shows itself by `face`. With reduced motion the turns are not animated.
Item {
    id: card

    property bool reducedMotion: false
    // "front" or "back": which face the card shows.
    property string face: "front"
    // The surface's turn about its vertical axis, in degrees (90: edge-on).
    property real turn: 0
    // How long a quarter turn takes, and when the faces change once it began.
    property int turnDuration: 200
    property int swapAfter: 220
    property int backFor: 1100
    property alias radius: surface.radius
    property alias color: surface.color
    property alias clipsFaces: surface.clip
    default property alias faces: surface.data

    function flip() {
        flipAnimation.restart()
    }

    SequentialAnimation {
        id: flipAnimation
        ScriptAction { script: card.turn = 90 }
        PauseAnimation { duration: card.swapAfter }
        ScriptAction { script: { card.face = "back"; card.turn = 0 } }
        PauseAnimation { duration: card.backFor }
        ScriptAction { script: card.turn = 90 }
        PauseAnimation { duration: card.swapAfter }
        ScriptAction { script: { card.face = "front"; card.turn = 0 } }
    }

    Rectangle {
        id: surface
        anchors.fill: parent
        border.color: Theme.hair
        transform: Rotation {
            origin.x: surface.width / 2
            origin.y: surface.height / 2
            axis { x: 0; y: 1; z: 0 }
            angle: card.turn
            Behavior on angle {
                enabled: !card.reducedMotion
                NumberAnimation { duration: card.turnDuration; easing.type: Easing.InOutCubic }
            }
        }
    }
}
