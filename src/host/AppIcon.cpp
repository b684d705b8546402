#include "AppIcon.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

#include <algorithm>

namespace quenza {

QIcon AppIcon::create()
{
    QIcon icon;
    for (const int size : {16, 20, 24, 32, 48, 64, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        const QRectF tile(0.5, 0.5, size - 1.0, size - 1.0);
        QLinearGradient fill(tile.topLeft(), tile.bottomRight());
        fill.setColorAt(0, QColor(0x7c, 0x5c, 0xff));
        fill.setColorAt(1, QColor(0x2f, 0x8f, 0xff));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawRoundedRect(tile, size * 0.22, size * 0.22);
        // A ring with a tail: the letter Q drawn as strokes, legible down to 16 px.
        QPen pen(Qt::white, std::max(1.5, size * 0.11), Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        const qreal r = size * 0.26;
        const QPointF c(size * 0.48, size * 0.48);
        painter.drawEllipse(c, r, r);
        painter.drawLine(QPointF(c.x() + r * 0.45, c.y() + r * 0.45), QPointF(size * 0.80, size * 0.80));
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace quenza
