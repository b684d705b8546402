#pragma once

#include "base/Scheduler.h"

#include <QString>

#include <functional>
#include <map>
#include <utility>

namespace quenza {

// The auto-revert timers of triggered hotkeys, one per hotkey and connection: a
// hotkey triggered again on the same connection replaces its pending revert, and a
// connection that is closed takes its reverts with it.
class AutoRevertTimers {
public:
    explicit AutoRevertTimers(Scheduler &scheduler) : m_scheduler(scheduler) {}
    AutoRevertTimers(const AutoRevertTimers &) = delete;
    AutoRevertTimers &operator=(const AutoRevertTimers &) = delete;
    ~AutoRevertTimers();

    // Calls revert after seconds unless the same hotkey on the same port gets a new
    // revert first. seconds <= 0 starts nothing.
    void start(int port, const QString &hotkeyId, double seconds, std::function<void()> revert);
    // Cancels every pending revert of the port.
    void cancelPort(int port);
    int pendingCount(int port) const;

private:
    using Key = std::pair<int, QString>;
    Scheduler &m_scheduler;
    std::map<Key, Scheduler::TimerId> m_timers;
};

} // namespace quenza
