import QtQuick
import Quenza

// A section's title line: icon, title and count; controls go to the right.
Item {
    id: header

    property string icon
    property string title
    property int count
    default property alias controls: rightSide.data

    implicitHeight: 26

    Row {
        anchors.left: parent.left
        anchors.verticalCenter: parent.verticalCenter
        spacing: 7
        IconGlyph {
            anchors.verticalCenter: parent.verticalCenter
            icon: header.icon
            size: 15
            color: Theme.textDim
        }
        Text {
            textFormat: Text.PlainText
            anchors.verticalCenter: parent.verticalCenter
            // The section's title, with the count beside it as its description.
            Accessible.role: Accessible.Heading
            Accessible.name: text
            Accessible.description: String(header.count)
            text: header.title
            color: Theme.text
            font.family: Theme.headingFamily
            font.pixelSize: 14
        }
        CountBadge {
            objectName: "countBadge"
            anchors.verticalCenter: parent.verticalCenter
            count: header.count
        }
    }
    Row {
        id: rightSide
        anchors.right: parent.right
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6
    }
}
