import QtQuick
import Quenza

// The control API: the switch, the port, the token (masked, with Copy and
// Regenerate), the address tools use and the server's state. The switch and the token
// act at once; a new port takes effect with Save.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    readonly property ControlApiPanel api: dialogs.controlApi
    property bool copied: false

    title: Translator.t("controlApiTitle", Translator.revision)
    subtitle: Translator.t("controlApiSub", Translator.revision)
    onCloseRequested: dialogs.close()

    SwitchRow {
        objectName: "controlApiSwitch"
        width: dialog.bodyWidth
        text: Translator.t("controlApiSwitch", Translator.revision)
        checked: dialog.api.enabled
        onToggled: on => dialog.api.setEnabled(on)
    }

    FieldLabel { text: Translator.t("controlApiPort", Translator.revision) }
    NumberField {
        id: portField
        objectName: "controlApiPort"
        accessibleName: Translator.t("controlApiPort", Translator.revision)
        width: dialog.bodyWidth
        from: dialog.api.lowestPort
        to: dialog.api.highestPort
        step: 1
        value: dialog.api.port
    }

    FieldLabel { text: Translator.t("controlApiToken", Translator.revision) }
    Row {
        width: dialog.bodyWidth
        spacing: 8
        Text {
            objectName: "controlApiToken"
            // Read with its label, as masked as it is shown.
            Accessible.role: Accessible.StaticText
            Accessible.name: Translator.t("controlApiToken", Translator.revision) + " " + text
            width: parent.width - copyButton.width - regenerateButton.width - 2 * parent.spacing
            height: copyButton.height
            verticalAlignment: Text.AlignVCenter
            textFormat: Text.PlainText
            elide: Text.ElideLeft
            text: dialog.api.maskedToken !== "" ? dialog.api.maskedToken
                                                 : Translator.t("controlApiNoToken", Translator.revision)
            color: dialog.api.maskedToken !== "" ? Theme.text : Theme.textFaint
            font.family: Theme.monoFamily
            font.pointSize: 13 * 0.75 // 13 px
        }
        PillButton {
            id: copyButton
            objectName: "controlApiCopy"
            kind: "ghost"
            enabled: dialog.api.maskedToken !== ""
            opacity: enabled ? 1 : 0.45
            text: Translator.t(dialog.copied ? "controlApiCopied" : "controlApiCopy", Translator.revision)
            onClicked: { dialog.api.copyToken(); dialog.copied = true }
        }
        PillButton {
            id: regenerateButton
            objectName: "controlApiRegenerate"
            kind: "ghost"
            enabled: dialog.api.maskedToken !== ""
            opacity: enabled ? 1 : 0.45
            text: Translator.t("controlApiRegenerate", Translator.revision)
            onClicked: { dialog.api.regenerateToken(); dialog.copied = false }
        }
    }

    FieldLabel { text: Translator.t("controlApiAddress", Translator.revision) }
    Text {
        objectName: "controlApiAddress"
        Accessible.role: Accessible.StaticText
        Accessible.name: Translator.t("controlApiAddress", Translator.revision) + " " + text
        width: dialog.bodyWidth
        textFormat: Text.PlainText
        text: dialog.api.address
        color: Theme.text
        font.family: Theme.monoFamily
        font.pointSize: 13 * 0.75 // 13 px
    }

    FieldLabel { text: Translator.t("controlApiServer", Translator.revision) }
    Text {
        objectName: "controlApiState"
        Accessible.role: Accessible.StaticText
        Accessible.name: Translator.t("controlApiServer", Translator.revision) + " " + text
        width: dialog.bodyWidth
        textFormat: Text.PlainText
        wrapMode: Text.Wrap
        // The system's reason comes as the system words it.
        text: dialog.api.state === "listening" ? Translator.t("controlApiListening", Translator.revision)
            : dialog.api.state === "portInUse" ? Translator.t("controlApiPortInUse", Translator.revision)
                                                 + (dialog.api.failure !== "" ? " — " + dialog.api.failure : "")
            : Translator.t("controlApiOff", Translator.revision)
        color: dialog.api.state === "portInUse" ? Theme.dangerInk
             : dialog.api.state === "listening" ? Theme.accentInk : Theme.textDim
        font.family: Theme.bodyFamily
        font.pointSize: 13 * 0.75 // 13 px
    }

    WarningBox {
        width: dialog.bodyWidth
        text: Translator.t("controlApiNote", Translator.revision)
    }

    foot: DialogFoot {
        dialogs: dialog.dialogs
        cancelText: Translator.t("close", Translator.revision)
        confirmName: "controlApiSave"
        confirmText: Translator.t("save", Translator.revision)
        onConfirmed: { dialog.api.setPort(Math.round(portField.value)); dialog.dialogs.close() }
    }
}
