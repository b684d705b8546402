/*
 * Draws the icon from vector shapes on demand and keeps one pixmap per side length in m_drawn.
 * paint() fetches its tile through pixmap(), so both share that cache. Mode and state are ignored,
 * so a disabled icon looks like a normal one.
 */
#include "AppIconEngine.h"

#include <QPainter>

#include <algorithm>

namespace quenza {
namespace {

// The sizes the taskbar, the title bar and the notification area use.
constexpr int DrawnSizes[] = {16, 20, 24, 32, 48, 64, 256};

void drawTile(QPainter &painter, qreal size)
{
    painter.setRenderHint(QPainter::Antialiasing);
    // The half-pixel inset keeps the antialiased edge inside the pixmap: at 16 px the tile runs
    // from 0.5 to 15.5.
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
}

} // namespace

void AppIconEngine::paint(QPainter *painter, const QRect &rect, QIcon::Mode, QIcon::State)
{
    // The tile stays square and sits at the top left, not centred: a 32x20 rect gets a 20 px tile.
    const int side = std::min(rect.width(), rect.height());
    if (side <= 0)
        return;
    painter->drawPixmap(rect.topLeft(), pixmap(QSize(side, side), QIcon::Normal, QIcon::Off));
}

QPixmap AppIconEngine::pixmap(const QSize &size, QIcon::Mode, QIcon::State)
{
    const int side = std::min(size.width(), size.height());
    if (side <= 0)
        return {};
    auto drawn = m_drawn.constFind(side);
    if (drawn != m_drawn.constEnd())
        return *drawn;
    QPixmap tile(side, side);
    tile.fill(Qt::transparent);
    QPainter painter(&tile);
    drawTile(painter, side);
    // The painter must let go of the pixmap before it is copied into the cache and returned.
    painter.end();
    m_drawn.insert(side, tile);
    return tile;
}

QList<QSize> AppIconEngine::availableSizes(QIcon::Mode, QIcon::State)
{
    QList<QSize> sizes;
    for (const int side : DrawnSizes)
        sizes.append(QSize(side, side));
    return sizes;
}

QIconEngine *AppIconEngine::clone() const
{
    // The copy takes the tiles drawn so far with it.
    return new AppIconEngine(*this);
}

QString AppIconEngine::key() const
{
    return QStringLiteral("quenza-app-icon");
}

} // namespace quenza
