#pragma once

#include "base/ScopedTimer.h"

#include <functional>

namespace quenza {

class Scheduler;

// Runs at most one piece of work per display frame: work asked for while a frame is
// pending replaces the work waiting for it, so only the latest is done.
class FramePacer {
public:
    // frameMs: the display's frame length, rounded up so the pace never exceeds its rate.
    FramePacer(Scheduler &scheduler, int frameMs);

    void setFrameMs(int frameMs) { m_frameMs = frameMs > 0 ? frameMs : 1; }
    int frameMs() const { return m_frameMs; }

    void request(std::function<void()> work);
    void cancel();
    bool pending() const { return m_timer.isActive(); }

    // The frame length for a refresh rate in hertz (60 Hz when unknown).
    static int frameMsFor(double refreshRate);

private:
    ScopedTimer m_timer;
    int m_frameMs;
    std::function<void()> m_work;
};

} // namespace quenza
