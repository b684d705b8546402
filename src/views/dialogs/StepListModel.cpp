/*
 * Keeps an editable copy of a cycle's steps and presents it as a flat list model. load() fills the
 * rows, the setters and list operations change them, and steps() gives back the list to save.
 * Names and missing targets are not stored in the rows but looked up in the deck store on each
 * read, so a change there only needs a signal. Edits that change something end in stepsChanged(),
 * which also refreshes the count and the duration.
 */
#include "views/dialogs/StepListModel.h"

#include "deck/DeckStore.h"
#include "deck/ScheduleTiming.h"
#include "views/dialogs/FormRules.h"

#include <QVariantMap>

#include <cmath>

namespace quenza {

namespace {

QVariantMap option(const QString &id, const QString &name)
{
    return {{QStringLiteral("id"), id}, {QStringLiteral("name"), name}};
}

} // namespace

StepListModel::StepListModel(DeckStore &store, QObject *parent) : QAbstractListModel(parent), m_store(store)
{
    connect(&m_store, &DeckStore::changed, this, [this](DeckStore::Fields fields) {
        using F = DeckStore::Field;
        // Changes to other parts of the deck affect neither the selectors nor the target names.
        if (!(fields & (F::Hotkeys | F::Combos | F::Schedules)))
            return;
        ++m_targetsRevision;
        emit targetsChanged();
        // An empty list has no first or last index to report. Only the two roles derived from the
        // store are named, as the steps themselves have not changed.
        if (!m_rows.empty())
            emit dataChanged(index(0), index(int(m_rows.size()) - 1), {TargetMissingRole, TargetNameRole});
    });
}

void StepListModel::load(const std::vector<ScheduleStep> &steps, const QString &ownCycleId)
{
    beginResetModel();
    m_ownCycleId = ownCycleId;
    m_rows.clear();
    // Rows start as not typed, so a stored delay outside the limits is left alone by steps() until
    // setDelay() touches it.
    for (ScheduleStep &step : deck::splitStepDelays(steps))
        m_rows.push_back({std::move(step), false});
    endResetModel();
    emit stepsChanged();
}

std::vector<ScheduleStep> StepListModel::steps() const
{
    std::vector<ScheduleStep> out;
    out.reserve(m_rows.size());
    for (const Row &row : m_rows) {
        ScheduleStep step = row.step;
        // Only gaps typed in this editor are clamped: a typed 5000 is saved as 999 and a typed 0
        // as 1, while a loaded 1500 stays 1500. The row keeps the number as typed, because the
        // clamping is done on the copy.
        if (row.delayTyped && step.action == StepAction::Gap)
            step.delay = FormRules::clamp(step.delay.value_or(MinGap), MinGap, MaxGap);
        out.push_back(std::move(step));
    }
    return out;
}

QString StepListModel::duration() const
{
    // Computed from steps(), so a typed delay counts with its clamped value even while the row
    // still shows the number as typed.
    return deck::formatDuration(deck::totalSeconds(steps()));
}

int StepListModel::rowCount(const QModelIndex &parent) const
{
    // A flat list: rows exist only under the invalid root index.
    return parent.isValid() ? 0 : int(m_rows.size());
}

QVariant StepListModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || !validRow(index.row()))
        return {};
    const ScheduleStep &step = m_rows[size_t(index.row())].step;
    switch (role) {
    case ActionRole: return step.action ? int(*step.action) : UnknownAction;
    case TargetRole: return step.target;
    // Affects the display only; a stored toggle stays a toggle until setMode() is called for the
    // row.
    case ModeRole: return int(step.mode == StepMode::SetOff ? StepMode::SetOff : StepMode::SetOn);
    case DelayRole: return step.delay.value_or(0);
    case UnitRole:
        // An optional without a value equals neither text, so the unit is dereferenced only when
        // it is set.
        return step.unit == QLatin1String("m") || step.unit == QLatin1String("h") ? *step.unit : QStringLiteral("s");
    // An empty target counts as not chosen yet, not as missing. A step with an unknown action and
    // a target does count as missing, since targetName() finds nothing for it.
    case TargetMissingRole: return step.action != StepAction::Gap && !step.target.isEmpty() && !targetName(step);
    case TargetNameRole: return targetName(step).value_or(QString());
    default: return {};
    }
}

QHash<int, QByteArray> StepListModel::roleNames() const
{
    return {{ActionRole, "action"},        {TargetRole, "target"}, {ModeRole, "mode"},
            {DelayRole, "delay"},          {UnitRole, "unit"},     {TargetMissingRole, "targetMissing"},
            {TargetNameRole, "targetName"}};
}

QVariantList StepListModel::targets(StepAction::Action kind) const
{
    QVariantList out;
    switch (kind) {
    case StepAction::Hotkey:
        // A step keeps its target; an item's card is gone once the item is unloaded.
        for (const DeckHotkey &hotkey : m_store.hotkeys()) {
            if (!hotkey.item)
                out.append(option(hotkey.id, hotkey.name));
        }
        break;
    case StepAction::Combo:
        for (const Combo &combo : m_store.combos())
            out.append(option(combo.id, combo.name));
        break;
    case StepAction::Cycle:
        // Leaves out the cycle being edited, which targetName() still resolves.
        for (const Schedule &schedule : m_store.schedules())
            if (schedule.id != m_ownCycleId)
                out.append(option(schedule.id, schedule.name));
        break;
    case StepAction::Gap: break;
    }
    return out;
}

