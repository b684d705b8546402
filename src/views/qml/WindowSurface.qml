import QtQuick
import Quenza
import QtQuick.Shapes
import Qt5Compat.GraphicalEffects as Effects

// The window's rounded surface: bg with the accent glow outside its top-right
// corner, a 1 px border and the app shadow. `plain` drops radius, border and
// shadow (the maximised window), with a 150 ms transition.
Item {
    id: surface
    property bool plain: false
    property real radius: plain ? 0 : 26
    Behavior on radius { NumberAnimation { duration: 150 } }

    // The app shadow, one glow per layer; the software renderer draws none.
    Repeater {
        model: Theme.shadowApp
        Effects.RectangularGlow {
            required property var modelData
            x: -modelData.spread + modelData.x
            y: -modelData.spread + modelData.y
            width: surface.width + 2 * modelData.spread
            height: surface.height + 2 * modelData.spread
            glowRadius: modelData.blur / 2
            spread: 0
            cornerRadius: surface.radius + glowRadius
            color: modelData.color
            opacity: surface.plain ? 0 : 1
            Behavior on opacity { NumberAnimation { duration: 150 } }
        }
    }

    // Shapes draw circular gradients only, so the surface is drawn stretched
    // by 1/squash and squeezed back: the glow's circle becomes its ellipse.
    Item {
        id: stretched
        readonly property real squash: (Theme.glowRadiusY * surface.height) / (Theme.glowRadiusX * Math.max(1, surface.width))
        width: surface.width
        height: surface.height / squash
        transform: Scale { yScale: stretched.squash }

        Shape {
            anchors.fill: parent
            ShapePath {
                id: outline
                strokeWidth: -1
                fillColor: Theme.bg
                Behavior on fillColor { ColorAnimation { duration: Theme.surfaceFadeMs } }
                readonly property real rx: surface.radius
                readonly property real ry: surface.radius / stretched.squash
                startX: outline.rx; startY: 0
                PathLine { x: stretched.width - outline.rx; y: 0 }
                PathArc { x: stretched.width; y: outline.ry; radiusX: outline.rx; radiusY: outline.ry }
                PathLine { x: stretched.width; y: stretched.height - outline.ry }
                PathArc { x: stretched.width - outline.rx; y: stretched.height; radiusX: outline.rx; radiusY: outline.ry }
                PathLine { x: outline.rx; y: stretched.height }
                PathArc { x: 0; y: stretched.height - outline.ry; radiusX: outline.rx; radiusY: outline.ry }
                PathLine { x: 0; y: outline.ry }
                PathArc { x: outline.rx; y: 0; radiusX: outline.rx; radiusY: outline.ry }
            }
            ShapePath {
                strokeWidth: -1
                fillGradient: RadialGradient {
                    centerX: Theme.glowCenterX * stretched.width
                    centerY: Theme.glowCenterY * stretched.height
                    centerRadius: Theme.glowRadiusX * stretched.width
                    focalX: centerX
                    focalY: centerY
                    GradientStop { position: 0; color: Theme.glow }
                    GradientStop { position: Theme.glowFadeAt; color: Qt.rgba(Theme.glow.r, Theme.glow.g, Theme.glow.b, 0) }
                }
                startX: outline.rx; startY: 0
                PathLine { x: stretched.width - outline.rx; y: 0 }
                PathArc { x: stretched.width; y: outline.ry; radiusX: outline.rx; radiusY: outline.ry }
                PathLine { x: stretched.width; y: stretched.height - outline.ry }
                PathArc { x: stretched.width - outline.rx; y: stretched.height; radiusX: outline.rx; radiusY: outline.ry }
                PathLine { x: outline.rx; y: stretched.height }
                PathArc { x: 0; y: stretched.height - outline.ry; radiusX: outline.rx; radiusY: outline.ry }
                PathLine { x: 0; y: outline.ry }
                PathArc { x: outline.rx; y: 0; radiusX: outline.rx; radiusY: outline.ry }
            }
        }
    }

    Rectangle {
        anchors.fill: parent
        radius: surface.radius
        color: "transparent"
        border.width: surface.plain ? 0 : 1
        border.color: Theme.hairStrong
    }
}
