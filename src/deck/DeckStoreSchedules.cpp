// DeckStore: cycles and the continuous loop. Each pass arms one timer per step at
// its cumulative offset plus one end-of-pass timer; a timer acts only while its
// run is the cycle's current run and its store is the newest one.
//
// Settings can make cycles race: a loop of steps without delays, or cycles that
// start each other. A pass therefore lasts at least MinimumPassMs, a cycle started
// by a step begins its first pass no sooner than MinimumPassMs after its previous
// pass began, and cycles that start each other in a ring stop together when the
// user stops any one of them.

#include "DeckStore.h"

#include "base/Scheduler.h"
#include "deck/FindById.h"
#include "deck/ScheduleTiming.h"

#include <QSet>

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

constexpr double EndOfPassMs = 60;
// The floor under every pass: at most one pass of a cycle per second.
constexpr double MinimumPassMs = 1000;
// Far beyond any cycle the editors allow; keeps absurd stored delays finite.
constexpr double LongestOffsetMs = 1.0e13;

} // namespace

quint64 DeckStore::s_storeGeneration = 0;

struct DeckStore::ScheduleRun {
    QString id;
    std::vector<ScheduleStep> steps; // as they were when the run started
    quint64 token = 0;
    quint64 generation = 0;
    int passes = 0; // 0: until stopped
    int passesStarted = 0;
    std::weak_ptr<ScheduleRun> startedBy; // the run whose step started this one
    // Shared by the runs of cycles that start each other in a ring (null outside one).
    std::shared_ptr<int> ring;
};

bool DeckStore::runIsCurrent(const ScheduleRun &run) const
{
    return m_runs.token(run.id) == run.token && run.generation == s_storeGeneration;
}

void DeckStore::triggerSchedule(const QString &scheduleId)
{
    startSchedule(scheduleId, nullptr);
}

PressOutcome DeckStore::pressSchedule(const QString &scheduleId)
{
    const Schedule *found = findById(m_schedules, scheduleId);
    if (!found && m_permaLoop && m_permaLoop->id == scheduleId)
        found = &*m_permaLoop;
    if (!found)
        return PressOutcome::ignored(PressOutcome::Reason::Missing);
    // Locking a running cycle does not stop it, and a press does not either.
    if (found->isLocked())
        return PressOutcome::refused(PressOutcome::Reason::Locked);
    if (m_runningSchedules.contains(scheduleId)) {
        stopSchedule(scheduleId);
        return PressOutcome::stopped();
    }
    if (found->steps.empty())
        return PressOutcome::refused(PressOutcome::Reason::NoSteps);
    triggerSchedule(scheduleId);
    return PressOutcome::started();
}

void DeckStore::startSchedule(const QString &scheduleId, const std::shared_ptr<ScheduleRun> &startedBy)
{
    const Schedule *found = findById(m_schedules, scheduleId);
    if (!found && m_permaLoop && m_permaLoop->id == scheduleId)
        found = &*m_permaLoop;
    if (!found || found->steps.empty() || found->isLocked())
        return;

    auto run = std::make_shared<ScheduleRun>();
    run->id = scheduleId;
    run->steps = found->steps;
    run->passes = found->playMode == QLatin1String("loop") ? 0 : std::max(1, found->times);
    run->generation = m_storeGeneration;
    run->startedBy = startedBy;
    double waitMs = 0;
    if (startedBy) {
        joinRing(*run, startedBy);
        const double nowMs = m_scheduler.monotonicSeconds() * 1000.0;
        if (const std::optional<double> last = m_runs.lastPassStartMs(scheduleId))
            waitMs = *last + MinimumPassMs - nowMs;
    }

    endRun(scheduleId);
    run->token = m_runs.advance(scheduleId);
    m_currentRuns.insert(scheduleId, run);
    m_runningSchedules.append(scheduleId);
    announce(Field::RunningSchedules);
    if (waitMs <= 0) {
        startPass(run);
        return;
    }
    const LifeRef life = m_life.watch();
    m_runs.addTimer(scheduleId, m_scheduler.startOneShot(qint64(std::ceil(waitMs)), [this, life, run] {
        if (!life.expired() && runIsCurrent(*run))
            startPass(run);
    }));
}

void DeckStore::joinRing(ScheduleRun &run, const std::shared_ptr<ScheduleRun> &startedBy)
{
    run.ring = startedBy->ring;
    // A cycle that one of the runs leading here started again: those runs form a ring.
    std::vector<ScheduleRun *> path;
    for (std::shared_ptr<ScheduleRun> link = startedBy; link; link = link->startedBy.lock()) {
        path.push_back(link.get());
        if (link->id != run.id)
            continue;
        if (!run.ring)
            run.ring = std::make_shared<int>(0);
        for (ScheduleRun *member : path)
            member->ring = run.ring;
        return;
    }
}

