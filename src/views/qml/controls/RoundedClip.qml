import QtQuick
import Quenza

// A layer effect that keeps its item's pixels only inside a rounded rectangle,
// given in the item's own coordinates (a circle when the radius is half the size).
ShaderEffect {
    property var source
    property rect area: Qt.rect(0, 0, width, height)
    property real radius: 0

    readonly property size itemSize: Qt.size(width, height)
    readonly property vector4d clipRect: Qt.vector4d(area.x, area.y, area.width, area.height)
    readonly property real clipRadius: radius
    fragmentShader: "qrc:/Quenza/shaders/rounded_clip.frag.qsb"
}
