import QtQuick
import Quenza

// A small pill with a number, beside a section title.
Rectangle {
    property int count

    height: 18
    width: Math.max(18, number.implicitWidth + 12)
    radius: 9
    color: Theme.surface2
    Text {
        id: number
        textFormat: Text.PlainText
        anchors.centerIn: parent
        text: parent.count
        color: Theme.textDim
        font.family: Theme.monoFamily
        font.pixelSize: 11
    }
}
