import QtQuick
import Quenza

// The cycle editor (new and existing cycles): name, play count and steps. It edits the
// deck's cycle draft, which reaches the store only through "Save cycle".
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    readonly property CycleDraft draft: dialogs.cycle

    size: "large"
    title: Translator.t(draft.isNew ? "newSched" : "editSched", Translator.revision)
    subtitle: Translator.t("schedSub", Translator.revision)
    onCloseRequested: dialogs.close()
    Component.onCompleted: {
        if (draft.isNew && draft.name.length === 0)
            draft.name = Translator.t("newSchedName", Translator.revision)
    }

    Row {
        width: dialog.bodyWidth
        spacing: 12
        Column {
            width: parent.width - countColumn.width - parent.spacing
            spacing: 14
            FieldLabel { text: Translator.t("nameLabel", Translator.revision) }
            TextBox {
                objectName: "cycleName"
                accessibleName: Translator.t("nameLabel", Translator.revision)
                width: parent.width
                height: 38
                radius: 10
                color: Theme.surface2
                font.family: Theme.bodyFamily
                font.pixelSize: 14
                text: dialog.draft.name
                onTextEdited: dialog.draft.name = text
            }
        }
        Column {
            id: countColumn
            width: 170
            spacing: 14
            FieldLabel { text: Translator.t("playCount", Translator.revision) }
            NumberField {
                objectName: "playCount"
                accessibleName: Translator.t("playCount", Translator.revision)
                width: parent.width
                from: 1
                to: 999
                step: 1
                value: dialog.draft.playCount
                onEdited: value => dialog.draft.playCount = value
            }
        }
    }

    StepEditor {
        width: dialog.bodyWidth
        steps: dialog.draft.steps
        scroller: dialog.bodyScroller
    }

    foot: PillButton {
        objectName: "saveCycleButton"
        kind: "accent"
        text: Translator.t("saveSched", Translator.revision)
        onClicked: {
            dialog.draft.save(Translator.t("newSchedName", Translator.revision))
            dialog.dialogs.close()
        }
    }
}
