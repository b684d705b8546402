/*
 * Keeps at most one pending timer per port and hotkey, and drops the map entry when its timer
 * fires, is replaced or is cancelled, so the map lists just the reverts still due.
 */
#include "AutoRevertTimers.h"

#include <cmath>

namespace quenza {

AutoRevertTimers::~AutoRevertTimers()
{
    for (const auto &[key, timer] : m_timers)
        m_scheduler.cancel(timer);
}

void AutoRevertTimers::start(int port, const QString &hotkeyId, double seconds, std::function<void()> revert)
{
    // The negated test turns NaN away along with zero and negative values.
    if (!(seconds > 0))
        return;
    const Key key{port, hotkeyId};
    const auto existing = m_timers.find(key);
    if (existing != m_timers.end()) {
        m_scheduler.cancel(existing->second);
        m_timers.erase(existing);
    }
    const qint64 delayMs = qint64(std::llround(seconds * 1000.0));
    m_timers[key] = m_scheduler.startOneShot(delayMs, [this, key, revert = std::move(revert)] {
        // Erased before revert() runs, so a revert that starts a new timer for this key does not
        // have its fresh entry erased afterwards.
        m_timers.erase(key);
        revert();
    });
}

void AutoRevertTimers::cancelPort(int port)
{
    for (auto it = m_timers.begin(); it != m_timers.end();) {
        if (it->first.first == port) {
            m_scheduler.cancel(it->second);
            it = m_timers.erase(it);
        } else {
            ++it;
        }
    }
}

int AutoRevertTimers::pendingCount(int port) const
{
    int count = 0;
    for (const auto &[key, timer] : m_timers)
        count += key.first == port ? 1 : 0;
    return count;
}

} // namespace quenza
