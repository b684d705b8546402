import QtQuick
import Quenza

// A system dialog (the color dialog of QtQuick.Dialogs, in the file named by `file`),
// made the first time it opens, so the dialog module stays out of the start.
// open() returns false, logs why, and opens nothing when it cannot be made.
Loader {
    id: loader
    property string file
    active: false

    // Makes the dialog without opening it; false when it cannot be made.
    function load() {
        if (!SystemDialogSupport.available())
            return false
        if (!active) {
            source = Qt.resolvedUrl(file)
            active = true
        }
        if (status !== Loader.Ready || !item) {
            SystemDialogSupport.reportFailure(file, "the system dialog's view did not load")
            active = false
            return false
        }
        return true
    }
    function open() {
        if (!load())
            return false
        item.open()
        return true
    }
}
