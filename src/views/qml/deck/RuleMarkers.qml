pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// Up to three small markers: cooldown, conditions, auto-revert. The conditions
// marker can flash (danger color, 1.35×) for 650 ms when a click was refused.
Row {
    id: markers

    property bool hasCooldown
    property bool hasConditions
    property bool hasAutorevert
    property real size: 11
    property color color: Theme.textFaint
    property bool flashing: false

    function flash() {
        flashing = true
        flashTimer.restart()
    }

    spacing: 3

    Timer {
        id: flashTimer
        interval: 650
        onTriggered: markers.flashing = false
    }

    Repeater {
        // Only the markers shown get a delegate.
        model: [
            { icon: "ui-snooze", shown: markers.hasCooldown, tip: "cooldownItem" },
            { icon: "ui-plug", shown: markers.hasConditions, tip: "conditionsItem" },
            { icon: "ui-reload", shown: markers.hasAutorevert, tip: "autoRevertItem" }
        ].filter(function (marker) { return marker.shown })
        delegate: IconGlyph {
            required property var modelData
            readonly property bool isPlug: modelData.icon === "ui-plug"
            objectName: "marker-" + modelData.icon
            icon: modelData.icon
            size: markers.size
            color: isPlug && markers.flashing ? Theme.danger : markers.color
            scale: isPlug && markers.flashing ? 1.35 : 1
            Behavior on scale { NumberAnimation { duration: 150 } }

            MouseArea {
                id: tipArea
                anchors.fill: parent
                hoverEnabled: true
                acceptedButtons: Qt.NoButton
            }
            SystemToolTip.shown: tipArea.containsMouse
            SystemToolTip.text: Translator.t(modelData.tip, Translator.revision)
        }
    }
}
