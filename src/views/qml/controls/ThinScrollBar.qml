import QtQuick
import Quenza

// A thin scroll bar at the right edge of a flickable (its sibling), shown only while
// its content is taller than the flickable. It can be dragged.
Rectangle {
    id: bar
    required property Flickable flickable

    readonly property real ratio: flickable.visibleArea.heightRatio
    visible: ratio < 1
    x: flickable.x + flickable.width + 6
    y: flickable.y + flickable.visibleArea.yPosition * flickable.height
    width: 4
    height: Math.max(24, ratio * flickable.height)
    radius: 2
    color: dragArea.pressed || dragArea.containsMouse ? Theme.hairStrong : Theme.hair

    MouseArea {
        id: dragArea
        anchors.fill: parent
        anchors.margins: -4
        hoverEnabled: true
        property real startY
        property real startContentY
        onPressed: mouse => { startY = mapToItem(null, 0, mouse.y).y; startContentY = bar.flickable.contentY }
        onPositionChanged: mouse => {
            if (!pressed)
                return
            const f = bar.flickable
            const dy = mapToItem(null, 0, mouse.y).y - startY
            const range = f.contentHeight - f.height
            f.contentY = Math.max(0, Math.min(range, startContentY + dy / f.height * f.contentHeight))
        }
    }
}
