pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// A row of buttons of which one is chosen: options are {value, label}. A screen reader
// sees radio buttons, the chosen one checked.
Rectangle {
    id: segment
    property var options: []
    property string current
    signal chosen(string value)

    implicitHeight: 38
    radius: 11
    color: Theme.surface2
    Row {
        id: row
        anchors.fill: parent
        anchors.margins: 3
        Repeater {
            model: segment.options
            delegate: Rectangle {
                id: option
                required property var modelData
                readonly property bool isCurrent: segment.current === modelData.value
                objectName: "segment-" + modelData.value
                Accessible.role: Accessible.RadioButton
                Accessible.name: modelData.label
                Accessible.checkable: true
                Accessible.checked: isCurrent
                Accessible.onPressAction: segment.chosen(option.modelData.value)
                width: row.width / segment.options.length
                height: row.height
                radius: 9
                color: isCurrent ? Theme.invert : area.containsMouse ? Theme.surface : "transparent"
                Text {
                    textFormat: Text.PlainText
                    anchors.centerIn: parent
                    text: option.modelData.label
                    color: parent.isCurrent ? Theme.onInvert : Theme.text
                    font.family: Theme.bodyFamily
                    font.pointSize: 13.5 * 0.75 // 13.5 px
                    font.weight: parent.isCurrent ? Font.DemiBold : Font.Normal
                }
                MouseArea {
                    id: area
                    anchors.fill: parent
                    hoverEnabled: true
                    cursorShape: Qt.PointingHandCursor
                    onClicked: segment.chosen(option.modelData.value)
                }
            }
        }
    }
}
