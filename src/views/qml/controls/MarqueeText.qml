import QtQuick
import Quenza

// One line of text. While `hovered` and wider than its box by more than 1 px it
// scrolls left by the overflow and back (2.4 s each way, 0.25 s pause, repeating);
// otherwise it is cut with an ellipsis.
Item {
    id: box

    property alias text: label.text
    property alias font: label.font
    property alias color: label.color
    property bool hovered: false

    // The text's natural width, whatever its elided width is.
    readonly property real overflow: label.implicitWidth > width ? label.implicitWidth - width : 0
    readonly property bool scrolling: hovered && overflow > 1
    // Milliseconds into one scroll there and back.
    property real phase: 0

    function inOutSine(f) {
        return (1 - Math.cos(Math.PI * f)) / 2
    }
    // How far along the overflow the text is at a time of the cycle (0 to 1).
    function travel(t) {
        if (t < 250)
            return 0
        if (t < 2650)
            return inOutSine((t - 250) / 2400)
        if (t < 2900)
            return 1
        return 1 - inOutSine((t - 2900) / 2400)
    }

    implicitHeight: label.implicitHeight
    clip: scrolling

    Text {
        id: label
        textFormat: Text.PlainText
        width: box.scrolling ? implicitWidth : box.width
        elide: box.scrolling ? Text.ElideNone : Text.ElideRight
        maximumLineCount: 1
        x: box.scrolling ? -box.overflow * box.travel(box.phase) : 0
    }

    // Starts a running scroll from its beginning, as on a text just shown.
    function rewind() {
        if (scroll.running)
            scroll.restart()
    }

    NumberAnimation on phase {
        id: scroll
        running: box.scrolling && box.visible && box.WindowPresence.seen
        loops: Animation.Infinite
        from: 0
        to: 5300
        duration: 5300
        onRunningChanged: if (!running) box.phase = 0
    }
}
