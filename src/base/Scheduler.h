#pragma once

#include <QtGlobal>

#include <functional>

namespace quenza {

// The one seam through which the program reads clocks and starts timers.
// Production uses QtScheduler; tests use ManualScheduler and advance time by hand.
class Scheduler {
public:
    using TimerId = quint64;
    static constexpr TimerId NoTimer = 0;

    virtual ~Scheduler() = default;

    // Fires once after delayMs (clamped at 0). Returns a non-zero id.
    virtual TimerId startOneShot(qint64 delayMs, std::function<void()> callback) = 0;
    // Fires every periodMs until cancelled.
    virtual TimerId startPeriodic(qint64 periodMs, std::function<void()> callback) = 0;
    // Cancelling an unknown, fired or already cancelled id does nothing.
    virtual void cancel(TimerId id) = 0;
    virtual bool isActive(TimerId id) const = 0;

    // Wall clock, milliseconds since the Unix epoch (record ids, export time stamps).
    virtual qint64 nowEpochMs() const = 0;
    // Monotonic clock in seconds from an arbitrary origin (animation and cooldown arithmetic).
    virtual double monotonicSeconds() const = 0;
};

} // namespace quenza
