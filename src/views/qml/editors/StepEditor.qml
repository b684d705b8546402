pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The steps of a cycle or of the continuous loop: a head with the step count (and,
// for the loop, a summary at its right), the steps in order, reordered by dragging
// their grips, and the buttons that add a toggle step or a gap.
Column {
    id: editor
    required property StepListModel steps
    // The loop editor's summary: count · duration · loop.
    property bool showSummary: false
    // What the list scrolls in: a dragged step scrolls it at its edges.
    property Flickable scroller: null

    spacing: 10

    Item {
        width: editor.width
        height: Math.max(head.implicitHeight, summary.implicitHeight)
        Text {
            id: head
            objectName: "stepsHead"
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.verticalCenter: parent.verticalCenter
            text: Translator.t("stepsN", Translator.revision) + " (" + editor.steps.count + ")"
            color: Theme.textDim
            font.family: Theme.bodyFamily
            font.pointSize: 12.5 * 0.75 // 12.5 px
            font.weight: Font.DemiBold
        }
        Row {
            id: summary
            objectName: "loopSummary"
            visible: editor.showSummary && editor.steps.count > 0
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            spacing: 6
            Text {
                objectName: "loopSummaryText"
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: editor.steps.count + " " + Translator.t("stepUnit", Translator.revision)
                      + " · " + editor.steps.duration + " ·"
                color: Theme.textDim
                font.family: Theme.monoFamily
                font.pointSize: 11.5 * 0.75 // 11.5 px
            }
            IconGlyph {
                anchors.verticalCenter: parent.verticalCenter
                icon: "ui-reload"
                size: 13
                color: Theme.accentDeep
            }
            Text {
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: Translator.t("loopTag", Translator.revision)
                color: Theme.accentDeep
                font.family: Theme.monoFamily
                font.pointSize: 11.5 * 0.75 // 11.5 px
            }
        }
    }

    ReorderPreview {
        id: stepPreview
        elements: rows
    }
    Column {
        id: stepColumn
        objectName: "stepList"
        width: editor.width
        spacing: 8
        Repeater {
            id: rows
            model: editor.steps
            delegate: StepRow {
                steps: editor.steps
                list: stepColumn
                preview: stepPreview
                scroller: editor.scroller
            }
        }
    }

    Row {
        spacing: 10
        PillButton {
            objectName: "addStep"
            kind: "ghost"
            icon: "ui-plus"
            text: Translator.t("addStep", Translator.revision)
            onClicked: editor.steps.addToggle()
        }
        PillButton {
            objectName: "addGap"
            kind: "ghost"
            icon: "ui-clock"
            text: Translator.t("addGap", Translator.revision)
            onClicked: editor.steps.addGap()
        }
    }
}
