#pragma once

#include <QRect>
#include <QSize>

namespace quenza {

// A window's size and place inside a screen's available area (the screen less its
// taskbars and docks), so that its title bar and buttons can always be reached: on a
// 1920 × 1080 screen at 150 % a 1440 × 880 window would hang off every edge.
struct WindowFit {
    // Logical pixels.
    QRect geometry;
    QSize minimum;

    // `available`: the area in physical pixels (logical × scale), `scale`: the screen's
    // scale factor; `wanted` and `minimum` in logical pixels. Each side keeps its minimum
    // where that fits and shrinks to the area where it does not; the window takes its
    // wanted size where that fits, else the whole area, and is centred in the area.
    static WindowFit centred(QRect available, double scale, QSize wanted, QSize minimum);

    // The same for a window that has a place already (logical): it stays where it is when
    // it lies inside the area at its size, else it is fitted and centred as above.
    static WindowFit kept(QRect available, double scale, QRect geometry, QSize minimum);

    // The available area in logical pixels: whole pixels inside the physical area.
    static QRect logicalArea(QRect available, double scale);
};

} // namespace quenza
