/*
 * Paints a whole grid of icons as one item and maps points to cells and back. Setters that affect
 * the grid's geometry emit layoutChanged, which recomputes the implicit size and repaints; the
 * others emit looksChanged, which only repaints. Painting covers just the part of the grid that
 * starts at m_viewTop and is as tall as the item.
 */
#include "views/style/IconSheet.h"

#include "views/style/IconCoverage.h"

#include <QPainter>
#include <QQuickWindow>

#include <cmath>

namespace quenza {

IconSheet::IconSheet(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    connect(this, &IconSheet::layoutChanged, this, &IconSheet::relayout);
    connect(this, &IconSheet::looksChanged, this, [this] { update(); });
}

void IconSheet::setIcons(const QStringList &icons)
{
    if (icons == m_icons)
        return;
    m_icons = icons;
    emit layoutChanged();
}

void IconSheet::setColumns(int columns)
{
    // At least one column, since relayout and cellPosition divide by this number.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    emit layoutChanged();
}

void IconSheet::setCellSize(qreal size)
{
    if (qFuzzyCompare(size, m_cellSize))
        return;
    m_cellSize = size;
    emit layoutChanged();
}

void IconSheet::setGap(qreal gap)
{
    if (qFuzzyCompare(gap, m_gap))
        return;
    m_gap = gap;
    emit layoutChanged();
}

void IconSheet::setLeadingCells(int cells)
{
    cells = std::max(0, cells);
    if (cells == m_leadingCells)
        return;
    m_leadingCells = cells;
    emit layoutChanged();
}

void IconSheet::setIconSize(qreal size)
{
    if (qFuzzyCompare(size, m_iconSize))
        return;
    m_iconSize = size;
    emit looksChanged();
}

void IconSheet::setColor(const QColor &color)
{
    if (color == m_color)
        return;
    m_color = color;
    emit looksChanged();
}

void IconSheet::setHiddenIcon(const QString &id)
{
    if (id == m_hiddenIcon)
        return;
    m_hiddenIcon = id;
    emit looksChanged();
}

void IconSheet::setViewTop(qreal top)
{
    if (qFuzzyCompare(top, m_viewTop))
        return;
    m_viewTop = top;
    emit looksChanged();
}

void IconSheet::relayout()
{
    // Rounds up so that a partly filled last row counts: 10 cells in 3 columns give (10 + 2) / 3 =
    // 4 rows. The gap after the last column and row is then taken off.
    const int rows = (cellCount() + m_columns - 1) / m_columns;
    setImplicitWidth(m_columns * (m_cellSize + m_gap) - m_gap);
    setImplicitHeight(rows > 0 ? rows * (m_cellSize + m_gap) - m_gap : 0);
    update();
}

// Takes a point in the whole grid's coordinates; m_viewTop is not added here. Gaps belong to no
// cell: with a pitch of 50 and cells of 40, x = 95 falls in column 1 but 45 into it, so the result
// is -1.
int IconSheet::cellAt(qreal x, qreal y) const
{
    const qreal pitch = this->pitch();
    if (x < 0 || y < 0 || pitch <= 0)
        return -1;
    const int column = int(std::floor(x / pitch));
    const int row = int(std::floor(y / pitch));
    if (column >= m_columns || x - column * pitch >= m_cellSize || y - row * pitch >= m_cellSize)
        return -1;
    const int cell = row * m_columns + column;
    return cell < cellCount() ? cell : -1;
}

QPointF IconSheet::cellPosition(int cell) const
{
    const qreal pitch = this->pitch();
    return {(cell % m_columns) * pitch, (cell / m_columns) * pitch};
}

void IconSheet::paint(QPainter *painter)
{
    const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
    // Rasterises at device pixels to stay sharp: size 22 at ratio 1.25 is 27.5, rounded up to 28
    // and scaled smoothly into the 22-unit square.
    const int pixels = int(std::ceil(m_iconSize * ratio));
    const QSize size(pixels, pixels);
    const qreal inset = (m_cellSize - m_iconSize) / 2;
    painter->setRenderHint(QPainter::SmoothPixmapTransform);
    painter->translate(0, -m_viewTop);
    for (int i = 0; i < m_icons.size(); ++i) {
        // Skipping leaves the cell empty; the other icons keep their places because positions come
        // from i.
        if (m_icons[i] == m_hiddenIcon)
            continue;
        const QPointF cell = cellPosition(m_leadingCells + i);
        // Rows wholly above or below the visible band are skipped before their icons are fetched
        // or rasterised.
        if (cell.y() + m_cellSize <= m_viewTop || cell.y() >= m_viewTop + height())
            continue;
        const QPointF corner = cell + QPointF(inset, inset);
        painter->drawImage(QRectF(corner, QSizeF(m_iconSize, m_iconSize)),
                           IconCoverage::draw(m_icons[i], size, m_color));
    }
}

} // namespace quenza
