import QtQuick
import Quenza

// One choice of a group shown as cards: a radio mark, a name and a line that explains it.
Rectangle {
    id: card
    property string title
    property string detail
    property bool chosen: false
    signal clicked()

    implicitHeight: content.implicitHeight + 24
    radius: 12
    color: chosen ? Theme.accentSoft : area.containsMouse ? Theme.surface2 : "transparent"
    border.width: chosen ? 1.5 : 1
    border.color: chosen ? Theme.accentEdge : Theme.hair
    Accessible.role: Accessible.RadioButton
    Accessible.name: title
    Accessible.checked: chosen
    Accessible.onPressAction: card.clicked()

    Rectangle {
        id: mark
        x: 12
        y: 14
        width: 16
        height: 16
        radius: 8
        color: "transparent"
        border.width: card.chosen ? 5 : 1.5
        border.color: card.chosen ? Theme.accent : Theme.hairStrong
    }
    Column {
        id: content
        anchors.left: mark.right
        anchors.leftMargin: 9
        anchors.right: parent.right
        anchors.rightMargin: 12
        y: 12
        spacing: 3
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.title
            wrapMode: Text.Wrap
            color: Theme.text
            font.family: Theme.bodyFamily
            font.pointSize: 13.5 * 0.75 // 13.5 px
            font.weight: Font.DemiBold
        }
        Text {
            textFormat: Text.PlainText
            width: parent.width
            text: card.detail
            wrapMode: Text.Wrap
            color: Theme.textDim
            font.family: Theme.bodyFamily
            font.pointSize: 11.5 * 0.75 // 11.5 px
        }
    }
    MouseArea {
        id: area
        anchors.fill: parent
        hoverEnabled: true
        cursorShape: Qt.PointingHandCursor
        onClicked: card.clicked()
    }
}
