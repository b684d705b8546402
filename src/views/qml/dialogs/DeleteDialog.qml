import QtQuick
import Quenza

// Confirms deleting a combo or a cycle, naming the first word of its name.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null

    title: Translator.t("confirmDelete", Translator.revision)
    subtitle: Translator.t("cannotUndo", Translator.revision)
    onCloseRequested: dialogs.close()

    WarningBox {
        objectName: "deleteQuestion"
        width: dialog.bodyWidth
        text: Translator.t("deleteAskPre", Translator.revision)
              + FormRules.firstWord(String(dialog.dialogs.request.name || ""))
              + Translator.t("deleteAskPost", Translator.revision)
    }

    foot: [
        PillButton {
            kind: "ghost"
            text: Translator.t("cancel", Translator.revision)
            onClicked: dialog.dialogs.close()
        },
        PillButton {
            objectName: "deleteButton"
            kind: "danger"
            text: Translator.t("deleteLabel", Translator.revision)
            onClicked: dialog.dialogs.confirmDelete()
        }
    ]
}