std::optional<QString> StepListModel::targetName(const ScheduleStep &step) const
{
    if (!step.action)
        return std::nullopt;
    switch (*step.action) {
    case StepAction::Hotkey:
        // Looks among all hotkeys, including those of items, which targets() leaves out; a step
        // that already points at one therefore still shows its name.
        if (const DeckHotkey *hotkey = m_store.hotkey(step.target))
            return hotkey->name;
        break;
    case StepAction::Combo:
        for (const Combo &combo : m_store.combos())
            if (combo.id == step.target)
                return combo.name;
        break;
    case StepAction::Cycle:
        // The cycle itself is not offered, but a step that starts it is not missing.
        for (const Schedule &schedule : m_store.schedules())
            if (schedule.id == step.target)
                return schedule.name;
        break;
    case StepAction::Gap: break;
    }
    return std::nullopt;
}

void StepListModel::setKind(int row, StepAction::Action kind)
{
    if (!validRow(row) || (kind != StepAction::Hotkey && kind != StepAction::Combo && kind != StepAction::Cycle))
        return;
    ScheduleStep &step = m_rows[size_t(row)].step;
    // A gap cannot be turned into another kind, and picking the current kind again must not reset
    // the target. A step with an unknown action passes this check and can be given a known one.
    if (step.action == StepAction::Gap || step.action == kind)
        return;
    const QVariantList listed = targets(kind);
    step.action = kind;
    step.target = listed.isEmpty() ? QString() : listed.first().toMap().value(QStringLiteral("id")).toString();
    rowChanged(row);
}

void StepListModel::setTarget(int row, const QString &target)
{
    // The target is not checked against the deck; an id it does not have is kept and shown as
    // missing.
    if (!validRow(row) || m_rows[size_t(row)].step.action == StepAction::Gap)
        return;
    m_rows[size_t(row)].step.target = target;
    rowChanged(row);
}

void StepListModel::setMode(int row, StepMode::Mode mode)
{
    if (!validRow(row) || (mode != StepMode::SetOn && mode != StepMode::SetOff))
        return;
    m_rows[size_t(row)].step.mode = mode;
    rowChanged(row);
}

void StepListModel::setDelay(int row, double delay)
{
    // NaN and infinity are refused here; the range is applied later, in steps().
    if (!validRow(row) || m_rows[size_t(row)].step.action != StepAction::Gap || !std::isfinite(delay))
        return;
    m_rows[size_t(row)].step.delay = delay;
    // From now on steps() holds this row's delay within the limits.
    m_rows[size_t(row)].delayTyped = true;
    rowChanged(row);
}

void StepListModel::setUnit(int row, const QString &unit)
{
    if (!validRow(row) || m_rows[size_t(row)].step.action != StepAction::Gap
        || (unit != QLatin1String("s") && unit != QLatin1String("m") && unit != QLatin1String("h")))
        return;
    m_rows[size_t(row)].step.unit = unit;
    rowChanged(row);
}

void StepListModel::addToggle()
{
    ScheduleStep step;
    step.action = StepAction::Hotkey;
    step.target = m_store.hotkeys().empty() ? QString() : m_store.hotkeys().front().id;
    step.mode = StepMode::Toggle;
    step.delay = 0;
    append(std::move(step));
}

void StepListModel::addGap()
{
    ScheduleStep step;
    step.action = StepAction::Gap;
    step.mode = StepMode::Toggle;
    // append() marks the row as not typed, so this value is saved unclamped; it lies within MinGap
    // and MaxGap.
    step.delay = 5;
    step.unit = QStringLiteral("s");
    append(std::move(step));
}

void StepListModel::append(ScheduleStep step)
{
    const int row = int(m_rows.size());
    // The row number is taken before the insertion, so it is the index the new step will have.
    beginInsertRows({}, row, row);
    m_rows.push_back({std::move(step), false});
    endInsertRows();
    emit stepsChanged();
}

void StepListModel::remove(int row)
{
    if (!validRow(row))
        return;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    endRemoveRows();
    emit stepsChanged();
}

void StepListModel::move(int from, int to)
{
    if (!validRow(from) || !validRow(to) || from == to)
        return;
    // Qt wants the row before which the step lands, counted before the move. Moving 1 to 3
    // therefore passes 4, while moving 3 to 1 passes 1.
    beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
    Row moved = std::move(m_rows[size_t(from)]);
    m_rows.erase(m_rows.begin() + from);
    // With the step already erased, `to` is its final index in both directions: A B C D with B
    // moved from 1 to 3 becomes A C D, then A C D B.
    m_rows.insert(m_rows.begin() + to, std::move(moved));
    endMoveRows();
    emit stepsChanged();
}

void StepListModel::clear()
{
    if (m_rows.empty())
        return;
    beginResetModel();
    m_rows.clear();
    endResetModel();
    emit stepsChanged();
}

// Without a list of roles, views read all of the row's roles again, which covers the name and
// missing state that follow from a new target.
void StepListModel::rowChanged(int row)
{
    emit dataChanged(index(row), index(row));
    emit stepsChanged();
}

} // namespace quenza
