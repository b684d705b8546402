import QtQuick
import Quenza

// The picture upload of the icon grids: the desktop's file dialog for pictures, the
// picture read into an icon reference, or the "Image failed to load" message.
Item {
    id: picker
    required property DeckDialogs dialogs
    property QtObject shell: null
    signal uploaded(string reference)
    // Takes no room in the dialog's body.
    visible: false

    function open() { files.open() }

    DesktopFileDialog {
        id: files
        objectName: "uploadFileDialog"
        purpose: DesktopFileDialog.Picture
        onChosen: file => {
            const reference = picker.dialogs.uploadIcon(file)
            if (reference !== "")
                picker.uploaded(reference)
            else if (picker.shell)
                picker.shell.alert(Translator.t("uploadFailed", Translator.revision))
        }
    }
}
