import QtQuick
import Quenza

// The icon editor of a hotkey or a cycle: a preview of the choice beside the target's
// name, then every picker icon and the upload cell. "Apply" sets the icon.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    property string choice: String(dialogs.request.icon || "") || "bolt"

    size: "wide"
    title: Translator.t("editIcon", Translator.revision)
    onCloseRequested: dialogs.close()

    Row {
        spacing: 14
        Rectangle {
            width: 54
            height: 54
            radius: 14
            color: Theme.accentSoft
            border.width: 1
            border.color: Theme.accentEdge
            IconGlyph {
                objectName: "iconPreview"
                anchors.centerIn: parent
                icon: dialog.choice
                size: 30
                color: Theme.accentDeep
            }
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            width: dialog.bodyWidth - 54 - 14
            text: String(dialog.dialogs.request.name || "")
            elide: Text.ElideRight
            color: Theme.text
            font.family: Theme.headingFamily
            font.pixelSize: 18
            font.weight: Font.Bold
        }
    }
    IconGrid {
        objectName: "iconGrid"
        width: dialog.bodyWidth
        dialogs: dialog.dialogs
        chosen: dialog.choice
        iconSize: 22
        onPicked: icon => dialog.choice = icon
        onUploadRequested: upload.open()
    }
    IconUploadPicker {
        id: upload
        dialogs: dialog.dialogs
        shell: dialog.shell
        onUploaded: reference => dialog.choice = reference
    }

    foot: DialogFoot {
        dialogs: dialog.dialogs
        confirmName: "applyButton"
        confirmText: Translator.t("apply", Translator.revision)
        onConfirmed: dialog.dialogs.applyIcon(dialog.choice)
    }
}
