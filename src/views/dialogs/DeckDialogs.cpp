/*
 * Turns the store's dialog request into what QML shows, and the dialogs' answers into store
 * changes. A change of the request arrives through sync(), and open() then gathers the target's
 * values, loads the matching draft and signals the views. Most answers write to the store and then
 * call close(), which clears the request in the store rather than here; the local copy follows
 * when the store reports the change. The target is read from that local copy, so an answer must
 * use it before closing.
 */
#include "views/dialogs/DeckDialogs.h"

#include "base/Logging.h"
#include "views/style/IconSet.h"
#include "views/dialogs/IconUpload.h"
#include "views/dialogs/LocaleOrder.h"

#include <algorithm>
#include <cmath>

namespace quenza {

DeckDialogs::DeckDialogs(DeckStore &store, Scheduler &scheduler, ScanRunner &scan, QObject *parent)
    : QObject(parent), m_store(store), m_combo(store, scheduler, this), m_accent(store, scheduler, this),
      m_cycle(store, scheduler, this), m_loop(store, this), m_scan(store, scan, this)
{
    connect(&m_store, &DeckStore::changed, this, &DeckDialogs::sync);
    // The store may already hold a request, for which no change signal would come.
    open(m_store.dialog());
}

void DeckDialogs::sync(DeckStore::Fields fields)
{
    // Other store changes must not pass: opening again would reload the draft and lose what the
    // user has typed.
    if (fields.testFlag(DeckStore::Field::Dialog))
        open(m_store.dialog());
}

void DeckDialogs::open(const std::optional<DialogRequest> &request)
{
    // However the scan settings go away, a preview motion must not outlive them.
    if (m_open && m_open->kind == DialogKind::Scan && (!request || request->kind != DialogKind::Scan))
        m_scan.closed();
    // Replaced only after the check above, which needs the kind that was open until now.
    m_open = request;
    m_request.clear();
    if (request) {
        const QString &target = request->target;
        m_request.insert(QStringLiteral("targetId"), target);
        m_request.insert(QStringLiteral("editId"), request->editId);
        m_request.insert(QStringLiteral("startNew"), request->startNew);

        // What the dialog shows of its target, as it is now.
        if (const DeckHotkey *hotkey = m_store.hotkey(target)) {
            // A hotkey with the target's id is taken first, whatever the target's kind says. These
            // values are copies, so a later change to the hotkey doesn't reach an open dialog.
            m_request.insert(QStringLiteral("name"), hotkey->name);
            m_request.insert(QStringLiteral("icon"), hotkey->icon.value_or(QString()));
            m_request.insert(QStringLiteral("cooldown"), hotkey->cooldown);
            m_request.insert(QStringLiteral("autorevert"), hotkey->autorevert);
            QVariantList conditions;
            for (const HotkeyCondition &condition : hotkey->conditions)
                conditions.append(QVariantMap{
                    {QStringLiteral("hotkeyId"), condition.hotkeyId},
                    {QStringLiteral("kind"), condition.isCombo() ? QStringLiteral("combo") : QStringLiteral("hotkey")},
                    {QStringLiteral("state"), condition.state}});
            m_request.insert(QStringLiteral("conditions"), conditions);
        } else if (request->targetKind == MenuKind::Cycle) {
            // When no cycle has this id, the name and icon keys are simply absent from the map.
            for (const Schedule &schedule : m_store.schedules())
                if (schedule.id == target) {
                    m_request.insert(QStringLiteral("name"), schedule.name);
                    m_request.insert(QStringLiteral("icon"), schedule.icon.value_or(QString()));
                }
        } else {
            for (const Combo &combo : m_store.combos())
                if (combo.id == target) {
                    m_request.insert(QStringLiteral("name"), combo.name);
                    m_request.insert(QStringLiteral("icon"), combo.icon.value_or(QString()));
                }
        }
        // The draft is filled before the signal below, so views created by it find the new content
        // and not the previous dialog's.
        loadDraft(*request);
    }
    emit requestChanged();
}

void DeckDialogs::loadDraft(const DialogRequest &request)
{
    // The switch has no default, so a compiler can point out a new kind that isn't handled here.
    switch (request.kind) {
    case DialogKind::Combo: m_combo.load(request.target); break;
    case DialogKind::Accent: m_accent.reload(); break;
    case DialogKind::Cycle:
        if (request.startNew)
            m_cycle.startNew();
        else
            m_cycle.edit(request.editId);
        break;
    case DialogKind::Loop: m_loop.load(); break;
    case DialogKind::Scan: m_scan.load(); break;
    // These edit the request's target directly, or nothing.
    case DialogKind::Icon:
    case DialogKind::Cooldown:
    case DialogKind::AutoRevert:
    case DialogKind::Conditions:
    case DialogKind::ConfirmDelete:
    case DialogKind::ClearAll:
    case DialogKind::ControlApi: break;
    }
}

QString DeckDialogs::viewFile() const
{
    if (!m_open)
        return {};
    switch (m_open->kind) {
    case DialogKind::Combo: return QStringLiteral("ComboDialog.qml");
    case DialogKind::Icon: return QStringLiteral("IconDialog.qml");
    // Both kinds share one view, and saveSeconds() tells them apart again by the request's kind.
    case DialogKind::Cooldown:
    case DialogKind::AutoRevert: return QStringLiteral("SecondsDialog.qml");
    case DialogKind::Conditions: return QStringLiteral("ConditionsDialog.qml");
    case DialogKind::ConfirmDelete: return QStringLiteral("DeleteDialog.qml");
    case DialogKind::ClearAll: return QStringLiteral("ClearModelDialog.qml");
    case DialogKind::Accent: return QStringLiteral("AccentDialog.qml");
    case DialogKind::Cycle: return QStringLiteral("CycleDialog.qml");
    case DialogKind::Loop: return QStringLiteral("LoopDialog.qml");
    case DialogKind::Scan: return QStringLiteral("ScanDialog.qml");
    case DialogKind::ControlApi: return QStringLiteral("ControlApiDialog.qml");
    }
    // A number QML passed that names no kind.
    return {};
}

QStringList DeckDialogs::pickerIcons()
{
    return IconSet::pickerIds();
}

void DeckDialogs::close()
{
    m_store.setDialog(std::nullopt);
}

void DeckDialogs::reportLoadFailure(const QString &what, const QString &error)
{
    qCWarning(lcViews) << "[dialog] could not be shown:" << what << error;
    // Clearing the request keeps the store from holding a dialog that nobody can see or close.
    close();
}

void DeckDialogs::saveSeconds(double seconds)
{
    // Any kind other than AutoRevert writes the cooldown.
    const char *field = kind() == DialogKind::AutoRevert ? "autorevert" : "cooldown";
    // The finite test must come first, as std::clamp would hand a NaN straight back. So NaN and
    // infinity become 0, -3 becomes 0, and a value above MaxSeconds becomes MaxSeconds.
    seconds = std::isfinite(seconds) ? std::clamp(seconds, 0.0, MaxSeconds) : 0.0;
    m_store.setHotkeyMeta(targetId(), Json{{field, json::number(seconds)}});
    close();
}

void DeckDialogs::clearRules()
{
    // All three rules go in one call, with zeros and an empty list standing for no rule.
    m_store.setHotkeyMeta(targetId(), Json{{"cooldown", 0}, {"autorevert", 0}, {"conditions", Json::array()}});
    close();
}

QVariantList DeckDialogs::conditionTargets() const
{
    struct Target {
        QString id;
        QString name;
    };
    const LocaleOrder order(m_store.language());
    auto sorted = [&](std::vector<Target> targets) {
        // The sort is stable, so entries whose names compare equal keep the store's order and
        // don't swap places between openings.
        std::stable_sort(targets.begin(), targets.end(),
                         [&](const Target &a, const Target &b) { return order.less(a.name, b.name); });
        return targets;
    };
    std::vector<Target> hotkeys;
    // A condition is stored; an item's card is gone once the item is unloaded.
    for (const DeckHotkey &hotkey : m_store.hotkeys()) {
        if (!hotkey.item)
            hotkeys.push_back({hotkey.id, hotkey.name});
    }
    std::vector<Target> combos;
    for (const Combo &combo : m_store.combos())
        combos.push_back({combo.id, combo.name});

    QVariantList out;
    // The two groups are sorted apart, so every hotkey comes before the first combo whatever their
    // names.
    for (const Target &t : sorted(std::move(hotkeys)))
        out.append(QVariantMap{{QStringLiteral("group"), QStringLiteral("hotkey")},
                               {QStringLiteral("id"), t.id},
                               {QStringLiteral("name"), t.name}});
    for (const Target &t : sorted(std::move(combos)))
        out.append(QVariantMap{{QStringLiteral("group"), QStringLiteral("combo")},
                               {QStringLiteral("id"), t.id},
                               {QStringLiteral("name"), t.name}});
    return out;
}

QVariantMap DeckDialogs::newCondition() const
{
    // With no hotkeys at all the new row starts with an empty id.
    const QString first = m_store.hotkeys().empty() ? QString() : m_store.hotkeys().front().id;
    return {{QStringLiteral("hotkeyId"), first},
            {QStringLiteral("kind"), QStringLiteral("hotkey")},
            {QStringLiteral("state"), QStringLiteral("on")}};
}

void DeckDialogs::saveConditions(const QVariantList &rows)
{
    Json list = Json::array();
    for (const QVariant &row : rows) {
        const QVariantMap map = row.toMap();
        // Rows come from QML as loose maps, so kind and state are forced to one of two words each.
        // A row with neither key is stored as a hotkey that must be on.
        const QString kind = map.value(QStringLiteral("kind")).toString() == QLatin1String("combo")
            ? QStringLiteral("combo")
            : QStringLiteral("hotkey");
        const QString state = map.value(QStringLiteral("state")).toString() == QLatin1String("off")
            ? QStringLiteral("off")
            : QStringLiteral("on");
        list.push_back(Json{{"hotkeyId", json::utf8(map.value(QStringLiteral("hotkeyId")).toString())},
                            {"kind", json::utf8(kind)},
                            {"state", json::utf8(state)}});
    }
    // The whole list is sent, not the rows that changed, so an empty table sends an empty array.
    m_store.setHotkeyMeta(targetId(), Json{{"conditions", list}});
    close();
}

void DeckDialogs::applyIcon(const QString &icon)
{
    const QString id = targetId();
    if (targetKind() == MenuKind::Cycle) {
        // Cycles are written back as a complete list, so the icon is set in a copy. If the cycle
        // has gone meanwhile, nothing is written and the dialog just closes.
        std::vector<Schedule> schedules = m_store.schedules();
        auto it = std::find_if(schedules.begin(), schedules.end(), [&](const Schedule &s) { return s.id == id; });
        if (it != schedules.end()) {
            it->icon = icon;
            m_store.setSchedules(std::move(schedules));
        }
    } else {
        m_store.setHotkeyMeta(id, Json{{"icon", json::utf8(icon)}});
    }
    close();
}

QString DeckDialogs::uploadIcon(const QUrl &file) const
{
    // A URL that isn't a local file gives an empty path here. Failure reaches QML as an empty
    // string, and nothing is stored until applyIcon() is called with the reference.
    const std::optional<QString> reference = iconupload::fromFile(file.toLocalFile());
    if (!reference)
        qCDebug(lcViews) << "[upload] the chosen file could not be read as a picture";
    return reference.value_or(QString());
}

void DeckDialogs::confirmDelete()
{
    const QString id = targetId();
    if (targetKind() == MenuKind::Cycle) {
        std::vector<Schedule> schedules = m_store.schedules();
        std::erase_if(schedules, [&](const Schedule &s) { return s.id == id; });
        // The sizes differ only when a cycle was erased, so an id that is already gone causes no
        // store write.
        if (schedules.size() != m_store.schedules().size())
            m_store.setSchedules(std::move(schedules));
    } else {
        // Every target that isn't a cycle is removed as a combo.
        m_store.removeCombo(id);
    }
    close();
}

void DeckDialogs::confirmClear()
{
    // The id is copied before closing, so the clearing works on the model that was current at the
    // confirmation. Without a current model the dialog closes and nothing is cleared.
    const std::optional<QString> model = m_store.currentModelId();
    close();
    if (model)
        m_store.clearModelSettings(*model);
}

} // namespace quenza
