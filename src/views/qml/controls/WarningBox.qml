import QtQuick
import Quenza

// A danger-tinted box with a warning glyph and a text, for the confirmations.
Rectangle {
    id: box
    property string text
    implicitHeight: Math.max(48, note.implicitHeight + 28)
    radius: 12
    color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, Theme.dark ? 0.16 : 0.08)
    border.width: 1
    border.color: Qt.rgba(Theme.danger.r, Theme.danger.g, Theme.danger.b, 0.35)

    IconGlyph {
        id: glyph
        x: 14
        y: 14
        icon: "ui-warning"
        size: 20
        color: Theme.danger
    }
    Text {
        id: note
        objectName: "warningText"
        textFormat: Text.PlainText
        anchors.left: glyph.right
        anchors.leftMargin: 10
        anchors.right: parent.right
        anchors.rightMargin: 14
        y: 14
        text: box.text
        wrapMode: Text.Wrap
        color: Theme.text
        font.family: Theme.bodyFamily
        font.pointSize: 13.5 * 0.75 // 13.5 px
        lineHeight: 1.15
        Accessible.role: Accessible.StaticText
        Accessible.name: text
    }
}
