import QtQuick
import Quenza

// The window's rounded surface: bg with the accent glow outside its top-right
// corner, a 1 px border and the app shadow. `plain` drops radius, border and
// shadow (the maximised window), with a 150 ms transition. Drawn by shaders; the
// software renderer, which runs none, gets the plain surface without glow or shadow.
Item {
    id: surface
    property bool plain: false
    property real radius: plain ? 0 : 26
    Behavior on radius { NumberAnimation { duration: 150 } }
    readonly property bool shaded: GraphicsInfo.api !== GraphicsInfo.Software

    // How far the shadows reach past the surface on any side.
    readonly property real spill: Math.ceil(Theme.shadowApp.reduce(
        (most, s) => Math.max(most, s.blur + Math.abs(s.spread) + 2 + Math.max(Math.abs(s.x), Math.abs(s.y))), 0))

    // The shadows and the glowing fill change only with the theme, the size and the
    // maximised state, yet the window is drawn whole on every frame that anything in
    // it moves (a breathing icon): drawn once into a layer, each frame only copies them
    // instead of running the shaders over every pixel again.
    Item {
        id: cached
        x: -surface.spill
        y: -surface.spill
        width: surface.width + 2 * surface.spill
        height: surface.height + 2 * surface.spill
        visible: surface.shaded
        layer.enabled: surface.shaded
        layer.smooth: true

        Item {
            id: body
            x: surface.spill
            y: surface.spill
            width: surface.width
            height: surface.height

            // The shader-drawn parts are made only where shaders run.
            // qmllint disable unqualified
            Repeater {
                model: surface.shaded ? Theme.shadowApp : []
                BoxShadow {
                    required property var modelData
                    shadow: modelData
                    radius: surface.radius
                    opacity: surface.plain ? 0 : 1
                    Behavior on opacity { NumberAnimation { duration: 150 } }
                }
            }

            // The glow is centred outside the window; the gradient's circle is stretched
            // to an ellipse of glowRadiusX × width by glowRadiusY × height.
            Loader {
                anchors.fill: parent
                active: surface.shaded
                sourceComponent: ShaderEffect {
                    objectName: "surfaceFill"
                    property color fill: Theme.bg
                    Behavior on fill { ColorAnimation { duration: Theme.surfaceFadeMs } }
                    property color glow: Theme.glow
                    Behavior on glow { ColorAnimation { duration: Theme.surfaceFadeMs } }

                    readonly property size itemSize: Qt.size(width, height)
                    readonly property real cornerRadius: surface.radius
                    readonly property vector4d fillColor: Theme.premultiplied(fill)
                    readonly property vector4d glowColor: Theme.premultiplied(glow)
                    readonly property point glowCenter: Qt.point(Theme.glowCenterX, Theme.glowCenterY)
                    readonly property size glowRadii: Qt.size(Theme.glowRadiusX, Theme.glowRadiusY)
                    readonly property real glowFadeAt: Theme.glowFadeAt
                    fragmentShader: "qrc:/Quenza/shaders/surface_fill.frag.qsb"
                }
            }
        }
    }
    // qmllint enable unqualified

    Rectangle {
        anchors.fill: parent
        visible: !surface.shaded
        radius: surface.radius
        color: Theme.bg
        Behavior on color { ColorAnimation { duration: Theme.surfaceFadeMs } }
    }

    Rectangle {
        anchors.fill: parent
        radius: surface.radius
        color: "transparent"
        border.width: surface.plain ? 0 : 1
        border.color: Theme.hairStrong
    }
}
