import QtQuick
import QtQuick.Dialogs

// The system's file dialog for the avatar picture. Loaded on first use only, so the
// dialog module stays out of the program's start.
FileDialog {
    signal chosen(url file)
    nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"]
    // Clearing the choice lets the same file be chosen again.
    onAccepted: {
        chosen(selectedFile)
        selectedFile = ""
    }
}
