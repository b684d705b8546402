import QtQuick
import Quenza

// The foot of a dialog that asks before it acts: Cancel, which closes the dialog, and
// the button that does what the dialog is for (an accent pill, or a danger one where it
// destroys something), whose click is `confirmed`.
Row {
    id: foot

    required property DeckDialogs dialogs
    required property string confirmText
    property string confirmKind: "accent"
    property string cancelText: Translator.t("cancel", Translator.revision)
    // The buttons' object names, which the tests find them by.
    property alias confirmName: confirm.objectName
    property alias cancelName: cancel.objectName
    signal confirmed()

    spacing: 10

    PillButton {
        id: cancel
        kind: "ghost"
        text: foot.cancelText
        onClicked: foot.dialogs.close()
    }
    PillButton {
        id: confirm
        kind: foot.confirmKind
        text: foot.confirmText
        onClicked: foot.confirmed()
    }
}
