import QtQuick
import Quenza

// What every hotkey card, row and pin tile shares: the look of on and locked,
// hover growth, the refusal shake and the ripple. A click asks the deck, which
// answers what the rules made of it; the card shows the answer (a shake, the
// condition markers' flash, a ripple for a trigger sent) and shakes later when no
// connection accepted the trigger.
Rectangle {
    id: card

    required property DeckView deck
    required property string hotkeyId
    required property bool on
    required property bool locked
    required property bool cooling
    // What a screen reader says the element is, and whether the hotkey's conditions
    // hold (a card that would refuse says why, as it says why VTube Studio just refused).
    property string accessibleName
    property bool conditionsMet: true
    property string refusalNoteKey
    // Whether the element has a context menu. A screen reader has no right button: to it
    // the menu is a button of the element's own, where the three-dot button shows, drawn
    // by nothing. Its press asks for the menu at that place (window coordinates).
    property bool hasMenu: false
    signal menuWanted(real x, real y)

    property bool hovered: hover.hovered
    property bool dragging: false
    property bool suppressHoverGrowth: false
    property real hoverScale: 1.02
    property int hoverDuration: 180
    property real hoverOvershoot: 0
    property bool ripples: true
    property bool reducedMotion: false
    // Which element this is for the one-pending-trigger rule the deck keeps: a card and
    // its row are the same element ("toggles"); a pin tile is another ("pins").
    property string triggerElement: "toggles"

    readonly property alias shaking: shakeMotion.shaking
    // True while a card that now shows another hotkey takes that hotkey's values:
    // they show at once instead of animating from the hotkey before.
    property bool rebinding: false

    // The parts a card or row adds that play for one hotkey; any may be absent. The
    // rule markers flash on a refused click, and all are reset when the card shows
    // another hotkey.
    property Loader ruleMarkers: null
    property BreathingIcon breathingIcon: null
    property MarqueeText nameLabel: null

    // The toggles list keeps its cards across a model change and hands them new
    // hotkeys: the shake, ripples and animations of the hotkey before must not show
    // on the new one.
    onHotkeyIdChanged: {
        shakeMotion.stop()
        for (let i = children.length - 1; i >= 0; --i) {
            // Hidden now: the destruction itself waits for the event loop.
            if (children[i].objectName === "rippleLayer") {
                children[i].visible = false
                children[i].destroy()
            }
        }
        rebinding = true
        // The list may hand over the new hotkey's looks before its id, and a fade then
        // begins; binding the color anew writes it through the switched-off Behavior,
        // which ends that fade.
        color = Qt.binding(() => card.restingColor)
        Qt.callLater(function () {
            if (card)
                card.rebinding = false
        })
        if (ruleMarkers && ruleMarkers.item)
            ruleMarkers.item.flashing = false
        if (breathingIcon)
            breathingIcon.rewind()
        if (nameLabel)
            nameLabel.rewind()
    }

    function shake() { shakeMotion.start() }

    // A toggle button to a screen reader; its press does what a click in its middle does.
    Accessible.role: Accessible.Button
    Accessible.name: accessibleName
    Accessible.description: locked ? Translator.t("cardLocked", Translator.revision)
                          : cooling ? Translator.t("cardCooling", Translator.revision)
                          : !conditionsMet ? Translator.t("cardBlocked", Translator.revision)
                          : refusalNoteKey !== "" ? Translator.t(refusalNoteKey, Translator.revision) : ""
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.onPressAction: activate(width / 2, height / 2)

    function activate(px, py) {
        const outcome = deck.pressHotkey(hotkeyId, triggerElement)
        if (outcome.shakes)
            shake()
        if (outcome.flashesConditions && ruleMarkers && ruleMarkers.item)
            ruleMarkers.item.flash()
        if (outcome.isSent && ripples)
            rippleComponent.createObject(card, { cx: px, cy: py })
    }

    // No connection took this element's trigger. The card that was clicked may have been
    // scrolled away, or handed another hotkey, in the meantime: the one showing it shakes.
    Connections {
        target: card.deck
        function onTriggerRefused(hotkeyId, element) {
            if (hotkeyId === card.hotkeyId && element === card.triggerElement)
                card.shake()
        }
    }

    readonly property color restingColor: locked ? Theme.surfaceLocked : on ? Theme.accentSoft : Theme.surface
    color: restingColor
    border.width: 1
    border.color: on && !locked ? Theme.accentEdge : Theme.hair
    transform: ShakeMotion { id: shakeMotion }
    scale: hovered && !locked && !dragging && !suppressHoverGrowth ? hoverScale : 1

    Behavior on scale {
        enabled: !card.dragging && !card.suppressHoverGrowth && !card.rebinding
        NumberAnimation { duration: card.hoverDuration; easing.type: Easing.OutBack; easing.overshoot: card.hoverOvershoot }
    }
    Behavior on color {
        enabled: !card.dragging && !card.rebinding
        ColorAnimation { duration: 160 }
    }

    // A handler, not a MouseArea: the pointer over the card's own buttons and
    // markers still counts as over the card.
    HoverHandler { id: hover }

    Item {
        objectName: "readerMenuButton"
        visible: card.hasMenu
        anchors.top: parent.top
        anchors.right: parent.right
        anchors.margins: 6
        width: 20
        height: 20
        Accessible.role: Accessible.ButtonMenu
        Accessible.name: Translator.t("menuT", Translator.revision)
        Accessible.description: card.accessibleName
        Accessible.onPressAction: {
            const p = mapToItem(null, width / 2, height / 2)
            card.menuWanted(p.x, p.y)
        }
    }

    // A ripple brings its own clipping layer, so a card that is never clicked has none.
    Component {
        id: rippleComponent
        Item {
            id: rippleLayer
            objectName: "rippleLayer"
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
