#pragma once

#include "base/ScopedTimer.h"

#include <functional>

namespace quenza {

class Scheduler;

// Tells a click from a double-click: every click restarts the window; a second click
// inside it is a double-click at once, and a window that runs out after one click is a
// single click.
class ClickCounter {
public:
    ClickCounter(Scheduler &scheduler, int windowMs, std::function<void()> single, std::function<void()> twice);

    void click();
    // Forgets a pending click without acting on it.
    void reset();

private:
    ScopedTimer m_timer;
    int m_windowMs;
    int m_count = 0;
    std::function<void()> m_single;
    std::function<void()> m_twice;
};

} // namespace quenza
