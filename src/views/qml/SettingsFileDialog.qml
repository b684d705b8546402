import QtQuick
import QtQuick.Dialogs

// The system's save or open dialog for a settings file: one filter, JSON. Saving
// suggests `suggestedFile` and adds ".json" to a name typed without it.
FileDialog {
    id: dialog
    property url suggestedFile
    signal chosen(url file)
    nameFilters: ["JSON (*.json)"]
    defaultSuffix: "json"
    onAccepted: chosen(selectedFile)
    function openFor(saving) {
        fileMode = saving ? FileDialog.SaveFile : FileDialog.OpenFile
        if (saving)
            selectedFile = suggestedFile
        open()
    }
}
