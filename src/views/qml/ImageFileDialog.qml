import QtQuick
import QtQuick.Dialogs

// The system's file dialog for pictures.
FileDialog {
    signal chosen(url file)
    nameFilters: ["Images (*.png *.jpg *.jpeg *.gif *.webp *.bmp)"]
    // Clearing the choice lets the same file be chosen again.
    onAccepted: {
        chosen(selectedFile)
        selectedFile = ""
    }
}
