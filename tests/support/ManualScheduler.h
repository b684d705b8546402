#pragma once

#include "base/Scheduler.h"

#include <map>
#include <tuple>

namespace quenza::testing {

// A scheduler whose time moves only when a test calls advance(). Due timers fire
// in deadline order (ties in the order they were started), including timers
// that callbacks start while time is being advanced.
class ManualScheduler final : public Scheduler {
public:
    explicit ManualScheduler(qint64 epochOriginMs = 1'700'000'000'000) : m_epochOrigin(epochOriginMs) {}

    TimerId startOneShot(qint64 delayMs, std::function<void()> callback) override;
    TimerId startPeriodic(qint64 periodMs, std::function<void()> callback) override;
    void cancel(TimerId id) override;
    bool isActive(TimerId id) const override;
    qint64 nowEpochMs() const override { return m_epochOrigin + m_now; }
    double monotonicSeconds() const override { return double(m_now) / 1000.0; }

    // Moves time forward by ms, firing every timer that falls due on the way.
    void advance(qint64 ms);
    // Fires timers that are due now (a zero-delay timer started by a callback, say).
    void runDue() { advance(0); }
    qint64 elapsedMs() const { return m_now; }
    int pendingCount() const { return int(m_timers.size()); }

private:
    struct Timer {
        qint64 deadline;
        qint64 period; // 0 for one-shot
        quint64 sequence;
        std::function<void()> callback;
    };

    TimerId add(qint64 delay, qint64 period, std::function<void()> callback);

    std::map<TimerId, Timer> m_timers;
    TimerId m_nextId = 1;
    quint64 m_nextSequence = 0;
    qint64 m_now = 0;
    qint64 m_epochOrigin;
};

} // namespace quenza::testing
