pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The conditions editor: one row per condition (its target, the state it asks for and
// a remove button) on a local copy; "Save" stores the rows as the hotkey's conditions.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    // The local copy: {hotkeyId, kind, state}.
    property var rows: (dialogs.request.conditions || []).slice()
    readonly property var targets: dialogs.conditionTargets()

    title: Translator.t("conditions", Translator.revision)
    subtitle: Translator.t("conditionsSub", Translator.revision)
    onCloseRequested: dialogs.close()

    function changed(index, fields) {
        const next = rows.slice()
        next[index] = Object.assign({}, next[index], fields)
        rows = next
    }

    Text {
        objectName: "noRules"
        textFormat: Text.PlainText
        visible: dialog.rows.length === 0
        width: dialog.bodyWidth
        text: Translator.t("noRules", Translator.revision)
        color: Theme.textFaint
        font.family: Theme.bodyFamily
        font.pixelSize: 13
        wrapMode: Text.Wrap
    }
    Repeater {
        model: dialog.rows
        delegate: Item {
            id: condition
            required property var modelData
            required property int index
            objectName: "conditionRow"
            width: dialog.bodyWidth
            height: 38
            SelectBox {
                objectName: "conditionTarget"
                anchors.left: parent.left
                anchors.right: stateBox.left
                anchors.rightMargin: 8
                options: dialog.targets
                groupNames: ({ hotkey: Translator.t("secHotkeys", Translator.revision),
                               combo: Translator.t("secCombos", Translator.revision) })
                current: condition.modelData.hotkeyId
                onChosen: option => dialog.changed(condition.index, { hotkeyId: option.id, kind: option.group })
            }
            SelectBox {
                id: stateBox
                objectName: "conditionState"
                anchors.right: removeButton.left
                anchors.rightMargin: 8
                width: 110
                options: [{ id: "on", name: Translator.t("stateOn", Translator.revision) },
                          { id: "off", name: Translator.t("stateOff", Translator.revision) }]
                current: condition.modelData.state
                onChosen: option => dialog.changed(condition.index, { state: option.id })
            }
            Rectangle {
                id: removeButton
                objectName: "removeCondition"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                width: 32
                height: 32
                radius: 16
                color: removeArea.containsMouse ? Theme.surface2 : "transparent"
                Accessible.role: Accessible.Button
                Accessible.name: Translator.t("removeCondition", Translator.revision)
                Accessible.onPressAction: removeButton.remove()
                function remove() {
                    const next = dialog.rows.slice()
                    next.splice(condition.index, 1)
                    dialog.rows = next
                }
                IconGlyph { anchors.centerIn: parent; icon: "ui-x"; size: 15; color: Theme.textDim }
                MouseArea {
                    id: removeArea
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: removeButton.remove()
                }
            }
        }
    }
    PillButton {
        objectName: "addCondition"
        kind: "ghost"
        icon: "ui-plus"
        text: Translator.t("addCondition", Translator.revision)
        onClicked: dialog.rows = dialog.rows.concat([dialog.dialogs.newCondition()])
    }

    footLeft: PillButton {
        kind: "ghostDanger"
        text: Translator.t("resetRules", Translator.revision)
        onClicked: dialog.dialogs.clearRules()
    }
    foot: DialogFoot {
        dialogs: dialog.dialogs
        confirmName: "saveButton"
        confirmText: Translator.t("save", Translator.revision)
        onConfirmed: dialog.dialogs.saveConditions(dialog.rows)
    }
}
