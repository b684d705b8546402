/*
 * Works out where the compact window, its button and its pointer areas go, from the quadrant, the
 * monitors and the scale. Nothing here keeps state, so each result follows from the arguments and
 * the class's constants. Logical sizes become physical pixels through one rounding helper, while
 * the pointer areas stay logical by taking the button's offset at scale 1.
 */
#include "CompactGeometry.h"

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

int scaled(double logical, double scale)
{
    // Rounds to the nearest pixel, halves away from zero: 14 at scale 1.25 is 17.5 and gives 18.
    return int(std::lround(logical * scale));
}

} // namespace

QPoint CompactGeometry::buttonOffset(Quadrant quadrant, double scale)
{
    // At scale 1 the far corner puts the button at 420 - 10 - 60 = 350 across and 620 - 10 - 60 =
    // 550 down.
    const int x = quadrant.left ? window.width() - margin - button : margin;
    const int y = quadrant.up ? window.height() - margin - button : margin;
    return {scaled(x, scale), scaled(y, scale)};
}

int CompactGeometry::buttonSize(double scale)
{
    return scaled(button, scale);
}

QRect CompactGeometry::boundingBox(const QList<QRect> &monitors)
{
    if (monitors.isEmpty())
        return {0, 0, 1920, 1080};
    QRect box = monitors.first();
    for (const QRect &monitor : monitors)
        box = box.united(monitor);
    return box;
}

QPoint CompactGeometry::clampButton(QPoint position, double scale, QRect box)
{
    const int size = buttonSize(scale);
    // The lower bound wins in a box narrower than the button.
    const auto clamp = [](int value, int low, int high) { return std::max(low, std::min(value, high)); };
    // The limit is built from x and width because QRect::right() is one pixel short of x + width.
    // In a box from 0 to 1920, a button of 60 stops at 1860.
    return {clamp(position.x(), box.x(), box.x() + box.width() - size),
            clamp(position.y(), box.y(), box.y() + box.height() - size)};
}

Quadrant CompactGeometry::quadrantAt(QPoint position, double scale, QRect monitor)
{
    const double half = buttonSize(scale) / 2.0;
    // A button centred exactly on the middle counts as left of it and above it. On a monitor 1920
    // wide at 0, a button of 60 flips only from x = 931.
    return {.up = position.y() + half > monitor.y() + monitor.height() / 2.0,
            .left = position.x() + half > monitor.x() + monitor.width() / 2.0};
}

DockEdge CompactGeometry::dockEdge(QPoint position, double scale, QRect monitor)
{
    const double tolerance = edgeTolerance * scale;
    const int size = buttonSize(scale);
    // The first match wins, so a button in the top left corner docks left. A button past the edge
    // matches too.
    if (position.x() <= monitor.x() + tolerance)
        return DockEdge::Left;
    if (position.x() + size >= monitor.x() + monitor.width() - tolerance)
        return DockEdge::Right;
    if (position.y() <= monitor.y() + tolerance)
        return DockEdge::Top;
    if (position.y() + size >= monitor.y() + monitor.height() - tolerance)
        return DockEdge::Bottom;
    return DockEdge::None;
}

QPoint CompactGeometry::dockedWindowPosition(const DockRecord &dock, bool shown)
{
    const int size = buttonSize(dock.scale);
    // A tucked button keeps only a strip of it on the monitor.
    const int hidden = size - scaled(tuckedStrip, dock.scale);
    const QRect &m = dock.monitor;
    QPoint button = dock.free;
    switch (dock.edge) {
    // Only the axis across the edge changes; the other keeps the drop's place. At scale 1 a tucked
    // button hides 60 - 14 = 46 pixels.
    case DockEdge::Left: button.setX(shown ? m.x() : m.x() - hidden); break;
    case DockEdge::Right: button.setX(shown ? m.x() + m.width() - size : m.x() + m.width() - size + hidden); break;
    case DockEdge::Top: button.setY(shown ? m.y() : m.y() - hidden); break;
    case DockEdge::Bottom: button.setY(shown ? m.y() + m.height() - size : m.y() + m.height() - size + hidden); break;
    case DockEdge::None: break;
    }
    return button - dock.offset;
}

QList<QRect> CompactGeometry::inputAreas(const CompactParts &parts)
{
    // The badges sit 2 px over the button's edge.
    constexpr int badgeOverhang = 2;
    // The panel slides 6 px while it fades, and its buttons' tooltips reach past its sides.
    constexpr int panelRoom = 24;
    // The hint's bubble, 8 px from the button: one line of type with its arrow.
    constexpr int hintBand = 8 + 40;
    constexpr int panelInset = 80;

    const QRect whole(QPoint(), window);
    if (parts.overlay)
        return {whole};
    const QRect button = QRect(buttonOffset(parts.quadrant, 1.0),
                               QSize(CompactGeometry::button, CompactGeometry::button));
    QList<QRect> areas{button.adjusted(-badgeOverhang, -badgeOverhang, badgeOverhang, badgeOverhang)};
    if (parts.panelShown && !parts.panel.isEmpty()) {
        const int x = parts.quadrant.left ? window.width() - margin - parts.panel.width() : margin;
        const int y = parts.quadrant.up ? window.height() - panelInset - parts.panel.height() : panelInset;
        areas.append(QRect(QPoint(x, y), parts.panel).adjusted(-panelRoom, -panelRoom, panelRoom, panelRoom) & whole);
    }
    if (parts.hintShown) {
        // QRect::bottom() is the last row inside, so the band below starts one further. Above a
        // button whose top is 550, it covers rows 502 to 549.
        const int y = parts.quadrant.up ? button.top() - hintBand : button.bottom() + 1;
        areas.append(QRect(0, y, window.width(), hintBand) & whole);
    }
    return areas;
}

double CompactGeometry::easeOut(double t)
{
    // Clamping holds a late frame at the end of the curve; halfway through, the result is already
    // 0.875.
    const double rest = 1.0 - std::clamp(t, 0.0, 1.0);
    return 1.0 - rest * rest * rest;
}

} // namespace quenza
