import QtQuick
import Quenza

// A pinned hotkey in the quick panel: its icon on a small button, its name above it
// while hovered. A click plays it (a locked pin shakes); dragging reorders the pins.
Item {
    id: pin

    required property string hotkeyId
    required property string name
    required property string icon
    required property bool on
    required property bool locked
    required property int index
    required property DeckView deck
    required property Item list
    required property ReorderPreview preview
    property bool live: false
    property bool reducedMotion: false

    signal droppedAt(int targetIndex)

    objectName: "quickPin-" + hotkeyId
    width: 38
    height: 38
    z: drag.dragStarted ? 100 : 0
    opacity: drag.dragStarted ? 0.35 : 1
    transform: [drag.offset, drag.room, shake]

    ShakeMotion { id: shake }

    Rectangle {
        anchors.fill: parent
        radius: 11
        color: pin.locked ? Theme.surfaceLocked : pin.on ? Theme.accentSoft : Theme.surface2
        border.width: 1
        border.color: pin.on ? Theme.accentEdge : Theme.hair
        scale: drag.containsMouse && !pin.locked && !drag.dragStarted ? 1.06 : 1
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

    ReorderDrag {
        id: drag
        anchors.fill: parent
        element: pin
        list: pin.list
        preview: pin.preview
        index: pin.index
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onTapped: {
            if (pin.deck.pressQuickHotkey(pin.hotkeyId).shakes)
                shake.start()
        }
        onDropped: function (target) { pin.droppedAt(target) }
    }

    TooltipBubble {
        above: true
        anchors.bottomMargin: 8
        keepInWindow: true
        text: pin.name
        shown: drag.containsMouse && !drag.dragStarted
    }
}
