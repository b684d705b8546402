import QtQuick
import Quenza

// A one-line text field drawn by the UI: a rounded box (radius, fill and an accent
// edge while focused), an optional leading icon and a placeholder while empty.
Rectangle {
    id: box
    property alias text: input.text
    property string placeholderText
    property alias font: input.font
    property alias inputMethodHints: input.inputMethodHints
    property alias validator: input.validator
    // A short note at the right edge while the field holds text (the placeholder
    // has the room while it shows).
    property string noteText
    property color noteColor: Theme.textFaint
    property string iconName
    // What a screen reader calls the field: what its placeholder asks for, unless set.
    property string accessibleName: placeholderText
    function focusInput() { input.forceActiveFocus() }
    property real leftPadding: iconName.length > 0 ? 38 : 10
    readonly property alias inputFocused: input.activeFocus
    readonly property alias selectedText: input.selectedText
    signal textEdited()
    signal accepted()
    // Enter, or the field lost its focus.
    signal editingFinished()

    color: Theme.surface
    border.width: 1
    border.color: input.activeFocus ? Theme.accentEdge : Theme.hair
    Behavior on color { ColorAnimation { duration: Theme.surfaceFadeMs } }

    Icon {
        visible: box.iconName.length > 0
        x: 13
        anchors.verticalCenter: parent.verticalCenter
        size: 16
        name: box.iconName
        color: Theme.textFaint
    }
    TextInput {
        id: input
        anchors.fill: parent
        anchors.leftMargin: box.leftPadding
        anchors.rightMargin: note.visible ? note.width + 16 : 10
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        color: Theme.text
        selectionColor: Theme.accentSoft2
        selectedTextColor: Theme.text
        selectByMouse: true
        Accessible.role: Accessible.EditableText
        Accessible.name: box.accessibleName
        Accessible.editable: true
        onTextEdited: box.textEdited()
        onAccepted: box.accepted()
        onEditingFinished: box.editingFinished()
    }
    // Shrinks to fit rather than cut: a placeholder is read whole or not at all.
    Text {
        objectName: "placeholder"
        textFormat: Text.PlainText
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        visible: input.text.length === 0 && !input.preeditText
        text: box.placeholderText
        color: Theme.textFaint
        font: input.font
        fontSizeMode: Text.HorizontalFit
        minimumPixelSize: 8
        minimumPointSize: 6
        elide: Text.ElideRight
    }
    Text {
        id: note
        objectName: "note"
        textFormat: Text.PlainText
        anchors.right: parent.right
        anchors.rightMargin: 10
        anchors.verticalCenter: parent.verticalCenter
        visible: box.noteText.length > 0 && input.text.length > 0
        text: box.noteText
        color: box.noteColor
        font.family: Theme.monoFamily
        font.pointSize: 10.5 * 0.75 // 10.5 px
    }
}
