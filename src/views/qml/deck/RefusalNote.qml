import QtQuick
import Quenza

// Why VTube Studio refused a card's trigger, in a few words, for as long as the deck
// keeps the reason (a few seconds). A new refusal replaces the text, never adds one.
Rectangle {
    id: note

    required property string textKey

    objectName: "refusalNote"
    visible: textKey !== ""
    implicitHeight: label.implicitHeight + 8
    radius: 8
    color: Theme.surface
    border.color: Theme.danger

    Text {
        id: label
        textFormat: Text.PlainText
        anchors.fill: parent
        anchors.leftMargin: 6
        anchors.rightMargin: 6
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: Text.AlignHCenter
        text: note.textKey !== "" ? Translator.t(note.textKey, Translator.revision) : ""
        wrapMode: Text.Wrap
        maximumLineCount: 2
        elide: Text.ElideRight
        color: Theme.dangerInk
        font.family: Theme.bodyFamily
        font.pixelSize: 11
    }
}
