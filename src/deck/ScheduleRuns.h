#pragma once

#include "base/Scheduler.h"

#include <QHash>
#include <QString>

#include <optional>
#include <vector>

namespace quenza {

// The run bookkeeping of cycles: per cycle id a run token, advanced whenever a run
// starts or stops so that timers of an old run know they are stale, and the timers
// of the current pass, cancelled together when the cycle stops.
class ScheduleRuns {
public:
    explicit ScheduleRuns(Scheduler &scheduler) : m_scheduler(scheduler) {}
    ScheduleRuns(const ScheduleRuns &) = delete;
    ScheduleRuns &operator=(const ScheduleRuns &) = delete;
    ~ScheduleRuns();

    quint64 token(const QString &id) const { return m_tokens.value(id); }
    quint64 advance(const QString &id) { return ++m_tokens[id]; }
    void addTimer(const QString &id, Scheduler::TimerId timer) { m_timers[id].push_back(timer); }
    bool hasTimers(const QString &id) const { return m_timers.contains(id); }
    // When the cycle's latest pass began (monotonic ms); none before its first.
    void notePassStart(const QString &id, double ms) { m_passStarts.insert(id, ms); }
    std::optional<double> lastPassStartMs(const QString &id) const
    {
        const auto it = m_passStarts.constFind(id);
        return it == m_passStarts.constEnd() ? std::nullopt : std::optional<double>(*it);
    }
    // Cancels the cycle's timers and forgets its timer list.
    void cancelTimers(const QString &id);

private:
    Scheduler &m_scheduler;
    QHash<QString, quint64> m_tokens;
    QHash<QString, std::vector<Scheduler::TimerId>> m_timers;
    QHash<QString, double> m_passStarts;
};

} // namespace quenza
