#pragma once

#include <QCoreApplication>

#include <chrono>

namespace quenza::bench {

using SpinClock = std::chrono::steady_clock;

// Runs the event loop without waiting (a latency measure must not sleep through the
// moment it times) until `done` holds; false when it still does not after 5 s.
template <typename Predicate>
bool spinUntil(Predicate done)
{
    const auto deadline = SpinClock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (SpinClock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

inline double seconds(SpinClock::time_point from, SpinClock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

} // namespace quenza::bench
