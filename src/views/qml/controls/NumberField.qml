import QtQuick
import Quenza

// The number field every dialog uses. It takes digits, one decimal point and, where
// `from` is below zero, a leading minus sign. While the user types, `value` follows any
// finite number as typed and an empty or half-typed text leaves it alone; when the
// field loses its focus (or Enter is pressed) the value is clamped into [from, to], a
// text that is not a number becoming `from`, and the text shows the result. `step` is
// what the arrow keys add or take away.
TextBox {
    id: field
    property real from: 0
    property real to: 100
    property real step: 1
    property real value: 0
    // Emitted when the user changed the value (typing, Enter, blur or arrows).
    signal edited(real value)

    implicitWidth: 120
    implicitHeight: 38
    radius: 10
    color: Theme.surface2
    font.family: Theme.monoFamily
    font.pixelSize: 14
    inputMethodHints: Qt.ImhFormattedNumbersOnly
    validator: NumberTextValidator { from: field.from }
    Component.onCompleted: text = FormRules.numberText(value)

    function commit() {
        const committed = FormRules.committedNumber(field.text, field.from, field.to)
        field.text = FormRules.numberText(committed)
        if (committed !== field.value) {
            field.value = committed
            field.edited(committed)
        }
    }
    function stepBy(delta) {
        field.text = FormRules.numberText(FormRules.committedNumber(String(field.value + delta), field.from, field.to))
        field.commit()
    }

    onTextEdited: {
        const typed = FormRules.typedNumber(field.text, field.value)
        if (typed !== field.value) {
            field.value = typed
            field.edited(typed)
        }
    }
    onEditingFinished: commit()
    Keys.onUpPressed: stepBy(field.step)
    Keys.onDownPressed: stepBy(-field.step)
}
