import QtQuick
import Quenza

// The cooldown and auto-revert dialogs: one seconds field (0-300, step 0.5) and a
// spread foot whose left button clears all three rules of the hotkey.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null

    readonly property bool autoRevert: dialogs.kind === DialogKind.AutoRevert
    title: Translator.t(autoRevert ? "autoRevertTitle" : "cooldownTitle", Translator.revision)
    subtitle: Translator.t(autoRevert ? "autoRevertSub" : "cooldownSub", Translator.revision)
    onCloseRequested: dialogs.close()

    FieldLabel { text: Translator.t("secondsLabel", Translator.revision) }
    NumberField {
        id: seconds
        objectName: "secondsField"
        accessibleName: Translator.t("secondsLabel", Translator.revision)
        width: dialog.bodyWidth
        from: 0
        to: 300
        step: 0.5
        value: Number(dialog.dialogs.request[dialog.autoRevert ? "autorevert" : "cooldown"] || 0)
    }

    footLeft: PillButton {
        objectName: "clearRulesButton"
        kind: "ghostDanger"
        text: Translator.t("resetRules", Translator.revision)
        onClicked: dialog.dialogs.clearRules()
    }
    foot: DialogFoot {
        dialogs: dialog.dialogs
        cancelName: "cancelButton"
        confirmName: "saveButton"
        confirmText: Translator.t("save", Translator.revision)
        onConfirmed: dialog.dialogs.saveSeconds(seconds.value)
    }
}
