#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>

namespace quenza {

// The line icons drawn in one color at a pixel size. Each icon's drawing is parsed
// and rasterised once per size and kept, so a grid of all icons, or the same icon in
// another color, costs a copy and a fill instead of an SVG parse. Safe from any thread
// (the image provider may be asked from the loader's threads).
class IconCoverage {
public:
    static QImage draw(const QString &id, QSize size, const QColor &color);
};

} // namespace quenza
