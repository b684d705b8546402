/*
 * Slides the window through a chain of paced frames, each step() asking for the next until the
 * time is up. The place comes from the elapsed time, not from a count of steps, so late frames
 * skip positions without slowing the slide.
 */
#include "DockAnimation.h"

#include "base/Logging.h"
#include "base/Scheduler.h"
#include "views/window/WindowOperations.h"
#include "views/compact/CompactGeometry.h"

#include <cmath>

namespace quenza {

DockAnimation::DockAnimation(Scheduler &scheduler, WindowOperations &window, int frameMs)
    : m_scheduler(scheduler), m_window(window), m_frames(scheduler, frameMs)
{
}

void DockAnimation::start(QPoint target)
{
    // Needed before the position is read: if that fails, a step still waiting would pull the
    // window back onto the old slide.
    m_frames.cancel();
    m_to = target;
    const Result<QPoint> position = m_window.outerPosition();
    if (!position) {
        // Nowhere to ease from: the window goes straight to where it belongs.
        qCDebug(lcWin).noquote() << "[win] dock: position unknown:" << position.error();
        if (const Result<void> moved = m_window.setPhysicalPosition(target); !moved)
            qCDebug(lcWin).noquote() << "[win] dock move failed:" << moved.error();
        return;
    }
    m_from = position.value();
    m_startSeconds = m_scheduler.monotonicSeconds();
    m_frames.request([this] { step(); });
}

void DockAnimation::step()
{
    // After 0.1 s, t is 0.5 and eased 0.875, so a slide from 0 to 1000 is at 875.
    const double t = (m_scheduler.monotonicSeconds() - m_startSeconds) * 1000.0 / CompactGeometry::dockMs;
    const double eased = CompactGeometry::easeOut(t);
    const QPoint at(int(std::lround(m_from.x() + (m_to.x() - m_from.x()) * eased)),
                    int(std::lround(m_from.y() + (m_to.y() - m_from.y()) * eased)));
    if (const Result<void> moved = m_window.setPhysicalPosition(at); !moved)
        qCDebug(lcWin).noquote() << "[win] dock move failed:" << moved.error();
    // The step that finds t at 1 or more has already put the window on the target, so the chain
    // can end.
    if (t < 1.0)
        m_frames.request([this] { step(); });
}

} // namespace quenza
