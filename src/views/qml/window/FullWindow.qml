import QtQuick
import Quenza

// The full window's frame: the inset, rounded surface with title bar, top
// bar, side rail, three columns (264 px / rest / 276 px) and the resize
// zones. Everything it shows comes in through plain properties and
// everything the user does goes out through signals, so the deck can be
// wired in from outside.
Item {
    id: root

    property bool maximized: false
    property string modelName
    property int connectedCount
    property int instanceCount
    property int activeHotkeys
    property int activeCombos
    property int comboCount
    property bool pinnedTop: false
    property bool scanning: false
    property bool loopRunning: false
    // The main menu is open: the Menu button keeps its tooltip away from it.
    property bool mainMenuOpen: false
    property alias searchText: topBar.searchText
    // The Menu button, which opens and closes the main menu.
    readonly property Item menuButton: topBar.menuButton
    // The model avatar disc (187 px); a smile placeholder stands in until one is given.
    property Component avatar: placeholderAvatar
    // The column contents (from the deck views): items placed here fill their column.
    property alias leftColumn: leftColumn.data
    property alias middleColumn: middleColumn.data
    property alias rightColumn: rightColumn.data

    signal minimizeRequested()
    signal maximizeToggleRequested()
    signal closeRequested()
    signal searchEdited(string text)
    signal compactRequested()
    signal pinnedTopToggleRequested()
    signal themeToggleRequested()
    // anchor: {top, right} or {bottom, right} in this item's pixels.
    signal mainMenuRequested(var anchor)
    signal scanClicked()
    signal scanSettingsRequested()
    signal loopClicked()
    signal loopSettingsRequested()

    // Where the main menu opens for a button rectangle in a viewport: below the
    // button when it sits in the upper 55 %, else above it; right-aligned to it.
    function mainMenuAnchor(rect, viewportWidth, viewportHeight) {
        const right = Math.max(8, viewportWidth - (rect.x + rect.width));
        if (rect.y + rect.height < 0.55 * viewportHeight)
            return { top: rect.y + rect.height + 6, right: right };
        return { bottom: viewportHeight - rect.y + 6, right: right };
    }

    // qmllint disable unqualified
    Component {
        id: placeholderAvatar
        Rectangle {
            radius: width / 2
            color: Theme.accentSoft
            border.width: 1
            border.color: Theme.hair
            Icon {
                anchors.centerIn: parent
                anchors.verticalCenterOffset: 20
                anchors.horizontalCenterOffset: 12
                size: 92
                name: "ui-smile"
                color: Theme.accent
            }
        }
    }
    // qmllint enable unqualified

    property real inset: maximized ? 0 : 16
    Behavior on inset { NumberAnimation { duration: 150 } }

    WindowSurface {
        id: surface
        anchors.fill: parent
        anchors.margins: root.inset
        plain: root.maximized
    }

    Item {
        id: frame
        anchors.fill: surface
        clip: true

        // The avatar breaks out over the window's corner; this keeps it inside
        // the rounded surface (the software renderer clips it square).
        Item {
            id: cornerClip
            width: 260
            height: 200
            z: 7
            layer.enabled: !root.maximized && GraphicsInfo.api !== GraphicsInfo.Software
            // qmllint disable unqualified
            layer.effect: RoundedClip {
                area: Qt.rect(0, 0, frame.width, frame.height)
                radius: surface.radius
            }
            // qmllint enable unqualified
            // The disc's box starts 70 px above and 45 px left of the top bar's corner.
            Loader {
                id: avatarSlot
                objectName: "avatarSlot"
                x: topBar.x - 45
                y: topBar.y - 70
                width: 187
                height: 187
                sourceComponent: root.avatar
                // The avatar's hover controls (its zoom slider) stay on the surface and clear of
                // the 6 px resize strip along its left edge, with room to spare.
                readonly property real controlsLeft: 14 - x
                onLoaded: if (item.controlsLeft !== undefined) item.controlsLeft = Qt.binding(() => avatarSlot.controlsLeft)
            }
        }

        TitleBar {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            onMinimizeClicked: root.minimizeRequested()
            onMaximizeClicked: root.maximizeToggleRequested()
            onCloseClicked: root.closeRequested()
        }

        TopBar {
            id: topBar
            objectName: "topBar"
            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            z: 6
            modelName: root.modelName
            connectedCount: root.connectedCount
            instanceCount: root.instanceCount
            activeHotkeys: root.activeHotkeys
            activeCombos: root.activeCombos
            comboCount: root.comboCount
            pinnedTop: root.pinnedTop
            mainMenuOpen: root.mainMenuOpen
            onSearchEdited: text => root.searchEdited(text)
            onCompactClicked: root.compactRequested()
            onPinClicked: root.pinnedTopToggleRequested()
            onThemeClicked: root.themeToggleRequested()
            onMenuClicked: button => {
                const rect = button.mapToItem(root, 0, 0, button.width, button.height);
                root.mainMenuRequested(root.mainMenuAnchor(rect, root.width, root.height));
            }
        }

        Item {
            id: body
            anchors.top: topBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            SideRail {
                id: rail
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                scanning: root.scanning
                loopRunning: root.loopRunning
                onScanClicked: root.scanClicked()
                onScanSettingsClicked: root.scanSettingsRequested()
                onLoopClicked: root.loopClicked()
                onLoopSettingsClicked: root.loopSettingsRequested()
            }

            Item {
                id: mainArea
                anchors.left: rail.right
                anchors.right: parent.right
                anchors.top: parent.top
                anchors.bottom: parent.bottom
                anchors.topMargin: 14
                anchors.leftMargin: 16
                anchors.rightMargin: 16
                anchors.bottomMargin: 16

                Item {
                    id: leftColumn
                    objectName: "leftColumn"
                    width: 264
                    height: parent.height
                }
                Item {
                    id: middleColumn
                    objectName: "middleColumn"
                    x: 264 + 18
                    width: parent.width - 264 - 276 - 2 * 18
                    height: parent.height
                }
                Item {
                    id: rightColumn
                    objectName: "rightColumn"
                    x: parent.width - 276
                    width: 276
                    height: parent.height
                }
            }
        }
    }

    // Invisible, so they are made between frames after the first.
    Loader {
        anchors.fill: surface
        z: 100
        asynchronous: true
        sourceComponent: ResizeZones {}
    }
}
