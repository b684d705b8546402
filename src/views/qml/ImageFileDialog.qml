import QtQuick
import QtQuick.Dialogs

// The system's file dialog for pictures. Every acceptance is a choice, the same file
// again included, so the choice is never cleared: an empty selectedFile is refused
// (and logged) by the dialog, as is any file that does not exist.
FileDialog {
    signal chosen(url file)
    nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"]
    onAccepted: chosen(selectedFile)
}
