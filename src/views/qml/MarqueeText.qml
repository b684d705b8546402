import QtQuick

// One line of text. While `hovered` and wider than its box by more than 1 px it
// scrolls left by the overflow and back (2.4 s each way, 0.25 s pause, repeating);
// otherwise it is cut with an ellipsis.
Item {
    id: box

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property bool hovered: false

    readonly property real overflow: Math.max(0, measure.implicitWidth - width)
    readonly property bool scrolling: hovered && overflow > 1

    implicitHeight: label.implicitHeight
    clip: scrolling

    Text {
        id: measure
        visible: false
        text: label.text
        font: label.font
    }

    Text {
        id: label
        width: box.scrolling ? implicitWidth : box.width
        elide: box.scrolling ? Text.ElideNone : Text.ElideRight
        maximumLineCount: 1
        x: 0

        SequentialAnimation on x {
            running: box.scrolling
            loops: Animation.Infinite
            PauseAnimation { duration: 250 }
            NumberAnimation { to: -box.overflow; duration: 2400; easing.type: Easing.InOutSine }
            PauseAnimation { duration: 250 }
            NumberAnimation { to: 0; duration: 2400; easing.type: Easing.InOutSine }
            onRunningChanged: if (!running) label.x = 0
        }
    }
}
