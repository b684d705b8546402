#pragma once

#include "Scheduler.h"

namespace quenza {

// Owns at most one timer of a Scheduler and cancels it when restarted or destroyed,
// so an object never leaves a timer behind that calls into it after it is gone.
class ScopedTimer {
public:
    explicit ScopedTimer(Scheduler &scheduler) : m_scheduler(&scheduler) {}
    ScopedTimer(const ScopedTimer &) = delete;
    ScopedTimer &operator=(const ScopedTimer &) = delete;
    ~ScopedTimer() { stop(); }

    void startOneShot(qint64 delayMs, std::function<void()> callback)
    {
        stop();
        m_id = m_scheduler->startOneShot(delayMs, [this, cb = std::move(callback)] {
            m_id = Scheduler::NoTimer;
            cb();
        });
    }

    void startPeriodic(qint64 periodMs, std::function<void()> callback)
    {
        stop();
        m_id = m_scheduler->startPeriodic(periodMs, std::move(callback));
    }

    void stop()
    {
        if (m_id != Scheduler::NoTimer) {
            m_scheduler->cancel(m_id);
            m_id = Scheduler::NoTimer;
        }
    }

    bool isActive() const { return m_id != Scheduler::NoTimer; }

private:
    Scheduler *m_scheduler;
    Scheduler::TimerId m_id = Scheduler::NoTimer;
};

} // namespace quenza
