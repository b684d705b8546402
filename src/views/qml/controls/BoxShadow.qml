import QtQuick
import Quenza

// One layer of a CSS-like box shadow behind a rounded rectangle of the parent's size:
// offset (x, y), blur, spread and color as Theme's shadow lists give them. The item
// reaches past the rectangle by the blur on every side. The software renderer draws no shaders.
ShaderEffect {
    required property var shadow
    property real radius: 0

    readonly property real reach: shadow.blur + Math.abs(shadow.spread) + 2
    x: shadow.x - reach
    y: shadow.y - reach
    width: parent.width + 2 * reach
    height: parent.height + 2 * reach
    visible: GraphicsInfo.api !== GraphicsInfo.Software

    readonly property size itemSize: Qt.size(width, height)
    readonly property vector4d shadowRect: Qt.vector4d(reach - shadow.spread, reach - shadow.spread,
                                                        parent.width + 2 * shadow.spread, parent.height + 2 * shadow.spread)
    readonly property real cornerRadius: Math.max(0, radius + shadow.spread)
    readonly property real sigma: shadow.blur / 2
    readonly property vector4d premultipliedColor: Theme.premultiplied(shadow.color)
    fragmentShader: "qrc:/Quenza/shaders/box_shadow.frag.qsb"
}
