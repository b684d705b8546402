#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>

namespace quenza {

// Which corner of the compact window holds the floating button. `left`: the button sits
// at the window's right edge and the quick panel unfolds to its left; `up`: it sits at
// the bottom and the panel unfolds upwards.
struct Quadrant {
    bool up = false;
    bool left = false;
    bool operator==(const Quadrant &) const = default;
};

enum class DockEdge { None, Left, Right, Top, Bottom };

// Where a dropped button docks: the edge, the button's offset inside the window, the
// monitor and the button's free position at the drop (all physical pixels).
struct DockRecord {
    DockEdge edge = DockEdge::None;
    QPoint offset;
    QRect monitor;
    QPoint free;
    double scale = 1.0;
};

// What the compact window draws besides the floating button, in its own logical pixels.
struct CompactParts {
    Quadrant quadrant;
    // The quick panel's column while it shows (open, or still fading out), and its size.
    bool panelShown = false;
    QSize panel;
    bool hintShown = false;
    // A menu or a dialog over the window.
    bool overlay = false;
};

// The numbers and placements of the compact window. Sizes are logical pixels; every
// position is physical (logical × scale factor), as the window is moved in physical pixels.
class CompactGeometry {
public:
    static constexpr QSize window{420, 620};
    static constexpr int button = 60;
    static constexpr int margin = 10;
    static constexpr int tuckedStrip = 14;
    static constexpr int dragThreshold = 14; // physical
    static constexpr int edgeTolerance = 3;  // physical at scale 1
    static constexpr int doubleClickMs = 220;
    static constexpr int hintDelayMs = 1000;
    static constexpr int dockMs = 200;

    // The button's top-left inside the window for a quadrant.
    static QPoint buttonOffset(Quadrant quadrant, double scale);
    static int buttonSize(double scale);
    // The smallest rectangle holding every monitor; 0, 0, 1920 × 1080 when none is known.
    static QRect boundingBox(const QList<QRect> &monitors);
    // Keeps the whole button inside `box`.
    static QPoint clampButton(QPoint button, double scale, QRect box);
    // The quadrant a button at `button` belongs to on `monitor`: left of the centre
    // unfolds rightwards, above it downwards.
    static Quadrant quadrantAt(QPoint button, double scale, QRect monitor);
    // The edge a dropped button touches, tested left, right, top, bottom.
    static DockEdge dockEdge(QPoint button, double scale, QRect monitor);
    // The window's position for a docked button, fully shown or tucked to a strip.
    static QPoint dockedWindowPosition(const DockRecord &dock, bool shown);
    // The docking move's curve: 1 − (1 − t)³.
    static double easeOut(double t);

    // The parts of the window that take the pointer, in its logical pixels: the button
    // with its badges, the quick panel while it shows (with room for its slide and its
    // buttons' tooltips), the hint's band beside the button while it shows, the whole
    // window under a menu or a dialog. Clicks anywhere else reach what lies beneath.
    static QList<QRect> inputAreas(const CompactParts &parts);
};

} // namespace quenza
