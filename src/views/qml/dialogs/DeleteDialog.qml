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

    foot: DialogFoot {
        dialogs: dialog.dialogs
        confirmName: "deleteButton"
        confirmKind: "danger"
        confirmText: Translator.t("deleteLabel", Translator.revision)
        onConfirmed: dialog.dialogs.confirmDelete()
    }
}
