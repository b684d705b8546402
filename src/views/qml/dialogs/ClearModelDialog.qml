import QtQuick
import Quenza

// Confirms clearing the current model's settings; the deck then reloads.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null

    title: Translator.t("clearAll", Translator.revision)
    subtitle: Translator.t("clearAllSub", Translator.revision)
    onCloseRequested: dialogs.close()

    WarningBox {
        width: dialog.bodyWidth
        text: Translator.t("clearAllNote", Translator.revision)
    }

    foot: DialogFoot {
        dialogs: dialog.dialogs
        confirmName: "confirmClearButton"
        confirmKind: "danger"
        confirmText: Translator.t("confirmClear", Translator.revision)
        onConfirmed: dialog.dialogs.confirmClear()
    }
}
