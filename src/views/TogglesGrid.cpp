/*
 * Lays out cards or rows for a width and tracks one drag over them. Width and view changes
 * recompute m_measures, which columnAt() and roomShift() read. A drag runs from beginDrag()
 * through moveDrag() calls to endDrag(); the last two do nothing unless a drag is on, which a
 * non-empty m_dragHotkeyId marks. Nothing is reordered here: endDrag() only emits a signal asking
 * for it.
 */
#include "views/TogglesGrid.h"

#include "deck/DeckBuilding.h"

#include <QVariantMap>

#include <algorithm>
#include <cmath>

namespace quenza {

TogglesGrid::Measures TogglesGrid::measure(double width, bool listView)
{
    Measures m;
    if (listView) {
        // n columns have n - 1 gaps, so one gap is added to the width before dividing: 410 gives
        // 420 / 210 = 2 columns of 200. At least one column remains, which keeps the division
        // below from being by zero.
        m.columns = std::max(1, int(std::floor((width + ColumnGap) / (RowMinWidth + ColumnGap))));
        m.cellWidth = (width - ColumnGap * (m.columns - 1)) / m.columns;
        m.cellHeight = RowHeight;
        m.rowGap = ListRowGap;
        return m;
    }
    const int fit = int(std::floor((width + ColumnGap) / (CardMaxWidth + ColumnGap)));
    m.columns = std::max(MinimumCardColumns, fit);
    // At width 425, 435 / 145 fits 3 cards of 135. At 300 only 2 would fit, so three shrink to 100
    // - 7 = 93, taking 299 with their two gaps.
    m.cellWidth = fit >= MinimumCardColumns ? CardMaxWidth : width / MinimumCardColumns - 7;
    m.cellHeight = m.cellWidth;
    m.rowGap = CardRowGap;
    return m;
}

TogglesGrid::TogglesGrid(QObject *parent) : QObject(parent), m_measures(measure(0, false))
{
}

void TogglesGrid::setWidth(double width)
{
    if (width == m_width)
        return;
    m_width = width;
    remeasure();
}

void TogglesGrid::setListView(bool listView)
{
    if (listView == m_listView)
        return;
    m_listView = listView;
    remeasure();
}

void TogglesGrid::setReducedMotion(bool reducedMotion)
{
    if (reducedMotion == m_reducedMotion)
        return;
    m_reducedMotion = reducedMotion;
    changed();
}

void TogglesGrid::remeasure()
{
    m_measures = measure(m_width, m_listView);
    emit measuresChanged();
    // roomShift() depends on the measures too, so its revision must rise with them.
    changed();
}

int TogglesGrid::columnAt(double x) const
{
    // With cells of 135, x = 139 gives 144 / 145, column 0, and x = 140 gives column 1. The first
    // column also reaches 5 px to its left.
    const double column = std::floor((x + ColumnGap / 2) / (m_measures.cellWidth + ColumnGap));
    return column < 0 ? -1 : int(column);
}

void TogglesGrid::beginDrag(const QString &hotkeyId, const QString &name, const QString &groupId, int place,
                            const QRectF &cardArea, const QVariantList &tabs)
{
    m_dragHotkeyId = hotkeyId;
    m_dragName = name;
    m_dragGroup = groupId;
    m_dragPlace = place;
    m_hoverPlace = place;
    m_dropTab.clear();
    m_cardArea = cardArea;
    m_tabs.clear();
    for (const QVariant &tab : tabs) {
        const QVariantMap r = tab.toMap();
        m_tabs.push_back(
            {r.value(QStringLiteral("tabId")).toString(),
             QRectF(r.value(QStringLiteral("x")).toDouble(), r.value(QStringLiteral("y")).toDouble(),
                    r.value(QStringLiteral("width")).toDouble(), r.value(QStringLiteral("height")).toDouble())});
    }
    m_sliding = true;
    changed();
}

void TogglesGrid::moveDrag(const QPointF &p, const QString &groupId, int place)
{
    if (!dragging())
        return;
    m_pointer = p;
    m_dropTab = tabAt(p);
    // A tab wins over a card: while the pointer is on one, no place is hovered.
    m_hoverPlace = m_dropTab.isEmpty() ? targetPlace(p, groupId, place) : -1;
    changed();
}

void TogglesGrid::endDrag(const QPointF &p, const QString &groupId, int place, const QString &hotkeyId, bool cancelled)
{
    if (!dragging())
        return;
    // Copied because the id is cleared before the signals at the end use it.
    const QString moved = m_dragHotkeyId;
    const QString tab = cancelled ? QString() : tabAt(p);
    // A drop on the dragged card itself asks for nothing.
    const bool reorder = !cancelled && tab.isEmpty() && targetPlace(p, groupId, place) >= 0 && hotkeyId != moved;
    // Nothing slides back: a drop redraws the group in its new order in the same frame.
    m_dragHotkeyId.clear();
    m_dragName.clear();
    m_dragGroup.clear();
    m_dragPlace = -1;
    m_hoverPlace = -1;
    m_dropTab.clear();
    m_tabs.clear();
    m_sliding = false;
    changed();
    // Emitted last, when the drag state is already cleared, so a connected slot finds dragging()
    // false.
    if (!tab.isEmpty())
        emit droppedOnTab(moved, tab);
    else if (reorder)
        emit reordered(moved, hotkeyId);
}

QPointF TogglesGrid::roomShift(const QString &groupId, int place, int revision) const
{
    Q_UNUSED(revision)
    if (!dragging() || groupId != m_dragGroup || place == m_dragPlace)
        return {};
    const int to = deck::placeAfterMove(place, m_dragPlace, m_hoverPlace);
    const int columns = m_measures.columns;
    // Places count line by line, so a change of line shifts both ways: with 3 columns of 135 px
    // cards, going from place 3 to 2 gives x = 2 * 145 = 290 and y = -145.
    return {(to % columns - place % columns) * (m_measures.cellWidth + ColumnGap),
            (to / columns - place / columns) * (m_measures.cellHeight + m_measures.rowGap)};
}

QPointF TogglesGrid::dragOffset(const QPointF &origin, const QPointF &pressPoint, const QPointF &p, double cellWidth,
                                double cellHeight) const
{
    double x = origin.x() + p.x() - pressPoint.x();
    double y = origin.y() + p.y() - pressPoint.y();
    if (m_dropTab.isEmpty()) {
        // The left and top limits are applied last, so they win when the card is larger than the
        // area.
        x = std::max(m_cardArea.x(), std::min(m_cardArea.x() + m_cardArea.width() - cellWidth, x));
        y = std::max(m_cardArea.y(), std::min(m_cardArea.y() + m_cardArea.height() - cellHeight, y));
    }
    return {x - origin.x(), y - origin.y()};
}

QString TogglesGrid::tabAt(const QPointF &p) const
{
    // The first match wins if tabs overlap. The rectangles are those measured at beginDrag().
    for (const TabRect &tab : m_tabs) {
        const QRectF &r = tab.rect;
        // Left and top edges inside, right and bottom edges outside.
        if (p.x() >= r.x() && p.x() < r.x() + r.width() && p.y() >= r.y() && p.y() < r.y() + r.height())
            return tab.tabId;
    }
    return {};
}

int TogglesGrid::targetPlace(const QPointF &p, const QString &groupId, int place) const
{
    // Outside the card area a card may still be found beyond its clipped edge.
    const QRectF &a = m_cardArea;
    const bool inArea = p.x() >= a.x() && p.y() >= a.y() && p.x() < a.x() + a.width() && p.y() < a.y() + a.height();
    return inArea && place >= 0 && groupId == m_dragGroup ? place : -1;
}

void TogglesGrid::changed()
{
    // Raised before the signal, so a binding evaluated again in response reads the new number.
    ++m_revision;
    emit dragChanged();
}

} // namespace quenza
