import QtQuick
import Quenza

// The quick panel's short form of the save-failure banner: the same words without the
// system's reason (it goes to the log), in a card as wide as the panel, until the user
// closes it or a later save succeeds. Closing it here closes the full window's banner too.
Rectangle {
    id: note
    required property SaveFailureNotice notice
    property color surfaceColor: Theme.surface

    objectName: "compactSaveNote"
    visible: notice.shown
    implicitHeight: Math.max(44, message.implicitHeight + 20)
    radius: 16
    color: surfaceColor
    border.color: Theme.danger

    IconGlyph {
        id: glyph
        x: 12
        anchors.verticalCenter: parent.verticalCenter
        icon: "ui-warning"
        size: 18
        color: Theme.danger
    }
    Text {
        id: message
        objectName: "compactSaveNoteText"
        textFormat: Text.PlainText
        anchors.left: glyph.right
        anchors.leftMargin: 10
        anchors.right: close.left
        anchors.rightMargin: 6
        anchors.verticalCenter: parent.verticalCenter
        text: Translator.t("saveFailed", Translator.revision)
        wrapMode: Text.Wrap
        color: Theme.text
        font.family: Theme.bodyFamily
        font.pixelSize: 12
        lineHeight: 1.1
    }
    PlainButton {
        id: close
        objectName: "dismissCompactSaveNote"
        anchors.right: parent.right
        anchors.rightMargin: 8
        anchors.verticalCenter: parent.verticalCenter
        width: 28
        height: 28
        Accessible.name: Translator.t("dismiss", Translator.revision)
        onClicked: note.notice.dismiss()
        Rectangle {
            anchors.fill: parent
            radius: 9
            color: close.hovered ? Theme.surface2 : "transparent"
        }
        IconGlyph {
            anchors.centerIn: parent
            icon: "ui-x"
            size: 14
            color: close.hovered ? Theme.text : Theme.textDim
        }
        TooltipBubble {
            text: Translator.t("dismiss", Translator.revision)
            shown: close.hovered
            keepInWindow: true
        }
    }
}
