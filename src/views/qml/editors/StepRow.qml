import QtQuick
import Quenza

// One step of the step editor: its number, the grip that drags it to another place,
// what it does (a gap's length and unit, or an action's kind, target and mode) and the
// cross that removes it. Every change goes to the step list at once.
Rectangle {
    id: step

    required property StepListModel steps
    required property Item list              // the column of steps the drag stays in
    required property ReorderPreview preview
    property Flickable scroller: null        // scrolled at its edges while the step is dragged
    required property int index
    required property int action
    required property string target
    required property int mode
    required property real delay
    required property string unit
    required property bool targetMissing
    required property string targetName

    readonly property bool isGap: action === StepAction.Gap
    readonly property alias dragging: grip.dragStarted

    objectName: "step-" + index
    width: list.width
    height: 56
    radius: 14
    color: Theme.surface2
    border.width: 1
    border.color: Theme.hair
    z: grip.dragStarted ? 100 : 0
    opacity: grip.dragStarted ? 0.35 : 1
    transform: [grip.offset, grip.room]

    Rectangle {
        id: badge
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        width: 24
        height: 24
        radius: 12
        color: Theme.surface
        border.width: 1
        border.color: Theme.hair
        Text {
            textFormat: Text.PlainText
            anchors.centerIn: parent
            text: step.index + 1
            color: Theme.textDim
            font.family: Theme.monoFamily
            font.pointSize: 11 * 0.75 // 11 px
            font.weight: Font.DemiBold
        }
    }
    Item {
        id: gripArea
        anchors.left: badge.right
        anchors.leftMargin: 2
        width: 26
        height: parent.height
        IconGlyph {
            anchors.centerIn: parent
            icon: "ui-grip"
            size: 16
            color: grip.containsMouse || grip.dragStarted ? Theme.text : Theme.textFaint
        }
        ReorderDrag {
            id: grip
            objectName: "stepGrip"
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: dragStarted ? Qt.ClosedHandCursor : Qt.OpenHandCursor
            element: step
            list: step.list
            preview: step.preview
            scroller: step.scroller
            index: step.index
            vertical: true
            onDropped: function (targetIndex) {
                if (targetIndex >= 0 && targetIndex !== step.index)
                    step.steps.move(step.index, targetIndex)
            }
        }
    }

    // A gap: clock, "Gap", its length and unit.
    Row {
        visible: step.isGap
        anchors.left: gripArea.right
        anchors.leftMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 10
        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            icon: "ui-clock"
            size: 17
            color: Theme.textDim
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            text: Translator.t("stGap", Translator.revision)
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pointSize: 13.5 * 0.75 // 13.5 px
            font.weight: Font.DemiBold
        }
        NumberField {
            objectName: "gapDelay"
            accessibleName: Translator.t("stGap", Translator.revision)
            anchors.verticalCenter: parent.verticalCenter
            width: 96
            color: Theme.surface
            from: 1
            to: 999
            step: 1
            value: step.delay
            onEdited: value => step.steps.setDelay(step.index, value)
        }
        SelectBox {
            objectName: "gapUnit"
            anchors.verticalCenter: parent.verticalCenter
            width: 104
            color: Theme.surface
            options: [{ id: "s", name: Translator.t("unitSec", Translator.revision) },
                      { id: "m", name: Translator.t("unitMin", Translator.revision) },
                      { id: "h", name: Translator.t("unitHour", Translator.revision) }]
            current: step.unit
            onChosen: option => step.steps.setUnit(step.index, option.id)
        }
    }

    // An action: what kind of thing it starts, which one, and how.
    Item {
        visible: !step.isGap
        anchors.left: gripArea.right
        anchors.leftMargin: 8
        anchors.right: removeButton.left
        anchors.rightMargin: 8
        height: 38
        anchors.verticalCenter: parent.verticalCenter
        SelectBox {
            id: kindBox
            objectName: "stepKind"
            width: 118
            color: Theme.surface
            options: [{ id: StepAction.Hotkey, name: Translator.t("stHotkey", Translator.revision) },
                      { id: StepAction.Combo, name: Translator.t("stCombo", Translator.revision) },
                      { id: StepAction.Cycle, name: Translator.t("stSchedule", Translator.revision) }]
            current: step.action
            onChosen: option => step.steps.setKind(step.index, option.id)
        }
        SelectBox {
            objectName: "stepTarget"
            anchors.left: kindBox.right
            anchors.leftMargin: 8
            anchors.right: modeBox.left
            anchors.rightMargin: 8
            color: Theme.surface
            options: step.steps.targetsRevision >= 0 && !step.isGap ? step.steps.targets(step.action) : []
            current: step.target
            // Nothing to show: the target is gone (dimmed), none was set, or it is the
            // cycle being edited, which is not offered.
            placeholder: step.targetMissing ? Translator.t("stMissing", Translator.revision)
                       : step.targetName.length > 0 ? step.targetName : "—"
            onChosen: option => step.steps.setTarget(step.index, option.id)
        }
        SelectBox {
            id: modeBox
            objectName: "stepMode"
            anchors.right: parent.right
            width: 112
            color: Theme.surface
            options: [{ id: StepMode.SetOn, name: Translator.t("stSetOn", Translator.revision) },
                      { id: StepMode.SetOff, name: Translator.t("stSetOff", Translator.revision) }]
            current: step.mode
            onChosen: option => step.steps.setMode(step.index, option.id)
        }
    }

    Rectangle {
        id: removeButton
        objectName: "removeStep"
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        width: 30
        height: 30
        radius: 15
        color: removeArea.containsMouse ? Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, 0.12) : "transparent"
        IconGlyph { anchors.centerIn: parent; icon: "ui-x"; size: 15; color: Theme.danger }
        Accessible.role: Accessible.Button
        Accessible.name: Translator.t("removeStep", Translator.revision)
        Accessible.onPressAction: step.steps.remove(step.index)
        MouseArea {
            id: removeArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: step.steps.remove(step.index)
        }
    }
}
