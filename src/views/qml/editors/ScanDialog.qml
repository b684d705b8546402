pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// The scan settings: mode, the hotkey pass, the idle motion and blink, the parameters
// the motion drives, and the filters by type and category. While a scan runs, motion
// changes show at once on the model; nothing is stored before "Start scan". Leaving
// the dialog any other way stops the motion unless a scan runs (DeckDialogs).
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    readonly property ScanDraft draft: dialogs.scan
    readonly property var values: draft.values
    readonly property real half: (bodyWidth - 14) / 2

    size: "wide"
    title: Translator.t("scanTitle", Translator.revision)
    subtitle: Translator.t("scanDlgSub", Translator.revision)
    onCloseRequested: dialogs.close()

    component Divider: Rectangle {
        width: dialog.bodyWidth
        height: 1
        color: Theme.hair
    }
    component SectionHead: Text {
        textFormat: Text.PlainText
        color: Theme.text
        font.family: Theme.bodyFamily
        font.pointSize: 13.5 * 0.75 // 13.5 px
        font.weight: Font.Bold
    }
    // A number of the record, with its label above it.
    component ScanNumber: Column {
        id: number
        required property string field
        required property string label
        readonly property var range: dialog.draft.range(field)
        width: dialog.half
        spacing: 14
        opacity: enabled ? 1 : 0.45
        FieldLabel { width: parent.width; text: number.label; elide: Text.ElideRight }
        NumberField {
            objectName: "scan-" + number.field
            accessibleName: number.label
            width: parent.width
            from: number.range.from
            to: number.range.to
            step: number.range.step
            value: dialog.values[number.field]
            onEdited: value => dialog.draft.set(number.field, value)
        }
    }
    // The head of a filter: its name and the note that all on means no filter.
    component FilterHead: Row {
        id: filterHead
        required property string textKey
        spacing: 8
        SectionHead { id: filterName; text: Translator.t(filterHead.textKey, Translator.revision) }
        Text {
            textFormat: Text.PlainText
            anchors.baseline: filterName.baseline
            text: Translator.t("allChecked", Translator.revision)
            color: Theme.textFaint
            font.family: Theme.bodyFamily
            font.pointSize: 11.5 * 0.75 // 11.5 px
        }
    }
    // A framed card of switch rows in two columns.
    component FilterCard: Rectangle {
        id: card
        required property var rows
        required property var switchOn
        width: dialog.bodyWidth
        height: grid.implicitHeight + 12
        radius: 12
        color: "transparent"
        border.width: 1
        border.color: Theme.hair
        Grid {
            id: grid
            x: 14
            y: 6
            width: parent.width - 28
            columns: 2
            columnSpacing: 24
            Repeater {
                model: card.rows
                delegate: SwitchRow {
                    required property var modelData
                    objectName: "filter-" + modelData.id
                    width: (grid.width - grid.columnSpacing) / 2
                    text: modelData.labelKey ? Translator.t(modelData.labelKey, Translator.revision)
                                             : modelData.name !== undefined ? modelData.name : modelData.id
                    checked: modelData.on
                    dim: modelData.id === ""
                    onToggled: on => card.switchOn(modelData.id, on)
                }
            }
        }
    }

    // Mode.
    FieldLabel { text: Translator.t("modeMode", Translator.revision) }
    Row {
        id: modeCards
        spacing: 8
        // The three cards stand as high as the tallest (long explanations wrap).
        readonly property real tallest: {
            let height = 72
            for (let i = 0; i < children.length; ++i)
                height = Math.max(height, children[i].implicitHeight || 0)
            return height
        }
        Repeater {
            model: [{ value: "full", title: "modeFull", detail: "modeFullSub" },
                    { value: "hk", title: "modeHk", detail: "modeHkSub" },
                    { value: "model", title: "modeModel", detail: "modeModelSub" }]
            delegate: RadioCard {
                required property var modelData
                objectName: "mode-" + modelData.value
                width: (dialog.bodyWidth - 16) / 3
                height: modeCards.tallest
                title: Translator.t(modelData.title, Translator.revision)
                detail: Translator.t(modelData.detail, Translator.revision)
                chosen: dialog.values.mode === modelData.value
                onClicked: dialog.draft.set("mode", modelData.value)
            }
        }
    }

    // The hotkey pass, unless the model only moves.
    Column {
        objectName: "passSection"
        visible: dialog.values.mode !== "model"
        width: dialog.bodyWidth
        spacing: 14
        Divider {}
        ScanNumber { field: "holdSec"; label: Translator.t("scanHold", Translator.revision) }
        SliderField {
            objectName: "intervalSlider"
            width: dialog.bodyWidth
            label: Translator.t("scanInterval", Translator.revision)
            valueText: Math.round(dialog.values.intervalMs) + "ms"
            from: 0
            to: 3000
            step: 25
            value: dialog.values.intervalMs
            onMoved: value => dialog.draft.set("intervalMs", value)
        }
        Row {
            spacing: 14
            Column {
                width: dialog.half
                spacing: 14
                FieldLabel { text: Translator.t("testOrder", Translator.revision) }
                ChoiceSegments {
                    objectName: "orderChoice"
                    width: parent.width
                    current: dialog.values.order
                    options: [{ value: "sequential", label: Translator.t("orderSeq", Translator.revision) },
                              { value: "mixed", label: Translator.t("orderMixed", Translator.revision) }]
                    onChosen: value => dialog.draft.set("order", value)
                }
            }
            Column {
                width: dialog.half
                spacing: 14
                FieldLabel { text: Translator.t("switchSpeed", Translator.revision) }
                ChoiceSegments {
                    objectName: "speedModeChoice"
                    width: parent.width
                    current: dialog.values.speedMode
                    options: [{ value: "fixed", label: Translator.t("speedFixed", Translator.revision) },
                              { value: "random", label: Translator.t("speedRandom", Translator.revision) }]
                    onChosen: value => dialog.draft.set("speedMode", value)
                }
            }
        }
        SwitchRow {
            objectName: "cycleSwitch"
            width: dialog.bodyWidth
            text: Translator.t("scanCycle", Translator.revision)
            checked: dialog.values.cycle
            onToggled: on => dialog.draft.set("cycle", on)
        }
    }

    // The idle motion and the blink, unless only hotkeys are switched.
    Column {
        objectName: "motionSection"
        visible: dialog.values.mode !== "hk"
        width: dialog.bodyWidth
        spacing: 14
        Divider {}
        SectionHead { text: Translator.t("idleMotion", Translator.revision) }
        SwitchRow {
            objectName: "autoMotionSwitch"
            width: dialog.bodyWidth
            text: Translator.t("autoMotionName", Translator.revision)
            checked: dialog.values.autoMotion
            onToggled: on => dialog.draft.set("autoMotion", on)
        }
        Row {
            spacing: 14
            SliderField {
                objectName: "speedSlider"
                width: dialog.half
                enabled: dialog.values.autoMotion
                label: Translator.t("speedLbl", Translator.revision)
                valueText: Number(dialog.values.speed).toFixed(2) + "×"
                from: 0.1
                to: 3
                step: 0.05
                decimals: 2
                value: dialog.values.speed
                onMoved: value => dialog.draft.set("speed", value)
            }
            SliderField {
                objectName: "amplSlider"
                width: dialog.half
                enabled: dialog.values.autoMotion
                label: Translator.t("amplLbl", Translator.revision)
                valueText: Math.round(dialog.values.ampl) + "%"
                from: 0
                to: 500
                step: 5
                value: dialog.values.ampl
                onMoved: value => dialog.draft.set("ampl", value)
            }
        }
        SectionHead { text: Translator.t("eyeBehavior", Translator.revision) }
        SwitchRow {
            objectName: "autoBlinkSwitch"
            width: dialog.bodyWidth
            text: Translator.t("autoBlinkName", Translator.revision)
            checked: dialog.values.autoBlink
            onToggled: on => dialog.draft.set("autoBlink", on)
        }
        Grid {
            columns: 2
            columnSpacing: 14
            rowSpacing: 12
            ScanNumber { field: "blinkCount"; label: Translator.t("blinkCount", Translator.revision); enabled: dialog.values.autoBlink }
            ScanNumber { field: "blinkSpeed"; label: Translator.t("blinkSpeed", Translator.revision); enabled: dialog.values.autoBlink }
            ScanNumber { field: "closeStay"; label: Translator.t("closeStay", Translator.revision); enabled: dialog.values.autoBlink }
            ScanNumber { field: "closeSmile"; label: Translator.t("closeSmile", Translator.revision); enabled: dialog.values.autoBlink }
            ScanNumber { field: "staticStay"; label: Translator.t("staticStay", Translator.revision); enabled: dialog.values.autoBlink }
            ScanNumber { field: "staticSmile"; label: Translator.t("staticSmile", Translator.revision); enabled: dialog.values.autoBlink }
        }
        SectionHead { text: Translator.t("paramsToDrive", Translator.revision) }
        Grid {
            objectName: "parameterChecks"
            columns: 2
            columnSpacing: 14
            Repeater {
                model: dialog.draft.parameters
                delegate: CheckOption {
                    required property var modelData
                    objectName: "param-" + modelData.name
                    width: dialog.half
                    text: modelData.name
                    checked: modelData.on
                    onToggled: on => dialog.draft.setParameter(modelData.name, on)
                }
            }
        }
    }

    // The filters, unless the model only moves.
    Column {
        objectName: "filterSection"
        visible: dialog.values.mode !== "model"
        width: dialog.bodyWidth
        spacing: 14
        Divider {}
        FilterHead { textKey: "filterByType" }
        FilterCard {
            objectName: "typeFilter"
            // Without hotkeys there is no type (nor category): one dimmed row says so.
            rows: dialog.draft.types.length > 0 ? dialog.draft.types : [{ id: "", name: "—", on: false }]
            switchOn: (type, on) => dialog.draft.setTypeOn(type, on)
        }
        FilterHead { textKey: "filterByCat" }
        FilterCard {
            objectName: "categoryFilter"
            rows: dialog.draft.categories.length > 0 ? dialog.draft.categories : [{ id: "", name: "—", on: false }]
            switchOn: (category, on) => dialog.draft.setCategoryOn(category, on)
        }
    }

    foot: PillButton {
        objectName: "startScanButton"
        kind: "accent"
        icon: "ui-play"
        text: Translator.t("startScan", Translator.revision)
        onClicked: {
            dialog.draft.start()
            dialog.dialogs.close()
        }
    }
}
