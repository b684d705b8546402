import QtQuick
import Quenza

// The UI's own tooltip: inverted colors, 11.5 px type, 9 px radius and an
// arrow towards its element; it fades in over 120 ms after 80 ms. Place it
// inside the element; it shows below it (above it with `above`) while `shown`.
// Its drawing and its fading are made the first time it is to show, so an element
// that is never hovered carries only this item and a loader.
Item {
    id: bubble
    property string text
    property bool shown: false
    property bool above: false
    // Moves the bubble sideways (to keep it inside a window) while its arrow stays on
    // the element's centre.
    property real shift: keepInWindow && shown ? insideShift(width) : 0
    // Keeps the bubble 8 px inside the window horizontally.
    property bool keepInWindow: false

    function insideShift(bubbleWidth) {
        if (!parent || !Window.window)
            return 0
        const centre = parent.mapToItem(null, parent.width / 2, 0).x
        const room = Window.window.width
        // Centring anchors snap to the pixel grid: one pixel more keeps the margin whole.
        const half = Math.ceil(bubbleWidth / 2) + 1
        return Math.max(Math.ceil(8 + half - centre), Math.min(0, Math.floor(room - 8 - half - centre)))
    }

    anchors.top: above ? undefined : parent.bottom
    anchors.topMargin: 6
    anchors.bottom: above ? parent.top : undefined
    anchors.bottomMargin: 6
    anchors.horizontalCenter: parent.horizontalCenter
    anchors.horizontalCenterOffset: shift
    width: body.implicitWidth
    height: body.implicitHeight
    z: 1000
    opacity: 0
    visible: opacity > 0

    FirstUseLoader {
        id: body
        anchors.fill: parent
        needed: bubble.shown
        // Live only once made, so the first showing fades in like every later one.
        onLoaded: item.live = true
        // qmllint disable unqualified
        sourceComponent: Item {
            id: drawing
            property bool live: false
            implicitWidth: label.implicitWidth + 20
            implicitHeight: label.implicitHeight + 10

            StateGroup {
                states: State {
                    name: "shown"
                    when: drawing.live && bubble.shown && bubble.text.length > 0
                    PropertyChanges { target: bubble; opacity: 1 }
                }
                transitions: [
                    Transition {
                        to: "shown"
                        SequentialAnimation {
                            PauseAnimation { duration: 80 }
                            NumberAnimation { property: "opacity"; duration: 120; easing.type: Easing.OutCubic }
                        }
                    },
                    Transition {
                        from: "shown"
                        NumberAnimation { property: "opacity"; duration: 80 }
                    }
                ]
            }

            Rectangle {
                width: 8
                height: 8
                rotation: 45
                color: Theme.invert
                anchors.horizontalCenter: parent.horizontalCenter
                anchors.horizontalCenterOffset: -bubble.shift
                y: bubble.above ? parent.height - 5 : -3
            }
            Rectangle {
                anchors.fill: parent
                radius: 9
                color: Theme.invert
            }
            Text {
                id: label
                textFormat: Text.PlainText
                anchors.centerIn: parent
                text: bubble.text
                color: Theme.onInvert
                font.family: Theme.bodyFamily
                font.pointSize: 11.5 * 0.75 // 11.5 px
            }
        }
        // qmllint enable unqualified
    }
}
