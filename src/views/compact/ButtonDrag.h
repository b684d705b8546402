#pragma once

#include "views/compact/CompactGeometry.h"
#include "views/compact/FramePacer.h"

#include <QPointF>

#include <optional>

namespace quenza {

class Scheduler;
class WindowOperations;

// Dragging the compact window by its floating button. A press reads the window's place,
// the scale and the monitors; moves within the threshold are still a click; past it the
// window follows the pointer, the button kept inside the monitors' bounding box, with
// at most one window move per display frame carrying the latest target.
class ButtonDrag {
public:
    // Where a dragged button was let go (physical pixels).
    struct Drop {
        QPoint windowPosition;
        QPoint buttonPosition;
        double scale = 1.0;
        QRect boundingBox;
    };

    ButtonDrag(Scheduler &scheduler, WindowOperations &window, int frameMs);

    void setFrameMs(int frameMs) { m_frames.setFrameMs(frameMs); }

    // `screen`: the pointer in logical screen coordinates; `quadrant`: where the button
    // sits in the window now.
    void press(QPointF screen, Quadrant quadrant);
    // True on the move that starts the drag.
    bool move(QPointF screen);
    // The drop after a drag; nothing for a click (or when no press is held).
    std::optional<Drop> release();
    // Drops the press without a click or a drop (the window is going away).
    void cancel();

    bool active() const { return m_active; }
    bool moved() const { return m_moved; }

private:
    void moveWindow();

    WindowOperations &m_window;
    FramePacer m_frames;
    bool m_active = false;
    bool m_ready = false;
    bool m_moved = false;
    QPointF m_pressPoint;
    QPoint m_windowStart;
    QPoint m_offset;
    QPoint m_target;
    QRect m_box;
    double m_scale = 1.0;
};

} // namespace quenza
