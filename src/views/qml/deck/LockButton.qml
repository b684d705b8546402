import QtQuick
import Quenza

// A padlock that toggles a lock; its click stays here and never reaches the card.
Item {
    id: button

    property bool locked
    property real size: 17
    property color color: Theme.textDim

    signal toggled()

    width: size
    height: size

    Accessible.role: Accessible.Button
    Accessible.name: Translator.t(locked ? "unlock" : "lock", Translator.revision)
    Accessible.onPressAction: button.toggled()

    IconGlyph {
        anchors.centerIn: parent
        icon: button.locked ? "ui-lock" : "ui-lock-open"
        size: button.size - 2
        color: button.locked ? Theme.text : button.color
    }

    MouseArea {
        id: area
        anchors.fill: parent
        anchors.margins: -3
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: function (mouse) {
            mouse.accepted = true
            button.toggled()
        }
    }
    SystemToolTip.shown: area.containsMouse
    SystemToolTip.text: Translator.t(locked ? "unlock" : "lock", Translator.revision)
}
