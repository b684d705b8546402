import QtQuick
import Quenza

// The continuous loop editor: the model's loop steps with their summary. "Reset all"
// empties the edited list only; "Save cycle" stores it, and a running loop restarts
// with the new steps.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    readonly property LoopDraft draft: dialogs.loop

    size: "large"
    title: Translator.t("permaTitle", Translator.revision)
    subtitle: Translator.t("permaSub", Translator.revision)
    onCloseRequested: dialogs.close()

    StepEditor {
        width: dialog.bodyWidth
        steps: dialog.draft.steps
        scroller: dialog.bodyScroller
        showSummary: true
    }

    footLeft: PillButton {
        objectName: "resetStepsButton"
        visible: dialog.draft.steps.count > 0
        kind: "ghostDanger"
        text: Translator.t("resetSteps", Translator.revision)
        onClicked: dialog.draft.steps.clear()
    }
    foot: PillButton {
        objectName: "saveLoopButton"
        kind: "accent"
        text: Translator.t("saveSched", Translator.revision)
        onClicked: {
            dialog.draft.save(Translator.t("permaTitle", Translator.revision))
            dialog.dialogs.close()
        }
    }
}
