import QtQuick
import Quenza

// A pinned hotkey in the quick panel: its icon on a small button, its name above it
// while hovered. A click plays it (a locked pin shakes); dragging reorders the pins.
HotkeyTileBase {
    id: pin

    property bool live: false

    objectName: "quickPin-" + hotkeyId
    width: 38
    height: 38
    transform: [pin.drag.offset, pin.drag.room, shake]
    drag.cursorShape: Qt.PointingHandCursor
    onTapped: pin.activate()

    // A toggle button to a screen reader, checked while on; its press does what a tap does.
    Accessible.role: Accessible.Button
    Accessible.name: spokenName
    Accessible.description: locked ? Translator.t("cardLocked", Translator.revision) : ""
    Accessible.checkable: true
    Accessible.checked: on
    Accessible.onPressAction: activate()
    function activate() {
        if (pin.deck.pressQuickHotkey(pin.hotkeyId).shakes)
            shake.start()
    }

    ShakeMotion { id: shake }

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: pin.locked ? Theme.surfaceLocked : pin.on ? Theme.accentSoft : Theme.surface2
        border.width: 1
        border.color: pin.on ? Theme.accentEdge : Theme.hair
        scale: pin.drag.containsMouse && !pin.locked && !pin.drag.dragStarted ? 1.06 : 1
        Behavior on scale { enabled: !pin.reducedMotion; NumberAnimation { duration: 140 } }
        BreathingIcon {
            anchors.centerIn: parent
            opacity: pin.locked ? 0.4 : 1
            icon: pin.icon !== "" ? pin.icon : "ui-bolt"
            size: 20
            color: pin.on ? Theme.accentDeep : Theme.text
            breathing: pin.on && pin.live
            reducedMotion: pin.reducedMotion
        }
    }

    TooltipBubble {
        above: true
        anchors.bottomMargin: 8
        keepInWindow: true
        text: pin.name
        shown: pin.drag.containsMouse && !pin.drag.dragStarted
    }
}
