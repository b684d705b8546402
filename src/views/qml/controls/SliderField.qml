import QtQuick
import Quenza

// A labelled slider with its value written at the right of the label.
Column {
    id: field
    property string label
    property string valueText
    property real from: 0
    property real to: 1
    property real step: 0
    property real value: 0
    // Decimals the proposed values keep, so steps of 0.05 give 1.05 and not 1.0500000000000003.
    property int decimals: 0
    signal moved(real value)

    spacing: 8
    opacity: enabled ? 1 : 0.45

    Item {
        width: parent.width
        height: labelText.implicitHeight
        Text {
            id: labelText
            textFormat: Text.PlainText
            anchors.left: parent.left
            anchors.right: valueLabel.left
            anchors.rightMargin: 8
            text: field.label
            elide: Text.ElideRight
            color: Theme.textDim
            font.family: Theme.bodyFamily
            font.pointSize: 12.5 * 0.75 // 12.5 px
            font.weight: Font.DemiBold
        }
        Text {
            id: valueLabel
            objectName: "sliderValue"
            textFormat: Text.PlainText
            anchors.right: parent.right
            text: field.valueText
            color: Theme.text
            font.family: Theme.monoFamily
            font.pointSize: 12 * 0.75 // 12 px
        }
    }
    ValueSlider {
        objectName: "slider"
        accessibleName: field.label
        width: parent.width
        from: field.from
        to: field.to
        stepSize: field.step
        value: field.value
        enabled: field.enabled
        onMoved: proposed => field.moved(Number(proposed.toFixed(field.decimals)))
    }
}
