#include "CycleRunner.h"

#include "base/Scheduler.h"
#include "deck/ScheduleTiming.h"

#include <algorithm>
#include <cmath>

namespace quenza {

namespace {

// Far beyond any cycle the editors allow; keeps absurd stored delays finite.
constexpr double LongestOffsetMs = 1.0e13;

} // namespace

quint64 CycleRunner::s_generation = 0;

struct CycleRunner::Run {
    QString id;
    std::vector<ScheduleStep> steps; // as they were when the run started
    quint64 token = 0;
    quint64 generation = 0;
    int passes = 0; // 0: until stopped
    int passesStarted = 0;
    std::weak_ptr<Run> startedBy; // the run whose step started this one
    // Shared by the runs of cycles that start each other in a ring (null outside one).
    std::shared_ptr<int> ring;
};

CycleRunner::CycleRunner(Scheduler &scheduler, Hooks hooks)
    : m_scheduler(scheduler), m_hooks(std::move(hooks)), m_runs(scheduler)
{
}

CycleRunner::~CycleRunner() = default;

bool CycleRunner::isCurrent(const Run &run) const
{
    return m_runs.token(run.id) == run.token && run.generation == s_generation;
}

void CycleRunner::start(const QString &id, const std::shared_ptr<Run> &startedBy)
{
    const Schedule *found = m_hooks.find(id);
    if (!found || found->steps.empty() || found->isLocked())
        return;

    auto run = std::make_shared<Run>();
    run->id = id;
    run->steps = found->steps;
    run->passes = found->playMode == PlayMode::Loop ? 0 : std::max(1, found->times);
    run->generation = m_generation;
    run->startedBy = startedBy;
    double waitMs = 0;
    if (startedBy) {
        joinRing(*run, startedBy);
        const double nowMs = m_scheduler.monotonicSeconds() * 1000.0;
        if (const std::optional<double> last = m_runs.lastPassStartMs(id))
            waitMs = *last + MinimumPassMs - nowMs;
    }

    end(id);
    run->token = m_runs.advance(id);
    m_currentRuns.insert(id, run);
    m_running.append(id);
    m_hooks.runningChanged();
    if (waitMs <= 0) {
        startPass(run);
        return;
    }
    const LifeToken::Watch life = m_life.watch();
    m_runs.addTimer(id, m_scheduler.startOneShot(qint64(std::ceil(waitMs)), [this, life, run] {
        if (!life.expired() && isCurrent(*run))
            startPass(run);
    }));
}

void CycleRunner::joinRing(Run &run, const std::shared_ptr<Run> &startedBy)
{
    run.ring = startedBy->ring;
    // A cycle that one of the runs leading here started again: those runs form a ring.
    std::vector<Run *> path;
    for (std::shared_ptr<Run> link = startedBy; link; link = link->startedBy.lock()) {
        path.push_back(link.get());
        if (link->id != run.id)
            continue;
        if (!run.ring)
            run.ring = std::make_shared<int>(0);
        for (Run *member : path)
            member->ring = run.ring;
        return;
    }
}

bool CycleRunner::stop(const QString &id)
{
    bool stopped = false;
    // Stopping one cycle of a ring stops the ring; alone it would be started again.
    if (const std::shared_ptr<Run> run = m_currentRuns.value(id); run && run->ring) {
        for (const QString &other : QStringList(m_running)) {
            const std::shared_ptr<Run> otherRun = m_currentRuns.value(other);
            if (otherRun && otherRun->ring == run->ring)
                stopped |= end(other);
        }
    }
    stopped |= end(id);
    return stopped;
}

bool CycleRunner::end(const QString &id)
{
    m_runs.stop(id);
    m_currentRuns.remove(id);
    return m_running.removeAll(id) > 0;
}

bool CycleRunner::endAll()
{
    bool ended = false;
    for (const QString &id : QStringList(m_running))
        ended |= end(id);
    return ended;
}

void CycleRunner::startPass(const std::shared_ptr<Run> &run)
{
    // A new timer list for this pass; the previous pass's timers have all fired.
    m_runs.cancelTimers(run->id);
    m_runs.notePassStart(run->id, m_scheduler.monotonicSeconds() * 1000.0);
    const LifeToken::Watch life = m_life.watch();
    double offsetMs = 0;
    for (size_t i = 0; i < run->steps.size(); ++i) {
        offsetMs = std::clamp(offsetMs + deck::stepSeconds(run->steps[i]) * 1000.0, 0.0, LongestOffsetMs);
        const auto timer = m_scheduler.startOneShot(qint64(std::llround(offsetMs)), [this, life, run, i] {
            if (!life.expired() && isCurrent(*run))
                fireStep(run, run->steps[i]);
        });
        m_runs.addTimer(run->id, timer);
    }
    ++run->passesStarted;
    const double passMs = std::max(offsetMs + EndOfPassMs, MinimumPassMs);
    const auto endOfPass = m_scheduler.startOneShot(qint64(std::llround(passMs)), [this, life, run] {
        if (life.expired() || !isCurrent(*run) || !m_runs.hasTimers(run->id))
            return;
        if (run->passes == 0 || run->passesStarted < run->passes) {
            startPass(run);
            return;
        }
        if (end(run->id))
            m_hooks.runningChanged();
    });
    m_runs.addTimer(run->id, endOfPass);
}

void CycleRunner::fireStep(const std::shared_ptr<Run> &run, const ScheduleStep &step)
{
    if (step.action == StepAction::Cycle)
        start(step.target, run);
    else
        m_hooks.fireStep(step);
}

} // namespace quenza