void DeckStore::stopSchedule(const QString &scheduleId)
{
    bool stopped = false;
    // Stopping one cycle of a ring stops the ring; alone it would be started again.
    if (const std::shared_ptr<ScheduleRun> run = m_currentRuns.value(scheduleId); run && run->ring) {
        for (const QString &id : QStringList(m_runningSchedules)) {
            const std::shared_ptr<ScheduleRun> other = m_currentRuns.value(id);
            if (other && other->ring == run->ring)
                stopped |= endRun(id);
        }
    }
    stopped |= endRun(scheduleId);
    if (stopped)
        announce(Field::RunningSchedules);
}

void DeckStore::startPass(const std::shared_ptr<ScheduleRun> &run)
{
    // A new timer list for this pass; the previous pass's timers have all fired.
    m_runs.cancelTimers(run->id);
    m_runs.notePassStart(run->id, m_scheduler.monotonicSeconds() * 1000.0);
    const LifeRef life = m_life.watch();
    double offsetMs = 0;
    for (size_t i = 0; i < run->steps.size(); ++i) {
        offsetMs = std::clamp(offsetMs + deck::stepSeconds(run->steps[i]) * 1000.0, 0.0, LongestOffsetMs);
        const auto timer = m_scheduler.startOneShot(qint64(std::llround(offsetMs)), [this, life, run, i] {
            if (!life.expired() && runIsCurrent(*run))
                fireStep(run, run->steps[i]);
        });
        m_runs.addTimer(run->id, timer);
    }
    ++run->passesStarted;
    const double passMs = std::max(offsetMs + EndOfPassMs, MinimumPassMs);
    const auto end = m_scheduler.startOneShot(qint64(std::llround(passMs)), [this, life, run] {
        if (life.expired() || !runIsCurrent(*run) || !m_runs.hasTimers(run->id))
            return;
        if (run->passes == 0 || run->passesStarted < run->passes) {
            startPass(run);
            return;
        }
        if (endRun(run->id))
            announce(Field::RunningSchedules);
    });
    m_runs.addTimer(run->id, end);
}

void DeckStore::fireStep(const std::shared_ptr<ScheduleRun> &run, const ScheduleStep &step)
{
    // Actions are started, not awaited: later steps keep their own time.
    if (step.action == QLatin1String("hotkey")) {
        const QString mode = step.mode.value_or(QStringLiteral("toggle"));
        if (mode == QLatin1String("set on") || mode == QLatin1String("set off")) {
            const DeckHotkey *h = hotkey(step.target);
            if (!h || h->enabled == (mode == QLatin1String("set on")))
                return;
        }
        triggerHotkey(step.target);
    } else if (step.action == QLatin1String("combo")) {
        toggleCombo(step.target);
    } else if (step.action == QLatin1String("schedule")) {
        startSchedule(step.target, run);
    }
}

void DeckStore::setSchedules(std::vector<Schedule> schedules)
{
    QSet<QString> oldCounted;
    for (const Schedule &s : m_schedules) {
        if (s.isCounted())
            oldCounted.insert(s.id);
    }
    QStringList newCounted;
    for (const Schedule &s : schedules) {
        if (s.isCounted())
            newCounted.append(s.id);
    }
    QStringList order;
    for (const QString &id : std::as_const(m_actionOrder)) {
        if (newCounted.contains(id) || !oldCounted.contains(id))
            order.append(id);
    }
    for (const QString &id : std::as_const(newCounted)) {
        if (!order.contains(id))
            order.append(id);
    }
    m_schedules = std::move(schedules);
    m_actionOrder = std::move(order);
    saveProfile();
    announce(Field::Schedules | Field::ActionOrder);
}

void DeckStore::toggleScheduleLock(const QString &scheduleId)
{
    Schedule *schedule = findById(m_schedules, scheduleId);
    if (!schedule)
        return;
    schedule->locked = !schedule->isLocked();
    saveProfile();
    announce(Field::Schedules);
}

void DeckStore::setPermaLoop(std::optional<Schedule> loop)
{
    const bool wasRunning = m_runningSchedules.contains(PermaLoopId);
    if (endRun(PermaLoopId))
        announce(Field::RunningSchedules);
    if (loop) {
        loop->id = PermaLoopId;
        loop->playMode = QStringLiteral("loop");
    }
    m_permaLoop = std::move(loop);
    saveProfile();
    announce(Field::PermaLoop);
    if (wasRunning && m_permaLoop && !m_permaLoop->steps.empty())
        triggerSchedule(PermaLoopId);
}

void DeckStore::startPermaLoop()
{
    if (m_permaLoop && !m_permaLoop->steps.empty())
        triggerSchedule(PermaLoopId);
}

void DeckStore::stopPermaLoop()
{
    stopSchedule(PermaLoopId);
}

} // namespace quenza
