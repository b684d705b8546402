/*
 * Turns pointer positions into window positions, one press at a time. press() takes a snapshot of
 * the scale, window place and monitors, and move() computes each target from that snapshot, so
 * rounding does not add up and a replaced frame loses nothing. m_active means a press is held,
 * m_ready that its snapshot is complete, and m_moved that the threshold was passed.
 */
#include "ButtonDrag.h"

#include "base/Logging.h"
#include "views/window/WindowOperations.h"

#include <cmath>

namespace quenza {

ButtonDrag::ButtonDrag(Scheduler &scheduler, WindowOperations &window, int frameMs)
    : m_window(window), m_frames(scheduler, frameMs)
{
}

void ButtonDrag::press(QPointF screen, Quadrant quadrant)
{
    m_frames.cancel();
    m_active = true;
    m_moved = false;
    m_ready = false;
    m_pressPoint = screen;

    const Result<double> scale = m_window.scaleFactor();
    const Result<QPoint> position = m_window.outerPosition();
    if (!scale || scale.value() <= 0 || !position) {
        // Without its place the window cannot follow; the press can still be a click.
        qCDebug(lcWin).noquote() << "[win] drag: window place unknown:"
                                 << (!position ? position.error() : QStringLiteral("no scale"));
        return;
    }
    m_scale = scale.value();
    m_windowStart = position.value();
    m_target = m_windowStart;
    m_offset = CompactGeometry::buttonOffset(quadrant, m_scale);
    m_box = CompactGeometry::boundingBox(m_window.allMonitors());
    m_ready = true;
}

bool ButtonDrag::move(QPointF screen)
{
    if (!m_active || !m_ready)
        return false;
    const QPointF delta = (screen - m_pressPoint) * m_scale;
    const QPoint physical(int(std::lround(delta.x())), int(std::lround(delta.y())));
    bool started = false;
    // Tested only until the drag starts, so dragging back near the press point still moves the
    // window. At scale 1.5, 9 logical pixels give 13.5, rounded to 14, and remain a click; 10 give
    // 15 and start the drag.
    if (!m_moved) {
        if (std::abs(physical.x()) <= CompactGeometry::dragThreshold
            && std::abs(physical.y()) <= CompactGeometry::dragThreshold)
            return false;
        m_moved = true;
        started = true;
    }
    // The clamp applies to the button, so the rest of the window may reach past the box; taking
    // the offset away again gives the window's position.
    const QPoint button = CompactGeometry::clampButton(m_windowStart + m_offset + physical, m_scale, m_box);
    m_target = button - m_offset;
    m_frames.request([this] { moveWindow(); });
    return started;
}

void ButtonDrag::moveWindow()
{
    if (const Result<void> moved = m_window.setPhysicalPosition(m_target); !moved)
        qCDebug(lcWin).noquote() << "[win] drag move failed:" << moved.error();
}

std::optional<ButtonDrag::Drop> ButtonDrag::release()
{
    if (!m_active)
        return std::nullopt;
    m_active = false;
    // The last move not yet made is made now, so the button rests where it was let go.
    const bool movePending = m_frames.pending();
    m_frames.cancel();
    if (!m_moved)
        return std::nullopt;
    m_moved = false;
    if (movePending)
        moveWindow();
    return Drop{m_target, m_target + m_offset, m_scale, m_box};
}

void ButtonDrag::cancel()
{
    m_frames.cancel();
    m_active = false;
    m_moved = false;
}

} // namespace quenza
