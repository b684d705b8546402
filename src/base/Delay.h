#pragma once

#include "Scheduler.h"

#include <coroutine>

namespace quenza {

// co_await delay(scheduler, ms) suspends a coroutine for ms on the given
// scheduler, so waits inside asynchronous flows run on the manual scheduler in tests.
class Delay {
public:
    Delay(Scheduler &scheduler, qint64 ms) : m_scheduler(scheduler), m_ms(ms) {}

    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<> handle)
    {
        m_scheduler.startOneShot(m_ms, [handle] { handle.resume(); });
    }
    void await_resume() const noexcept {}

private:
    Scheduler &m_scheduler;
    qint64 m_ms;
};

inline Delay delay(Scheduler &scheduler, qint64 ms)
{
    return Delay(scheduler, ms);
}

} // namespace quenza
