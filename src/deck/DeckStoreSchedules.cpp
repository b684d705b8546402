// DeckStore: cycles and the continuous loop, as the user starts, stops, edits and
// locks them. CycleRunner runs them; a hotkey or combo step comes back here.

#include "DeckStore.h"

#include "deck/FindById.h"

#include <QSet>

namespace quenza {

void DeckStore::triggerSchedule(const QString &scheduleId)
{
    m_cycles.start(scheduleId);
}

PressOutcome DeckStore::pressSchedule(const QString &scheduleId)
{
    // The checks run in a fixed order, and the first that fits decides the outcome: missing,
    // locked, running, then empty.
    const Schedule *found = findSchedule(scheduleId);
    if (!found)
        return PressOutcome::ignored(PressOutcome::Reason::Missing);
    // Locking a running cycle does not stop it, and a press does not either.
    if (found->isLocked())
        return PressOutcome::refused(PressOutcome::Reason::Locked);
    // Tested before the empty check, so a running cycle whose steps have since been removed can
    // still be stopped by a press.
    if (m_cycles.isRunning(scheduleId)) {
        stopSchedule(scheduleId);
        return PressOutcome::stopped();
    }
    if (found->steps.empty())
        return PressOutcome::refused(PressOutcome::Reason::NoSteps);
    triggerSchedule(scheduleId);
    return PressOutcome::started();
}

void DeckStore::stopSchedule(const QString &scheduleId)
{
    if (m_cycles.stop(scheduleId))
        announce(Field::RunningSchedules);
}

void DeckStore::fireStep(const ScheduleStep &step)
{
    // Actions are started, not awaited: later steps keep their own time.
    if (!step.action)
        return;
    switch (*step.action) {
    case StepAction::Hotkey: {
        // A trigger only toggles, so a set step fires just when the mark differs. With SetOn, an
        // enabled hotkey compares true == true and returns; with SetOff, a disabled one compares
        // false == false and returns. An unknown target returns too.
        if (step.mode == StepMode::SetOn || step.mode == StepMode::SetOff) {
            const DeckHotkey *h = hotkey(step.target);
            if (!h || h->enabled == (step.mode == StepMode::SetOn))
                return;
        }
        triggerHotkey(step.target);
        return;
    }
    case StepAction::Combo: toggleCombo(step.target); return;
    // A cycle step is the runner's; a gap does nothing.
    case StepAction::Cycle:
    case StepAction::Gap: return;
    }
}

void DeckStore::setSchedules(std::vector<Schedule> schedules)
{
    // Taken from the old list before it is replaced: the order loop needs it to tell a cycle that
    // dropped out from an id that was never a counted cycle.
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
    // Kept ids hold their places and new ones go to the end. With order [a, x, b], old counted {a,
    // b} and new counted [b, c], a is dropped, x and b stay and c is appended: [x, b, c].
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
    // Read before end() is called, because the restart at the bottom depends on the state before
    // the edit.
    const bool wasRunning = m_cycles.isRunning(PermaLoopId);
    if (m_cycles.end(PermaLoopId))
        announce(Field::RunningSchedules);
    if (loop) {
        // Overwrites whatever the caller filled in: starting and stopping address the loop by this
        // id.
        loop->id = PermaLoopId;
        loop->playMode = PlayMode::Loop;
    }
    m_permaLoop = std::move(loop);
    saveProfile();
    announce(Field::PermaLoop);
    // Tests m_permaLoop, since a moved-from optional still reports a value. A removed loop, or one
    // without steps, is not restarted.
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
