import QtQuick
import Quenza

// The 60 px floating button: the avatar (or a smile) on the accent disc, the active
// count on the corner facing the window's centre, a cross turning in while the panel
// is open and a softly pulsing glow while a closed button is hovered. The pointer goes
// to the FloatingButtonControl in screen coordinates, as the window moves under it.
Item {
    id: button

    required property FloatingButtonControl control
    required property ModelAvatarView avatar
    property int activeCount: 0
    // The settings could not be saved and the user has not seen the panel's note yet.
    property bool saveFailed: false
    property bool live: true
    property bool reducedMotion: false

    readonly property bool open: control.panelOpen
    readonly property bool hasPicture: avatar.modelLoaded && (avatar.hasPicture || avatar.modelIcon !== "")

    width: 60
    height: 60
    // A button that opens and closes the quick panel to a screen reader, checked while the
    // panel is open; its press does what a single click does.
    Accessible.role: Accessible.Button
    Accessible.name: Translator.t("quickPanelButton", Translator.revision)
    Accessible.checkable: true
    Accessible.checked: open
    Accessible.onPressAction: button.control.panelOpen = !button.control.panelOpen
    // Hidden while the window and the button swap corners, with no fade.
    opacity: control.buttonShown ? 1 : 0

    Rectangle {
        id: disc
        anchors.fill: parent
        radius: width / 2
        color: button.hasPicture && !button.open ? Theme.surface : Theme.accent
        border.width: 1
        border.color: Theme.accentEdge
        Behavior on color { ColorAnimation { duration: 160 } }

        CompactAvatar {
            id: picture
            objectName: "buttonAvatar"
            anchors.fill: parent
            avatar: button.avatar
            size: 60
            // On the accent disc the smile takes the accent's text color.
            placeholderColor: Theme.onAccent
            opacity: button.open ? 0 : 1
            rotation: button.open ? 90 : 0
            scale: button.open ? 0.6 : 1
            Behavior on opacity { enabled: !button.reducedMotion; NumberAnimation { duration: 200 } }
            Behavior on rotation { enabled: !button.reducedMotion; NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
            Behavior on scale { enabled: !button.reducedMotion; NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        }

        Icon {
            objectName: "buttonCross"
            anchors.centerIn: parent
            name: "ui-x"
            size: 22
            color: Theme.onAccent
            opacity: button.open ? 1 : 0
            visible: opacity > 0
            rotation: button.open ? 0 : -90
            Behavior on opacity { enabled: !button.reducedMotion; NumberAnimation { duration: 200 } }
            Behavior on rotation { enabled: !button.reducedMotion; NumberAnimation { duration: 240; easing.type: Easing.OutCubic } }
        }

        // The pulsing glow over a hovered, closed button.
        Rectangle {
            id: glow
            objectName: "hoverGlow"
            anchors.fill: parent
            radius: width / 2
            color: "white"
            readonly property bool pulsing: pointer.containsMouse && !button.open && button.live
            visible: pulsing
            opacity: 0
            SequentialAnimation on opacity {
                running: glow.pulsing && !button.reducedMotion && glow.WindowPresence.seen
                loops: Animation.Infinite
                NumberAnimation { from: 0.08; to: 0.26; duration: 900; easing.type: Easing.InOutSine }
                NumberAnimation { from: 0.26; to: 0.08; duration: 900; easing.type: Easing.InOutSine }
                onRunningChanged: if (!running) glow.opacity = glow.pulsing ? 0.16 : 0
            }
        }
    }

    // The count on the corner that faces the window's centre.
    Rectangle {
        objectName: "countBadge"
        visible: !button.open && button.activeCount > 0
        height: 18
        width: Math.max(18, badgeText.implicitWidth + 8)
        radius: 9
        color: Theme.invert
        border.width: 1.5
        border.color: Theme.bg
        x: button.control.left ? -2 : button.width - width + 2
        y: button.control.up ? -2 : button.height - height + 2
        Text {
            id: badgeText
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: button.activeCount
            color: Theme.onInvert
            font.family: Theme.monoFamily
            font.pointSize: 10.5 * 0.75 // 10.5 px
            font.bold: true
        }
    }

    // The save-failure mark on the corner away from the count, so the user opens the
    // panel and reads the note there.
    Rectangle {
        objectName: "saveFailedMark"
        visible: !button.open && button.saveFailed
        width: 18
        height: 18
        radius: 9
        color: Theme.danger
        border.width: 1.5
        border.color: Theme.bg
        x: button.control.left ? button.width - width + 2 : -2
        y: button.control.up ? -2 : button.height - height + 2
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: "!"
            color: "white"
            font.family: Theme.monoFamily
            font.pointSize: 10.5 * 0.75 // 10.5 px
            font.bold: true
        }
    }

    MouseArea {
        id: pointer
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onContainsMouseChanged: button.control.setHovered(containsMouse)
        onPressed: function (mouse) { button.control.press(mapToGlobal(mouse.x, mouse.y)) }
        onPositionChanged: function (mouse) {
            if (pressed)
                button.control.move(mapToGlobal(mouse.x, mouse.y))
        }
        onReleased: button.control.release()
        onCanceled: button.control.release()
    }

    // The hint: centred on the button, above it when the button sits at the bottom,
    // kept 8 px inside the window; its arrow still points at the button's centre.
    TooltipBubble {
        id: hint
        objectName: "floatingButtonHint"
        above: button.control.up
        anchors.topMargin: 8
        anchors.bottomMargin: 8
        text: Translator.compactHint
        shown: button.control.hintShown
        keepInWindow: true
    }
}
