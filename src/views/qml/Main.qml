import QtQuick
import QtQuick.Window
import Quenza

// The main window "main": frameless and transparent from its first frame; the Host
// centres, shows and focuses it. The full window's frame and deck views fill it.
Window {
    id: root

    // Alerts, confirmations and links handed to the desktop (DesktopShell).
    required property QtObject shell
    // The deck views and the frame's own values and actions, made by the UI session.
    required property DeckView deck
    required property WindowFrameView frame

    objectName: "main"
    title: "Quenza"
    width: 1440
    height: 880
    minimumWidth: 1190
    minimumHeight: 620
    flags: Qt.Window | Qt.FramelessWindowHint | (root.frame.pinnedTop ? Qt.WindowStaysOnTopHint : 0)
    color: "transparent"
    visible: true

    DeckFullWindow {
        id: full
        objectName: "fullWindow"
        anchors.fill: parent
        deck: root.deck

        maximized: root.visibility === Window.Maximized
        modelName: root.frame.modelName
        connectedCount: root.frame.connectedCount
        instanceCount: root.frame.instanceCount
        activeHotkeys: root.frame.activeHotkeys
        activeCombos: root.frame.activeCombos
        comboCount: root.frame.comboCount
        pinnedTop: root.frame.pinnedTop
        scanning: root.frame.scanning
        loopRunning: root.frame.loopRunning

        // Minimise and Close both hide the window to the tray; the Host minimises or
        // quits instead where the desktop has no tray.
        onMinimizeRequested: root.frame.hideToTray()
        onCloseRequested: root.close()
        onMaximizeToggleRequested: root.visibility === Window.Maximized ? root.showNormal() : root.showMaximized()
        onPinnedTopToggleRequested: root.frame.togglePinnedTop()
        onThemeToggleRequested: root.frame.toggleTheme()
        onScanClicked: root.frame.toggleScan()
        onLoopClicked: root.frame.toggleLoop()
    }
}
