/*
 * Builds the rows of the actions section from two store lists. sync makes one row for each combo
 * and each counted cycle, sorts them together and passes the finished list to the base class's
 * apply; roleNames and roleValue then expose a row's fields to QML.
 */
#include "views/models/ActionsModel.h"

#include "deck/DeckStore.h"
#include "deck/ScheduleTiming.h"
#include "views/DeckViewRules.h"

#include <algorithm>

namespace quenza {

QHash<int, QByteArray> ActionsModel::roleNames() const
{
    return {
        {IdRole, "actionId"},         {KindRole, "kind"},
        {NameRole, "name"},           {IconRole, "icon"},
        {LockedRole, "locked"},       {ActiveRole, "active"},
        {RunningRole, "running"},     {MemberCountRole, "memberCount"},
        {StepCountRole, "stepCount"}, {DurationRole, "duration"},
        {TimesRole, "times"},
    };
}

QVariant ActionsModel::roleValue(const ActionRow &row, int role) const
{
    switch (role) {
    case IdRole: return row.id;
    case KindRole: return int(row.kind);
    case NameRole: return row.name;
    case IconRole: return row.icon;
    case LockedRole: return row.locked;
    case ActiveRole: return row.active;
    case RunningRole: return row.running;
    case MemberCountRole: return row.memberCount;
    case StepCountRole: return row.stepCount;
    case DurationRole: return row.duration;
    case TimesRole: return row.times;
    default: return {};
    }
}

void ActionsModel::sync(const DeckStore &store)
{
    std::vector<ActionRow> next;
    // An upper bound, as cycles that are not counted are skipped below.
    next.reserve(store.combos().size() + store.schedules().size());
    for (const Combo &combo : store.combos()) {
        // Fields that belong to cycles keep their defaults here, as active and memberCount do for
        // cycles, so they never make two combo rows differ.
        ActionRow row;
        row.id = combo.id;
        row.kind = MenuKind::Combo;
        row.name = combo.name;
        row.icon = combo.icon.value_or(QString());
        row.locked = combo.isLocked();
        row.active = combo.active;
        row.memberCount = int(combo.members.size());
        next.push_back(std::move(row));
    }
    for (const Schedule &schedule : store.schedules()) {
        if (!schedule.isCounted())
            continue;
        ActionRow row;
        row.id = schedule.id;
        row.kind = MenuKind::Cycle;
        row.name = schedule.name;
        row.icon = schedule.icon.value_or(QString());
        row.locked = schedule.isLocked();
        row.running = store.runningSchedules().contains(schedule.id);
        row.stepCount = int(schedule.steps.size());
        row.duration = deck::formatDuration(deck::totalSeconds(schedule.steps));
        // Zero or a negative number is shown as one play.
        row.times = schedule.times > 0 ? schedule.times : 1;
        next.push_back(std::move(row));
    }
    // Ids missing from the action order share one index. The stable sort keeps such rows as they
    // were built: combos before cycles, each in store order.
    const QHash<QString, int> index = deckviews::orderIndex(store.actionOrder());
    std::stable_sort(next.begin(), next.end(), [&](const ActionRow &a, const ActionRow &b) {
        return index.value(a.id, deckviews::UnorderedIndex) < index.value(b.id, deckviews::UnorderedIndex);
    });
    apply(std::move(next));
}

} // namespace quenza
