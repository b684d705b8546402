import QtQuick
import Quenza

// Says that the stored settings could not be read and where the original data file was
// kept, until the user dismisses it. The path is shown as plain text and can be selected.
Rectangle {
    id: banner
    required property DataFileKeptNotice notice

    visible: notice.shown
    width: Math.min(720, Math.max(message.implicitWidth, pathText.implicitWidth) + dismissButton.width + 46)
    height: lines.implicitHeight + 22
    radius: Theme.radiusMedium
    color: Theme.surface
    border.color: Theme.warn

    Column {
        id: lines
        anchors.left: parent.left
        anchors.leftMargin: 16
        anchors.right: dismissButton.left
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        Text {
            id: message
            objectName: "dataFileKeptMessage"
            width: parent.width
            text: Translator.t("dataFileKept", Translator.revision)
            textFormat: Text.PlainText
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pixelSize: 12
        }
        TextEdit {
            id: pathText
            objectName: "dataFileKeptPath"
            width: parent.width
            text: banner.notice.path
            textFormat: TextEdit.PlainText
            readOnly: true
            selectByMouse: true
            wrapMode: TextEdit.WrapAnywhere
            color: Theme.textDim
            selectionColor: Theme.accentSoft2
            selectedTextColor: Theme.text
            font.family: Theme.monoFamily
            font.pixelSize: 11
        }
    }
    PlainButton {
        id: dismissButton
        objectName: "dismissDataFileKept"
        anchors.right: parent.right
        anchors.rightMargin: 14
        anchors.verticalCenter: parent.verticalCenter
        width: dismissText.implicitWidth
        height: 24
        onClicked: banner.notice.dismiss()
        Text {
            id: dismissText
            anchors.centerIn: parent
            text: Translator.t("dismiss", Translator.revision)
            textFormat: Text.PlainText
            color: parent.hovered ? Theme.text : Theme.textDim
            font.family: Theme.bodyFamily
            font.pixelSize: 12
            font.weight: Font.DemiBold
        }
    }
}
