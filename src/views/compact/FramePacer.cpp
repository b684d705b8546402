/*
 * Runs requested work after a one-shot frame delay, so nothing ticks while no caller asks.
 */
#include "FramePacer.h"

#include <cmath>

namespace quenza {

FramePacer::FramePacer(Scheduler &scheduler, int frameMs) : m_timer(scheduler)
{
    setFrameMs(frameMs);
}

void FramePacer::request(std::function<void()> work)
{
    m_work = std::move(work);
    // The running timer is left alone, so steady requests cannot keep postponing the frame.
    if (m_timer.isActive())
        return;
    m_timer.startOneShot(m_frameMs, [this] {
        // Taken out first: the work may ask for the next frame.
        std::function<void()> work = std::move(m_work);
        m_work = nullptr;
        if (work)
            work();
    });
}

void FramePacer::cancel()
{
    m_timer.stop();
    m_work = nullptr;
}

int FramePacer::frameMsFor(double refreshRate)
{
    // The negated test also catches NaN. 60 Hz gives 17 ms, 144 Hz gives 7.
    if (!(refreshRate > 1.0))
        refreshRate = 60.0;
    return int(std::ceil(1000.0 / refreshRate));
}

} // namespace quenza
