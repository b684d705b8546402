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

    foot: [
        PillButton {
            kind: "ghost"
            text: Translator.t("cancel", Translator.revision)
            onClicked: dialog.dialogs.close()
        },
        PillButton {
            objectName: "confirmClearButton"
            kind: "danger"
            text: Translator.t("confirmClear", Translator.revision)
            onClicked: dialog.dialogs.confirmClear()
        }
    ]
}
