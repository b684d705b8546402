/*
 * Keeps timers in a map by id beside a virtual clock that starts at 0. Both start functions store
 * their timer through add(). To move time, advance() repeatedly picks the earliest due timer, sets
 * the clock to its deadline and runs its callback, then searches again because that callback may
 * have added or cancelled timers.
 */
#include "ManualScheduler.h"

#include <algorithm>

namespace quenza::testing {

Scheduler::TimerId ManualScheduler::add(qint64 delay, qint64 period, std::function<void()> callback)
{
    const TimerId id = m_nextId++;
    m_timers.emplace(id, Timer{m_now + std::max<qint64>(0, delay), period, m_nextSequence++, std::move(callback)});
    return id;
}

Scheduler::TimerId ManualScheduler::startOneShot(qint64 delayMs, std::function<void()> callback)
{
    return add(delayMs, 0, std::move(callback));
}

Scheduler::TimerId ManualScheduler::startPeriodic(qint64 periodMs, std::function<void()> callback)
{
    // At least 1, since a stored period of 0 means one-shot.
    const qint64 period = std::max<qint64>(1, periodMs);
    return add(period, period, std::move(callback));
}

void ManualScheduler::cancel(TimerId id)
{
    m_timers.erase(id);
}

bool ManualScheduler::isActive(TimerId id) const
{
    return m_timers.count(id) != 0;
}

void ManualScheduler::advance(qint64 ms)
{
    const qint64 target = m_now + std::max<qint64>(0, ms);
    for (;;) {
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            if (it->second.deadline > target)
                continue;
            if (next == m_timers.end()
                || std::tie(it->second.deadline, it->second.sequence)
                    < std::tie(next->second.deadline, next->second.sequence))
                next = it;
        }
        if (next == m_timers.end())
            break;
        m_now = next->second.deadline;
        std::function<void()> callback;
        if (next->second.period > 0) {
            // Moved on before the callback runs, so cancelling from inside it works. With period
            // 40, advance(100) fires at 40 and 80 and leaves 120.
            next->second.deadline += next->second.period;
            next->second.sequence = m_nextSequence++;
            callback = next->second.callback; // copy: the callback may cancel its own timer
        } else {
            // Erased before the call, so isActive() is already false inside the callback.
            callback = std::move(next->second.callback);
            m_timers.erase(next);
        }
        callback();
    }
    m_now = target;
}

} // namespace quenza::testing
