/*
 * Holds a cycle's edits apart from the store until save(). startNew() or edit() fixes the id and
 * fills the name, count and steps, and save() finds its place in the store by that id.
 */
#include "views/dialogs/CycleDraft.h"

#include "base/Scheduler.h"
#include "deck/DeckStore.h"
#include "views/dialogs/FormRules.h"

#include <algorithm>
#include <cmath>

namespace quenza {

CycleDraft::CycleDraft(DeckStore &store, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_store(store), m_scheduler(scheduler), m_steps(store)
{
}

void CycleDraft::startNew()
{
    m_id = QStringLiteral("s") + QString::number(m_scheduler.nowEpochMs());
    m_name.clear();
    m_playCount = 1;
    m_steps.load({}, m_id);
    emit changed();
}

void CycleDraft::edit(const QString &cycleId)
{
    m_id = cycleId;
    m_name.clear();
    m_playCount = 1;
    std::vector<ScheduleStep> steps;
    for (const Schedule &schedule : m_store.schedules()) {
        if (schedule.id != cycleId)
            continue;
        m_name = schedule.name;
        // A stored count of zero or less is shown as 1.
        m_playCount = schedule.times > 0 ? schedule.times : 1;
        steps = schedule.steps;
        break;
    }
    m_steps.load(steps, m_id);
    emit changed();
}

bool CycleDraft::isNew() const
{
    const std::vector<Schedule> &schedules = m_store.schedules();
    // Asked of the store each time, so a draft stops being new once its id is stored.
    return std::none_of(schedules.begin(), schedules.end(), [&](const Schedule &s) { return s.id == m_id; });
}

void CycleDraft::setName(const QString &name)
{
    if (name == m_name)
        return;
    m_name = name;
    emit changed();
}

void CycleDraft::setPlayCount(double count)
{
    if (count == m_playCount)
        return;
    m_playCount = count;
    emit changed();
}

void CycleDraft::save(const QString &blankName)
{
    std::vector<Schedule> schedules = m_store.schedules();
    auto stored = std::find_if(schedules.begin(), schedules.end(), [&](const Schedule &s) { return s.id == m_id; });
    // Starting from the stored cycle keeps the fields this editor doesn't touch.
    Schedule cycle = stored != schedules.end() ? *stored : Schedule{};
    cycle.id = m_id;
    const QString trimmed = m_name.trimmed();
    cycle.name = trimmed.isEmpty() ? blankName : trimmed;
    cycle.enabled = false;
    cycle.playMode = PlayMode::Times;
    // Finiteness is tested first because a NaN has no integer to round to. 1200 gives 999, and
    // infinity gives 1.
    cycle.times = std::isfinite(m_playCount) ? int(std::lround(FormRules::clamp(m_playCount, MinTimes, MaxTimes)))
                                             : MinTimes;
    cycle.steps = m_steps.steps();
    // The iterator points into the local copy, so the list must not grow before this replacement.
    if (stored != schedules.end())
        *stored = std::move(cycle);
    else
        schedules.push_back(std::move(cycle));
    m_store.setSchedules(std::move(schedules));
}

} // namespace quenza
