// The yardstick of the drawing cost: a bare Qt Quick window of Quenza's size and window
// format with N icons that breathe exactly as Quenza's do (1.9 s: 1 → 1.18 at 42% →
// 1.08 at 60% → 1, the same 28 px line glyph from an image provider), and nothing else.
// With --cached-backdrop its background is drawn once into a texture (a layer), which
// every frame then copies whole: the least any window with still content of its full
// size draws per frame when something in it moves and the scene graph redraws it all.
// Usage: breathing_icons_probe <N> [--cached-backdrop]
#include <QGuiApplication>
#include <QPainter>
#include <QQmlApplicationEngine>
#include <QQuickImageProvider>
#include <QQuickWindow>

namespace {

// A 24 × 24 stroke glyph (a bolt in a circle), drawn at the requested size.
class GlyphProvider : public QQuickImageProvider {
public:
    GlyphProvider() : QQuickImageProvider(QQuickImageProvider::Image) {}
    QImage requestImage(const QString &, QSize *size, const QSize &requested) override
    {
        const int side = requested.isValid() ? requested.width() : 24;
        QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(side / 24.0, side / 24.0);
        painter.setPen(QPen(QColor(0x2a, 0x2a, 0x33), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        painter.drawEllipse(QRectF(3, 3, 18, 18));
        painter.drawPolyline(QPolygonF({{13, 6}, {9, 12.5}, {15, 12.5}, {11, 18}}));
        if (size)
            *size = image.size();
        return image;
    }
};

} // namespace

int main(int argc, char *argv[])
{
    // The same window format as Quenza's main window.
    QQuickWindow::setDefaultAlphaBuffer(true);
    QGuiApplication app(argc, argv);
    const int count = argc > 1 ? QByteArray(argv[1]).toInt() : 3;
    const bool cachedBackdrop = argc > 2 && QByteArray(argv[2]) == "--cached-backdrop";
    QQmlApplicationEngine engine;
    engine.addImageProvider(QStringLiteral("glyph"), new GlyphProvider);
    engine.setInitialProperties(
        {{QStringLiteral("iconCount"), count}, {QStringLiteral("cachedBackdrop"), cachedBackdrop}});
    engine.loadData(R"(
import QtQuick
Window {
    id: root
    property int iconCount: 3
    property bool cachedBackdrop: false
    width: 1440; height: 880; visible: true; color: "transparent"
    Item {
        anchors.fill: parent
        Rectangle {
            anchors.fill: parent
            color: "#f6f5f2"
            radius: root.cachedBackdrop ? 26 : 0
            layer.enabled: root.cachedBackdrop
        }
        Grid {
            x: 40; y: 40
            columns: 8; spacing: 40
            Repeater {
                model: root.iconCount
                Item {
                    width: 135; height: 80
                    Image {
                        id: icon
                        anchors.centerIn: parent
                        width: 28; height: 28
                        sourceSize: Qt.size(56, 56)
                        source: "image://glyph/bolt"
                        smooth: true
                        property real phase: 0
                        function inOutSine(f) { return (1 - Math.cos(Math.PI * f)) / 2 }
                        scale: phase === 0 ? 1
                             : phase < 798 ? 1 + 0.18 * inOutSine(phase / 798)
                             : phase < 1140 ? 1.18 - 0.10 * inOutSine((phase - 798) / 342)
                             : 1.08 - 0.08 * inOutSine((phase - 1140) / 760)
                        NumberAnimation on phase { loops: Animation.Infinite; from: 0; to: 1900; duration: 1900 }
                    }
                }
            }
        }
    }
}
)");
    if (engine.rootObjects().isEmpty())
        return 1;
    return app.exec();
}
