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
    property string iconName
    function focusInput() { input.forceActiveFocus() }
    property real leftPadding: iconName.length > 0 ? 38 : 10
    readonly property alias inputFocused: input.activeFocus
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
        anchors.rightMargin: 10
        verticalAlignment: TextInput.AlignVCenter
        clip: true
        color: Theme.text
        selectionColor: Theme.accentSoft2
        selectedTextColor: Theme.text
        selectByMouse: true
        onTextEdited: box.textEdited()
        onAccepted: box.accepted()
        onEditingFinished: box.editingFinished()
    }
    Text {
        anchors.fill: input
        verticalAlignment: Text.AlignVCenter
        visible: input.text.length === 0 && !input.preeditText
        text: box.placeholderText
        color: Theme.textFaint
        font: input.font
        elide: Text.ElideRight
    }
}
