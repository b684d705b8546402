pragma ComponentBehavior: Bound

import QtQuick
import Quenza

// Two halves, each a label with a count; an accent block slides under the chosen one
// (440 ms with a slight overshoot).
Rectangle {
    id: segments

    property int current: 0
    property string firstLabel
    property int firstCount: 0
    property string secondLabel
    property int secondCount: 0
    property bool reducedMotion: false
    signal chosen(int index)

    height: 36
    radius: 12
    color: Theme.surface2

    Rectangle {
        objectName: "segmentBlock"
        y: 3
        x: 3 + segments.current * (segments.width - 6) / 2
        width: (segments.width - 6) / 2
        height: parent.height - 6
        radius: 9
        color: Theme.accent
        Behavior on x {
            enabled: !segments.reducedMotion
            NumberAnimation { duration: 440; easing.type: Easing.OutBack; easing.overshoot: 1.2 }
        }
    }

    Repeater {
        model: [
            { label: segments.firstLabel, count: segments.firstCount },
            { label: segments.secondLabel, count: segments.secondCount }
        ]
        delegate: Item {
            id: half
            required property var modelData
            required property int index
            readonly property bool chosenHalf: segments.current === half.index
            objectName: "segment" + half.index
            Accessible.role: Accessible.PageTab
            Accessible.name: half.modelData.label
            Accessible.description: String(half.modelData.count)
            Accessible.selectable: true
            Accessible.selected: chosenHalf
            Accessible.onPressAction: segments.chosen(half.index)
            x: 3 + half.index * (segments.width - 6) / 2
            y: 3
            width: (segments.width - 6) / 2
            height: segments.height - 6

            Row {
                anchors.centerIn: parent
                spacing: 6
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: half.modelData.label
                    color: half.chosenHalf ? Theme.onAccent : Theme.textDim
                    font.family: Theme.headingFamily
                    font.pixelSize: 13
                }
                Text {
                    textFormat: Text.PlainText
                    anchors.verticalCenter: parent.verticalCenter
                    text: half.modelData.count
                    color: half.chosenHalf ? Theme.onAccent : Theme.textFaint
                    opacity: 0.85
                    font.family: Theme.monoFamily
                    font.pixelSize: 11
                }
            }
            MouseArea {
                anchors.fill: parent
                cursorShape: Qt.PointingHandCursor
                onClicked: segments.chosen(half.index)
            }
        }
    }
}
