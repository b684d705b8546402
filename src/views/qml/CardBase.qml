import QtQuick
import Quenza

// What every hotkey card, row and pin tile shares: the look of on and locked,
// hover growth, the refusal shake, the ripple and the click sequence (refuse a
// locked, cooling or blocked hotkey; one pending trigger per element; shake when
// no connection accepted it).
Rectangle {
    id: card

    required property DeckView deck
    required property string hotkeyId
    required property bool on
    required property bool locked
    required property bool cooling
    required property bool conditionsMet

    property bool hovered: hoverArea.containsMouse
    property bool dragging: false
    property bool suppressHoverGrowth: false
    property real hoverScale: 1.02
    property int hoverDuration: 180
    property real hoverOvershoot: 0
    property bool ripples: true
    property bool reducedMotion: false
    // Which element this is for the one-pending-trigger rule: a card and its row are the
    // same element ("toggles"); a pin tile is another ("pins").
    property string triggerElement: "toggles"

    readonly property alias shaking: shakeMotion.shaking

    signal conditionFlash()

    function shake() { shakeMotion.start() }

    function activate(px, py) {
        if (locked || cooling) {
            shake()
            return
        }
        if (!conditionsMet) {
            shake()
            conditionFlash()
            return
        }
        if (deck.isTriggerPending(hotkeyId, triggerElement))
            return
        if (ripples)
            rippleComponent.createObject(card, { cx: px, cy: py })
        deck.triggerHotkey(hotkeyId, triggerElement, function (accepted) {
            // The card may have been scrolled away and destroyed in the meantime.
            if (accepted === false && card)
                card.shake()
        })
    }

    color: locked ? Theme.surfaceLocked : on ? Theme.accentSoft : Theme.surface
    border.width: 1
    border.color: on && !locked ? Theme.accentEdge : Theme.hair
    transform: ShakeMotion { id: shakeMotion }
    scale: hovered && !locked && !dragging && !suppressHoverGrowth ? hoverScale : 1

    Behavior on scale {
        enabled: !card.dragging && !card.suppressHoverGrowth
        NumberAnimation { duration: card.hoverDuration; easing.type: Easing.OutBack; easing.overshoot: card.hoverOvershoot }
    }
    Behavior on color {
        enabled: !card.dragging
        ColorAnimation { duration: 160 }
    }

    MouseArea {
        id: hoverArea
        anchors.fill: parent
        hoverEnabled: true
        acceptedButtons: Qt.NoButton
    }

    // A ripple brings its own clipping layer, so a card that is never clicked has none.
    Component {
        id: rippleComponent
        Item {
            id: rippleLayer
            property real cx
            property real cy
            anchors.fill: parent
            clip: true
            z: 5
            Rectangle {
                id: ripple
                width: 14
                height: 14
                radius: 7
                x: rippleLayer.cx - 7
                y: rippleLayer.cy - 7
                color: Theme.accent
                opacity: 0.55
            }
            ParallelAnimation {
                running: true
                NumberAnimation { target: ripple; property: "scale"; from: 1; to: 9; duration: 550; easing.type: Easing.OutCubic }
                NumberAnimation { target: ripple; property: "opacity"; from: 0.55; to: 0; duration: 550 }
                onFinished: rippleLayer.destroy()
            }
        }
    }
}
