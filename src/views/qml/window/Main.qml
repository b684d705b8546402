import QtQuick
import Quenza

// The main window "main": frameless and transparent from its first frame; the Host
// centres, shows and focuses it. It shows the full window's frame with the deck views,
// or the compact layout, as the layout switch says.
Window {
    id: root

    // Alerts, confirmations and links handed to the desktop (DesktopShell).
    required property QtObject shell
    // The deck views and the frame's own values and actions, made by the UI session.
    required property DeckView deck
    required property WindowFrameView frame
    required property LayoutSwitch layout
    // Says that the settings could not be saved.
    required property SaveFailureNotice notice
    // Says that the stored settings could not be read, and where the file was kept.
    required property DataFileKeptNotice keptFileNotice
    required property FloatingButtonControl floatingButton

    objectName: "main"
    title: "Quenza"
    width: 1440
    height: 880
    minimumWidth: 1190
    minimumHeight: 620
    // Set once: the layout switch changes the window type and the maximise hint later,
    // so always-on-top is switched on its own below instead of through a binding.
    flags: Qt.Window | Qt.FramelessWindowHint
    color: "transparent"
    visible: true

    // True once the full window's columns are built and shown (they follow the first frame).
    readonly property bool contentReady: full.columnsReady
    readonly property bool pinnedTop: root.frame.pinnedTop
    function applyPinnedTop() {
        root.flags = root.pinnedTop ? root.flags | Qt.WindowStaysOnTopHint : root.flags & ~Qt.WindowStaysOnTopHint
    }
    onPinnedTopChanged: root.applyPinnedTop()
    Component.onCompleted: {
        root.applyPinnedTop()
        // From here on only keepFullLayoutSize changes it.
        root.fullLayoutSize = Qt.size(width, height)
    }

    // The full layout keeps the last size it had in a full-sized window while the
    // window is smaller (the compact window, or the way back to full), so its lists
    // keep their lines and scroll positions instead of being squeezed and re-laid out.
    // A full-sized window is one the full layout shows, at least its minimum size (which
    // the Host shrinks to fit a small screen).
    property size fullLayoutSize: Qt.size(width, height)
    function keepFullLayoutSize() {
        if (!root.layout.compactShown && width >= minimumWidth && height >= minimumHeight)
            fullLayoutSize = Qt.size(width, height)
    }
    onWidthChanged: keepFullLayoutSize()
    onHeightChanged: keepFullLayoutSize()
    readonly property bool compactShown: root.layout.compactShown
    onCompactShownChanged: keepFullLayoutSize()

    LayoutStage {
        id: stage
        anchors.fill: parent
        switcher: root.layout
        // Out of a screen reader's reach while a dialog or menu is open over it, but for
        // the Menu button while the main menu is open (its press closes the menu) and for
        // the actions section's add menu while that is open.
        readonly property bool addMenuOpen: !stage.compactShown && full.addMenu !== null
        covered: modalFocus.open || addMenuOpen
        keptInReach: stage.compactShown ? null
                     : modalFocus.openKind === "mainMenu" ? full.menuButton
                     : modalFocus.open ? null : full.addMenu
        Accessible.role: Accessible.Pane
        Accessible.name: root.title

        DeckFullWindow {
            id: full
            objectName: "fullWindow"
            width: root.fullLayoutSize.width
            height: root.fullLayoutSize.height
            visible: !stage.compactShown
            deck: root.deck
            reducedMotion: root.layout.reducedMotion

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
            mainMenuOpen: root.deck.menus.mainMenuOpen

            // Minimise and Close both hide the window to the tray; the Host minimises or
            // quits instead where the desktop has no tray.
            onMinimizeRequested: root.frame.hideToTray()
            onCloseRequested: root.close()
            onMaximizeToggleRequested: root.visibility === Window.Maximized ? root.showNormal() : root.showMaximized()
            onPinnedTopToggleRequested: root.frame.togglePinnedTop()
            onThemeToggleRequested: root.frame.toggleTheme()
            onScanClicked: root.frame.toggleScan()
            onScanSettingsRequested: root.deck.menus.openDialog(DialogKind.Scan)
            onLoopClicked: root.frame.toggleLoop()
            onLoopSettingsRequested: root.deck.menus.openDialog(DialogKind.Loop)
            onCompactRequested: root.frame.setCompactOpen(true)
            onMainMenuRequested: anchor => root.deck.menus.mainMenuOpen ? root.deck.menus.closeMainMenu()
                                                                        : root.deck.menus.openMainMenu(anchor)
        }

        // Made afresh for each entry, so every entry starts from its initial state. Named by
        // its file, so its types load at the first entry: the full window's first frame
        // does not wait for the compact window's twenty files to be prepared.
        Loader {
            id: compact
            objectName: "compactLayout"
            anchors.fill: parent
            active: stage.compactShown
            Component.onCompleted: setSource("CompactLayout.qml", {
                control: root.floatingButton,
                deck: root.deck,
                notice: root.notice,
                reducedMotion: Qt.binding(() => root.layout.reducedMotion),
                modelName: Qt.binding(() => root.frame.modelName),
                pinnedTop: Qt.binding(() => root.frame.pinnedTop),
                comboCount: Qt.binding(() => root.frame.comboCount),
                overlayOpen: Qt.binding(() => root.deck.menus.mainMenuOpen || root.deck.menus.contextMenuOpen
                                              || root.deck.dialogs.isOpen)
            })
            Connections {
                target: compact.item
                ignoreUnknownSignals: true
                function onPinnedTopToggleRequested() { root.frame.togglePinnedTop() }
            }
        }
    }

    // The main menu and the context menus, over either layout.
    MenuLayer {
        id: menuLayer
        objectName: "menuLayer"
        anchors.fill: parent
        menus: root.deck.menus
        shell: root.shell
        mainMenuButton: stage.compactShown ? null : full.menuButton
        inset: stage.compactShown ? 0 : full.inset
    }

    // The dialogs, over either layout; over the full window they cover its surface.
    DialogLayer {
        id: dialogLayer
        objectName: "dialogLayer"
        anchors.fill: parent
        anchors.margins: stage.compactShown ? 0 : full.inset
        radius: stage.compactShown ? 0 : 26 * (full.inset > 0 ? 1 : 0)
        dialogs: root.deck.dialogs
        shell: root.shell
        reducedMotion: root.layout.reducedMotion
    }

    // Which dialog or menu is open: it holds the keyboard and, closed, gives the focus back.
    ModalFocus {
        id: modalFocus
        objectName: "modalFocus"
        menus: root.deck.menus
        dialogs: root.deck.dialogs
        dialogLayer: dialogLayer
        menuLayer: menuLayer
        behind: stage
    }

    // The banners are made only while they have something to say: most starts show
    // neither, and their texts need not be laid out for the first frame. Named by their
    // files, so their types load only when one first shows.
    Loader {
        id: saveFailureBanner
        objectName: "saveFailureBanner"
        active: root.notice.shown
        visible: active && !stage.compactShown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 28
        Component.onCompleted: setSource("SaveFailureBanner.qml", { notice: root.notice })
    }

    Loader {
        objectName: "dataFileKeptBanner"
        active: root.keptFileNotice.shown
        visible: active && !stage.compactShown
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: saveFailureBanner.visible ? saveFailureBanner.top : parent.bottom
        anchors.bottomMargin: saveFailureBanner.visible ? 10 : 28
        Component.onCompleted: setSource("DataFileKeptBanner.qml", { notice: root.keptFileNotice })
    }
}
