#pragma once

#include "base/LifeToken.h"
#include "deck/Schedule.h"
#include "deck/ScheduleRuns.h"

#include <QHash>
#include <QStringList>

#include <functional>
#include <memory>

namespace quenza {

class Scheduler;

// Runs cycles (and the continuous loop) on the scheduler: each pass arms one timer
// per step at its cumulative offset plus one end-of-pass timer, and a timer acts only
// while its run is the cycle's current run and its runner the newest one. It owns the
// run state: the running list, each cycle's current run, the run tokens and timers.
// What a hotkey or combo step does is its owner's; a step that starts a cycle it runs
// itself.
//
// Settings can make cycles race: a loop of steps without delays, or cycles that
// start each other. A pass therefore lasts at least MinimumPassMs, a cycle started
// by a step begins its first pass no sooner than MinimumPassMs after its previous
// pass began, and cycles that start each other in a ring stop together when any one
// of them is stopped.
class CycleRunner {
public:
    struct Hooks {
        // The cycle or loop of that id as it is now; null when there is none.
        std::function<const Schedule *(const QString &id)> find;
        // A hotkey or combo step fires; it is started, not awaited.
        std::function<void(const ScheduleStep &step)> fireStep;
        // The running list changed by a start or by a run's own end.
        std::function<void()> runningChanged;
    };

    static constexpr double EndOfPassMs = 60;
    // The floor under every pass: at most one pass of a cycle per second.
    static constexpr double MinimumPassMs = 1000;

    CycleRunner(Scheduler &scheduler, Hooks hooks);
    CycleRunner(const CycleRunner &) = delete;
    CycleRunner &operator=(const CycleRunner &) = delete;
    ~CycleRunner();

    // The ids of the running cycles, in the order they started.
    const QStringList &running() const { return m_running; }
    bool isRunning(const QString &id) const { return m_running.contains(id); }
    ScheduleRuns &runs() { return m_runs; }

    // Starts the cycle, restarting it when it runs; nothing for a missing, locked or
    // empty one.
    void start(const QString &id) { start(id, nullptr); }
    // Stops the cycle and every cycle of its ring; what their steps did stays. True
    // when one was listed as running. Never calls runningChanged.
    bool stop(const QString &id);
    // Ends this cycle's run alone; true when it was listed as running.
    bool end(const QString &id);
    // Ends every run; true when any was listed.
    bool endAll();

private:
    struct Run;
    // startedBy: the run whose step starts the cycle; null for the user's start.
    void start(const QString &id, const std::shared_ptr<Run> &startedBy);
    void joinRing(Run &run, const std::shared_ptr<Run> &startedBy);
    void startPass(const std::shared_ptr<Run> &run);
    void fireStep(const std::shared_ptr<Run> &run, const ScheduleStep &step);
    bool isCurrent(const Run &run) const;

    Scheduler &m_scheduler;
    Hooks m_hooks;
    ScheduleRuns m_runs;
    QStringList m_running;
    QHash<QString, std::shared_ptr<Run>> m_currentRuns;
    // Advanced each time a runner is made; a timer of an older runner does nothing.
    static quint64 s_generation;
    const quint64 m_generation = ++s_generation;
    // Destroyed first: timers that outlive the runner see it expired.
    LifeToken m_life;
};

} // namespace quenza
