/*
 * Holds the first click back until the timer runs out, whereas the second acts inside click()
 * itself.
 */
#include "ClickCounter.h"

namespace quenza {

ClickCounter::ClickCounter(Scheduler &scheduler, int windowMs, std::function<void()> single,
                           std::function<void()> twice)
    : m_timer(scheduler), m_windowMs(windowMs), m_single(std::move(single)), m_twice(std::move(twice))
{
}

void ClickCounter::click()
{
    ++m_count;
    if (m_count >= 2) {
        // Cleared before the callback, so a click() made from within it starts a new count.
        reset();
        m_twice();
        return;
    }
    m_timer.startOneShot(m_windowMs, [this] {
        m_count = 0;
        m_single();
    });
}

void ClickCounter::reset()
{
    m_timer.stop();
    m_count = 0;
}

} // namespace quenza
