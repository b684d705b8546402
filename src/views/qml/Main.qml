import QtQuick
import QtQuick.Window

// The main window "main": frameless and transparent from its first frame; the Host
// centres, shows and focuses it. The root view of the deck is placed inside.
Window {
    id: root

    // Alerts, confirmations and links handed to the desktop (DesktopShell).
    required property QtObject shell

    objectName: "main"
    title: "Quenza"
    width: 1440
    height: 880
    minimumWidth: 1190
    minimumHeight: 620
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    visible: true
}
