import QtQuick

// The middle of a rounded panel drawn once more, square and opaque, under the panel's
// content. Qt Quick draws a rounded, antialiased rectangle with blending, so its pixels
// and the window surface's beneath them are all shaded again on every frame that
// anything in the window moves (a breathing icon). An opaque rectangle goes first and
// hides what lies under it from the later, blended ones. Inset past the rounded corners
// (√2 − 1 of the radius stays off each corner's arc) and the border, in the panel's own
// fill, it changes nothing on screen. A see-through fill (the background-opacity
// setting) would be drawn twice, so then it stands aside.
Rectangle {
    required property Rectangle rounded

    anchors.fill: rounded
    anchors.margins: Math.ceil(rounded.radius * 0.3) + rounded.border.width + 1
    color: rounded.color
    visible: rounded.color.a >= 1
}
