/*
 * Cancels the scheduler timers held per cycle id, for one cycle on request and for all on
 * destruction, leaving run tokens and pass starts alone.
 */
#include "ScheduleRuns.h"

namespace quenza {

ScheduleRuns::~ScheduleRuns()
{
    for (const auto &timers : std::as_const(m_timers)) {
        for (Scheduler::TimerId timer : timers)
            m_scheduler.cancel(timer);
    }
}

void ScheduleRuns::cancelTimers(const QString &id)
{
    auto it = m_timers.find(id);
    if (it == m_timers.end())
        return;
    for (Scheduler::TimerId timer : *it)
        m_scheduler.cancel(timer);
    m_timers.erase(it);
}

} // namespace quenza
