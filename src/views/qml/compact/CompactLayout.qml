import QtQuick
import Quenza

// The compact window: a transparent 420 × 620 window showing only the floating button
// and, when it is open, the quick panel (greeting card above the panel) unfolding from
// the button's corner towards the window's centre.
Item {
    id: compact

    required property FloatingButtonControl control
    required property DeckView deck
    // Says that the settings could not be saved: a note in the panel, a mark on the closed button.
    property SaveFailureNotice notice: null
    // The first word of it is greeted; empty when no model is loaded.
    property string modelName
    property bool pinnedTop: false
    property int comboCount: 0
    property bool reducedMotion: false
    // A menu or a dialog is open over the window.
    property bool overlayOpen: false
    signal pinnedTopToggleRequested()

    readonly property int activeCount: deck.activeCount
    // Background opacity of the panel and the greeting card, whole percent 25–100.
    property int surfaceOpacity: 100
    // Nothing moves while nobody can see it: the window hidden, or the panel closed.
    readonly property bool windowShown: Window.visibility !== Window.Hidden && Window.visibility !== Window.Minimized
    readonly property bool panelLive: control.panelOpen && windowShown

    // Losing the focus closes the panel.
    readonly property bool windowActive: Window.active
    onWindowActiveChanged: if (!windowActive) control.closePanel()

    // A press anywhere outside the panel and the button closes the panel.
    MouseArea {
        objectName: "outsidePanel"
        anchors.fill: parent
        enabled: compact.control.panelOpen
        acceptedButtons: Qt.LeftButton | Qt.RightButton
        onPressed: compact.control.closePanel()
    }

    QuickPanel {
        id: panel
        objectName: "quickPanel"
        control: compact.control
        deck: compact.deck
        notice: compact.notice
        modelName: compact.modelName
        pinnedTop: compact.pinnedTop
        comboCount: compact.comboCount
        activeCount: compact.activeCount
        live: compact.panelLive
        reducedMotion: compact.reducedMotion
        surfaceOpacity: compact.surfaceOpacity
        onSurfaceOpacityMoved: function (percent) { compact.surfaceOpacity = percent }
        onPinnedTopToggleRequested: compact.pinnedTopToggleRequested()
        // The near edge 80 px from the window's edge on the button's side, 10 px from the side edge.
        x: compact.control.left ? compact.width - 10 - width : 10
        y: compact.control.up ? compact.height - 80 - height : 80
    }

    // What is drawn besides the button, so that only the drawn parts take the pointer.
    Binding { target: compact.control; property: "panelShown"; value: panel.visible }
    Binding { target: compact.control; property: "panelSize"; value: Qt.size(panel.width, panel.height) }
    Binding { target: compact.control; property: "overlayOpen"; value: compact.overlayOpen }

    FloatingButton {
        id: button
        objectName: "floatingButton"
        control: compact.control
        avatar: compact.deck.avatar
        activeCount: compact.activeCount
        saveFailed: compact.notice !== null && compact.notice.shown
        live: compact.windowShown
        reducedMotion: compact.reducedMotion
        x: compact.control.left ? compact.width - 10 - width : 10
        y: compact.control.up ? compact.height - 10 - height : 10
    }
}
