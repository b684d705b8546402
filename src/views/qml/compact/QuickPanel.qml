import QtQuick
import Quenza

// The quick panel: a 330 px column holding the greeting card above the panel with its
// two pages. It fades in and out (160 ms) while sliding 6 px from the button's side
// (200 ms); closed, it is hidden and takes no pointer input.
Item {
    id: quick

    required property FloatingButtonControl control
    required property DeckView deck
    // Says that the settings could not be saved; none in views that never save.
    property SaveFailureNotice notice: null
    property string modelName
    property bool pinnedTop: false
    property int comboCount: 0
    property int activeCount: 0
    // True while the panel is open in a shown window: only then does anything in it move.
    property bool live: false
    property bool reducedMotion: false
    property int surfaceOpacity: 100
    signal surfaceOpacityMoved(int percent)
    signal pinnedTopToggleRequested()

    readonly property bool open: control.panelOpen
    // The panel's surface color, mixed with transparency at the chosen opacity.
    readonly property color surfaceColor: Qt.rgba(Theme.surface.r, Theme.surface.g, Theme.surface.b,
                                                  Theme.surface.a * surfaceOpacity / 100)

    width: 330
    height: column.implicitHeight + 8
    opacity: open ? 1 : 0
    visible: open || opacity > 0
    enabled: open
    Behavior on opacity { enabled: !quick.reducedMotion; NumberAnimation { duration: 160; easing.type: Easing.OutCubic } }

    transform: Translate {
        y: quick.open ? 0 : (quick.control.up ? 6 : -6)
        Behavior on y { enabled: !quick.reducedMotion; NumberAnimation { duration: 200; easing.type: Easing.OutCubic } }
    }

    // Presses inside the panel stay here and do not close it.
    MouseArea {
        anchors.fill: parent
        acceptedButtons: Qt.LeftButton | Qt.RightButton
    }

    Column {
        id: column
        x: 4
        y: 4
        width: parent.width - 8
        spacing: 12

        GreetingCard {
            width: parent.width
            control: quick.control
            deck: quick.deck
            modelName: quick.modelName
            pinnedTop: quick.pinnedTop
            activeCount: quick.activeCount
            onPinnedTopToggleRequested: quick.pinnedTopToggleRequested()
            surfaceColor: quick.surfaceColor
            reducedMotion: quick.reducedMotion
        }

        CompactSaveNote {
            id: saveNote
            width: parent.width
            notice: quick.notice
            visible: quick.notice !== null && quick.notice.shown
            surfaceColor: quick.surfaceColor
        }

        PanelBody {
            width: parent.width
            deck: quick.deck
            comboCount: quick.comboCount
            live: quick.live
            reducedMotion: quick.reducedMotion
            surfaceColor: quick.surfaceColor
            surfaceOpacity: quick.surfaceOpacity
            // The note takes its room from the page, so the panel stays inside the window.
            pageHeight: Math.min(400, (quick.Window.window ? quick.Window.window.height : 620) - 290
                                          - (saveNote.visible ? saveNote.height + column.spacing : 0))
            onSurfaceOpacityMoved: function (percent) { quick.surfaceOpacityMoved(percent) }
        }
    }
}
