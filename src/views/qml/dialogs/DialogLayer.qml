import QtQuick
import Quenza

// The layer over both window layouts that shows the open dialog (DeckDialogs.kind):
// a backdrop that fades in over 180 ms and takes every press, so dialogs close only
// through their own buttons, and the dialog's view, loaded the first time it opens.
// Each dialog file's root is a DialogFrame with the required properties `dialogs`
// (DeckDialogs) and `shell` (alerts); it reads what it edits from dialogs.request.
// A dialog whose view cannot be made is logged and closed, and the window goes on.
// The open dialog holds the keyboard (ModalFocus hands it over and takes it back).
ModalScope {
    id: dialogLayer

    required property DeckDialogs dialogs
    property QtObject shell: null
    // The corners of the window surface the layer covers.
    property real radius: 0
    // With the system's reduced motion, dialogs and the backdrop appear at once.
    property bool reducedMotion: false

    readonly property bool open: dialogs.isOpen

    visible: open || backdrop.opacity > 0

    Rectangle {
        id: backdrop
        objectName: "dialogBackdrop"
        anchors.fill: parent
        radius: dialogLayer.radius
        color: Theme.dark ? Qt.rgba(0, 0, 0, 0.5) : Qt.rgba(0.05, 0.05, 0.05, 0.28)
        opacity: dialogLayer.open ? 1 : 0
        Behavior on opacity { enabled: !dialogLayer.reducedMotion; NumberAnimation { duration: 180 } }
        MouseArea {
            anchors.fill: parent
            acceptedButtons: Qt.AllButtons
            hoverEnabled: true
            onWheel: wheel => wheel.accepted = true
        }
    }

    Loader {
        id: view
        objectName: "dialogLoader"
        // Sized by the frame it holds (a loader with a size of its own would stretch it).
        anchors.centerIn: parent
        onStatusChanged: {
            if (status === Loader.Error)
                dialogLayer.dialogs.reportLoadFailure(String(source), "the dialog's view did not load")
        }
    }

    function show() {
        view.source = ""
        if (!dialogLayer.open)
            return
        // The view, beside this file.
        const file = dialogLayer.dialogs.viewFile
        if (file === "") {
            dialogLayer.dialogs.reportLoadFailure(String(dialogLayer.dialogs.kind), "no view for this dialog kind")
            return
        }
        view.setSource(Qt.resolvedUrl(file), { dialogs: dialogLayer.dialogs, shell: dialogLayer.shell,
                                              room: dialogLayer })
        if (view.item)
            view.item.takeFocus()
    }
    Connections {
        target: dialogLayer.dialogs
        function onRequestChanged() { dialogLayer.show() }
    }
    Component.onCompleted: show()
}
