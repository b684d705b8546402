import QtQuick
import Quenza

// The theme-color dialog: the seven swatches, a custom color from the system's
// picker, the saved custom colors and Restore default. Every choice applies and is
// stored at once; there is nothing to save or cancel.
DialogFrame {
    id: dialog
    required property DeckDialogs dialogs
    property QtObject shell: null
    readonly property AccentChoice accent: dialogs.accent

    title: Translator.t("accentTitle", Translator.revision)
    subtitle: Translator.t("accentSub", Translator.revision)
    onCloseRequested: dialogs.close()

    SwatchGrid {
        objectName: "swatches"
        width: dialog.bodyWidth
        colors: dialog.accent.swatches.map(s => s.color)
        tips: dialog.accent.swatches.map(s => Translator.t(s.nameKey, Translator.revision))
        current: dialog.accent.current
        onPicked: color => dialog.accent.choose(color)
    }
    Rectangle {
        id: customColor
        objectName: "customColor"
        Accessible.role: Accessible.Button
        Accessible.name: customText.text
        Accessible.onPressAction: customColor.openPicker()
        function openPicker() {
            if (picker.load()) {
                picker.item.selectedColor = dialog.accent.current
                picker.item.open()
            }
        }
        width: dialog.bodyWidth
        height: 42
        radius: 12
        color: customArea.containsMouse ? Theme.surface2 : "transparent"
        border.width: 1
        border.color: Theme.hairStrong
        Row {
            anchors.centerIn: parent
            spacing: 8
            IconGlyph { anchors.verticalCenter: parent.verticalCenter; icon: "ui-plus"; size: 16; color: Theme.text }
            Text {
                id: customText
                textFormat: Text.PlainText
                anchors.verticalCenter: parent.verticalCenter
                text: Translator.t("customColor", Translator.revision)
                color: Theme.text
                font.family: Theme.bodyFamily
                font.pointSize: 13.5 * 0.75 // 13.5 px
                font.weight: Font.DemiBold
            }
        }
        MouseArea {
            id: customArea
            anchors.fill: parent
            hoverEnabled: true
            cursorShape: Qt.PointingHandCursor
            onClicked: customColor.openPicker()
        }
    }
    SystemDialog {
        id: picker
        visible: false
        file: "AccentColorDialog.qml"
    }
    Connections {
        target: picker.item
        // Presetting the picker to the current accent reports that color too; it
        // changes nothing but is not a pick.
        function onPicked(value) {
            const text = value.toString()
            if (text !== dialog.accent.current)
                dialog.accent.pickCustom(text)
        }
    }

    FieldLabel {
        visible: dialog.accent.customs.length > 0
        text: Translator.t("savedCustoms", Translator.revision)
    }
    SwatchGrid {
        objectName: "savedSwatches"
        visible: dialog.accent.customs.length > 0
        width: dialog.bodyWidth
        colors: dialog.accent.customs
        tips: dialog.accent.customs
        current: dialog.accent.current
        deletable: true
        onPicked: color => dialog.accent.choose(color)
        onDeleted: color => dialog.accent.deleteCustom(color)
    }

    footLeft: PillButton {
        objectName: "restoreDefault"
        kind: "ghost"
        text: Translator.t("restoreDefault", Translator.revision)
        onClicked: dialog.accent.restoreDefault()
    }
}
