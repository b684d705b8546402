// DeckStore: the trigger pipeline, conditions, exclusive groups, auto-off,
// auto-revert and Reset all.

#include "DeckStore.h"

#include "base/Delay.h"
#include "base/Logging.h"
#include "base/Scheduler.h"
#include "deck/ConditionSweep.h"
#include "deck/DeckBuilding.h"
#include "deck/EffectKind.h"
#include "deck/FindById.h"
#include "deck/HotkeyMarks.h"
#include "deck/TriggerRefusal.h"
#include "deck/VtsReset.h"
#include "vts/VtsClient.h"

#include <cmath>
#include <map>

namespace quenza {

namespace {

const QString ExpressionType = QStringLiteral("ToggleExpression");
const QString ColorPresetType = QStringLiteral("ArtMeshColorPreset");
const QString ScreenOverlayType = QStringLiteral("ScreenColorOverlay");
constexpr int MaxSweepPasses = 6;

} // namespace

// An expression hotkey is switched by its file; VTube Studio lists "" for none.
bool DeckStore::hasExpressionFile(const DeckHotkey &hotkey)
{
    return hotkey.type == ExpressionType && hotkey.file && !hotkey.file->isEmpty();
}

namespace {

// Sends a request without waiting for it; failures only go to the log.
void sendDetached(QCoro::Task<Result<Json>> request)
{
    [](QCoro::Task<Result<Json>> pending) -> QCoro::Task<void> {
        const Result<Json> outcome = co_await pending;
        if (!outcome)
            qCDebug(lcDeck) << "request failed:" << outcome.error();
    }(std::move(request));
}

} // namespace

// The auto-revert timers of one trigger (one per connection) fire together; the
// first decides for all whether the hotkey is still on and needs switching off.
struct DeckStore::RevertDecision {
    std::optional<bool> send;
};

bool DeckStore::conditionsHold(const std::vector<HotkeyCondition> &conditions) const
{
    return deck::conditionsHold(conditions, m_hotkeys, m_combos);
}

void DeckStore::sweepConditions()
{
    const std::vector<int> ports = connectedPorts();
    const std::vector<std::vector<size_t>> passes = deck::sweepPasses(m_hotkeys, m_combos, MaxSweepPasses);
    for (const std::vector<size_t> &pass : passes) {
        for (size_t i : pass) {
            const DeckHotkey &h = m_hotkeys[i];
            for (int port : ports) {
                VtsClient *c = client(port);
                if (!c)
                    continue;
                if (hasExpressionFile(h))
                    sendDetached(c->setExpressionActive(*h.file, false, 0));
                else
                    sendDetached(c->triggerHotkey(h.id));
            }
        }
        for (size_t i : pass)
            m_hotkeys[i].enabled = false;
    }
    if (!passes.empty())
        announce(Field::Hotkeys);
}

void DeckStore::armCooldown(DeckHotkey &hotkey)
{
    const qint64 durationMs = qint64(std::llround(hotkey.cooldown * 1000.0));
    const qint64 until = m_scheduler.nowEpochMs() + durationMs;
    hotkey.cooldownUntil = until;
    const LifeRef life = m_life.watch();
    const QString id = hotkey.id;
    m_scheduler.startOneShot(durationMs, [this, life, id, until] {
        if (life.expired())
            return;
        // A later trigger may have started a new cooldown; that one is not ours to clear.
        DeckHotkey *h = findHotkey(id);
        if (h && h->cooldownUntil == until) {
            h->cooldownUntil.reset();
            announce(Field::Hotkeys);
        }
    });
}

void DeckStore::switchOffFromTimer(const QString &hotkeyId)
{
    if (DeckHotkey *h = findHotkey(hotkeyId)) {
        h->enabled = false;
        announce(Field::Hotkeys);
    }
    sweepConditions();
    saveProfile();
}

void DeckStore::armAutoOff(const QString &hotkeyId, qint64 delayMs)
{
    const LifeRef life = m_life.watch();
    m_scheduler.startOneShot(delayMs, [this, life, hotkeyId] {
        if (!life.expired())
            switchOffFromTimer(hotkeyId);
    });
}

void DeckStore::startAutoRevert(const QString &hotkeyId, double seconds, const std::vector<int> &ports)
{
    const LifeRef life = m_life.watch();
    auto decision = std::make_shared<RevertDecision>();
    for (int port : ports) {
        if (!client(port))
            continue;
        m_autoReverts.start(port, hotkeyId, seconds, [this, life, hotkeyId, port, decision] {
            if (life.expired())
                return;
            // A hotkey already switched off by other means is left alone: a trigger
            // would switch it on again.
            if (!decision->send) {
                const DeckHotkey *h = hotkey(hotkeyId);
                decision->send = h && h->enabled;
            }
            if (!*decision->send)
                return;
            if (VtsClient *owner = client(port))
                sendDetached(owner->triggerHotkey(hotkeyId));
            switchOffFromTimer(hotkeyId);
        });
    }
}

PressOutcome DeckStore::hotkeyPressCheck(const QString &hotkeyId) const
{
    const DeckHotkey *found = hotkey(hotkeyId);
    if (!found)
        return PressOutcome::ignored(PressOutcome::Reason::Missing);
    if (found->locked)
        return PressOutcome::refused(PressOutcome::Reason::Locked);
    if (found->cooldownUntil && *found->cooldownUntil > m_scheduler.nowEpochMs())
        return PressOutcome::refused(PressOutcome::Reason::CoolingDown);
    if (!conditionsHold(found->conditions))
        return PressOutcome::blocked();
    return PressOutcome::sent();
}

QCoro::Task<std::optional<bool>> DeckStore::triggerHotkey(QString hotkeyId)
{
    if (hotkeyPressCheck(hotkeyId).kind() != PressOutcome::Kind::Sent)
        co_return std::nullopt;
    const DeckHotkey *found = hotkey(hotkeyId);
    // What the trigger acts on is taken now; the waits below let other actions run.
    const DeckHotkey taken = *found;
    const std::vector<ExclusiveGroup> groups = m_exclusiveGroups;
    std::vector<int> ports = connectedPorts();
    // An item's hotkey runs on that item, in the VTube Studio that has it loaded.
    if (taken.item)
        std::erase_if(ports, [&taken](int port) { return port != taken.item->port; });
    const LifeRef life = m_life.watch();

    std::vector<QCoro::Task<VtsClient::TriggerOutcome>> requests;
    std::map<int, quint64> runs; // port → the accepted trigger's run there
    for (int port : ports)
        requests.push_back(taken.item
                               ? client(port)->triggerHotkeyExplained(taken.item->hotkeyId, taken.item->instanceId)
                               : client(port)->triggerHotkeyExplained(hotkeyId));
    std::optional<int> refusal; // the first refusal's error ID, in port order
    for (size_t i = 0; i < requests.size(); ++i) {
        const VtsClient::TriggerOutcome outcome = co_await requests[i];
        if (outcome.result) {
            runs[ports[i]] = outcome.run;
            continue;
        }
        if (outcome.refusal) {
            qCDebug(lcDeck) << "VTube Studio on port" << ports[i] << "refused hotkey" << hotkeyId << "with error"
                            << *outcome.refusal << outcome.result.error();
            if (!refusal)
                refusal = outcome.refusal;
        } else {
            qCDebug(lcDeck) << "trigger failed on one connection:" << outcome.result.error();
        }
    }
    if (life.expired())
        co_return std::nullopt;
    if (runs.empty()) {
        if (const std::optional<QString> reason = triggerRefusalKey(refusal))
            m_refusals.show(hotkeyId, *reason);
        co_return false;
    }
    const bool on = effectKind(taken.type) == EffectKind::OneShot ? true : !taken.enabled;
    co_await followAcceptedTrigger(taken, groups, on, runs, ports);
    co_return true;
}

QCoro::Task<std::optional<bool>> DeckStore::setHotkeyState(QString hotkeyId, bool on)
{
    if (hotkeyPressCheck(hotkeyId).kind() != PressOutcome::Kind::Sent)
        co_return std::nullopt;
    const DeckHotkey taken = *hotkey(hotkeyId);
    // Only a model's expression with a file can be set by name; any other card toggles.
    if (!hasExpressionFile(taken) || taken.item) {
        if (taken.enabled == on)
            co_return true;
        co_return co_await triggerHotkey(hotkeyId);
    }
    const std::vector<ExclusiveGroup> groups = m_exclusiveGroups;
    const std::vector<int> ports = connectedPorts();
    const LifeRef life = m_life.watch();

    std::vector<QCoro::Task<Result<Json>>> requests;
    for (int port : ports)
        requests.push_back(client(port)->setExpressionActive(*taken.file, on, 0));
    // port → run 0: an activation is not queued behind other hotkeys.
    std::map<int, quint64> accepted;
    for (size_t i = 0; i < requests.size(); ++i) {
        const Result<Json> outcome = co_await requests[i];
        if (outcome)
            accepted[ports[i]] = 0;
        else
            qCDebug(lcDeck) << "expression activation failed on one connection:" << outcome.error();
    }
    if (life.expired())
        co_return std::nullopt;
    if (accepted.empty())
        co_return false;
    // The card already showed it: VTube Studio now agrees, and nothing of the deck moves.
    if (taken.enabled == on)
        co_return true;
    co_await followAcceptedTrigger(taken, groups, on, accepted, ports);
    co_return true;
}

QCoro::Task<void> DeckStore::followAcceptedTrigger(DeckHotkey taken, std::vector<ExclusiveGroup> groups, bool on,
                                                   std::map<int, quint64> runs, std::vector<int> ports)
{
    const QString hotkeyId = taken.id;
    const EffectKind kind = effectKind(taken.type);
    const LifeRef life = m_life.watch();
    // The answer's changes show together; the read-back below is a change of its own.
    std::optional<ChangeSet> changes(std::in_place, *this);
    m_refusals.clear(hotkeyId);

    DeckHotkey *live = findHotkey(hotkeyId);
    if (live && taken.cooldown > 0)
        armCooldown(*live);

    const ExclusiveGroup *group = nullptr;
    for (const ExclusiveGroup &g : groups) {
        if (g.members.contains(hotkeyId)) {
            group = &g;
            break;
        }
    }
    deck::markPressed(m_hotkeys, hotkeyId, on, group);
    announce(Field::Hotkeys);

    double remaining = 0;
    // An item's expression is not the model's: VTube Studio cannot be asked for it.
    if (kind == EffectKind::Expression && hasExpressionFile(taken) && !taken.item) {
        changes.reset();
        std::vector<QCoro::Task<std::optional<ExpressionRuntime>>> queries;
        for (const auto &[port, run] : runs)
            queries.push_back(expressionAfterRun(port, *taken.file, run));
        bool answered = false;
        bool active = false;
        for (auto &query : queries) {
            const std::optional<ExpressionRuntime> runtime = co_await query;
            if (!runtime)
                continue;
            answered = true;
            active = active || runtime->active;
            remaining = std::max(remaining, runtime->secondsRemaining);
        }
        if (life.expired())
            co_return;
        changes.emplace(*this);
        // Mostly VTube Studio confirms the mark the card already shows.
        if (DeckHotkey *h = findHotkey(hotkeyId); answered && h && h->enabled != active) {
            h->enabled = active;
            announce(Field::Hotkeys);
        }
    }

    if (const std::optional<qint64> autoOff = autoOffDelay(kind, remaining))
        armAutoOff(hotkeyId, *autoOff);

    if (on && taken.autorevert > 0 && !(remaining > 0) && kind != EffectKind::OneShot)
        startAutoRevert(hotkeyId, taken.autorevert, ports);

    sweepConditions();
    saveProfile();
}

QCoro::Task<std::optional<ExpressionRuntime>> DeckStore::expressionAfterRun(int port, QString file, quint64 run)
{
    const LifeRef life = m_life.watch();
    co_await delay(m_scheduler, ExpressionRereadMs);
    VtsClient *c = life.expired() ? nullptr : client(port);
    if (!c)
        co_return std::nullopt;
    const LifeToken::Watch clientLife = c->lifeWatch();
    std::optional<ExpressionRuntime> state = co_await c->getExpressionRuntime(file);
    if (life.expired() || clientLife.expired())
        co_return std::nullopt;
    // VTube Studio answers a trigger when it queues the hotkey, which runs a few frames
    // later: a state read before that is the one the trigger found, not the one it made.
    qint64 waitMs = c->hotkeyRunWaitMs(run);
    if (waitMs == 0)
        co_return state;
    while (waitMs > 0) {
        co_await delay(m_scheduler, waitMs);
        c = life.expired() ? nullptr : client(port);
        if (!c)
            co_return std::nullopt;
        waitMs = c->hotkeyRunWaitMs(run);
    }
    const LifeToken::Watch stillThere = c->lifeWatch();
    state = co_await c->getExpressionRuntime(file);
    if (life.expired() || stillThere.expired())
        co_return std::nullopt;
    co_return state;
}

void DeckStore::toggleHotkeyEnabled(const QString &hotkeyId)
{
    DeckHotkey *h = findHotkey(hotkeyId);
    if (!h)
        return;
    h->enabled = !h->enabled;
    announce(Field::Hotkeys);
    sweepConditions();
    saveProfile();
}

void DeckStore::toggleLock(const QString &hotkeyId)
{
    DeckHotkey *h = findHotkey(hotkeyId);
    // An item's card takes no settings: they would be lost with the item.
    if (!h || h->item)
        return;
    h->locked = !h->locked;
    saveProfile();
    announce(Field::Hotkeys);
}

void DeckStore::setHotkeyMeta(const QString &hotkeyId, const Json &fields)
{
    DeckHotkey *h = findHotkey(hotkeyId);
    if (!h || h->item || !fields.is_object())
        return;
    // Read the fields through the stored record's reader, so they get its types and defaults.
    Json merged = h->toMeta().toJson();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().is_null())
            merged.erase(it.key());
        else
            merged[it.key()] = it.value();
    }
    const HotkeyMeta meta = HotkeyMeta::fromJson(merged);
    h->enabled = meta.enabled;
    h->locked = meta.locked;
    h->cooldown = meta.cooldown;
    h->autorevert = meta.autorevert;
    h->conditions = meta.conditions;
    h->icon = meta.icon;
    h->cat = meta.cat;
    h->categoryOverride = meta.categoryOverride;
    saveProfile();
    announce(Field::Hotkeys);
    // Moving the last hotkey without a category into one takes the "uncat" tab away.
    if (const QString tab = deck::listedTab(m_ui.activeTab, m_hotkeys, m_categories); tab != m_ui.activeTab)
        setActiveTab(tab);
}

void DeckStore::setExclusiveGroups(std::vector<ExclusiveGroup> groups)
{
    m_exclusiveGroups = std::move(groups);
    saveProfile();
    announce(Field::ExclusiveGroups);
}

QCoro::Task<void> DeckStore::resetAll()
{
    // Everything that runs stops first.
    m_cycles.endAll();
    m_scanning = false;
    announce(Field::RunningSchedules | Field::Scanning);
    emit scanStopRequested();

    const std::vector<int> ports = connectedPorts();
    QStringList colorHotkeysOn;
    for (const DeckHotkey &h : m_hotkeys) {
        if (h.enabled && (h.type == ColorPresetType || h.type == ScreenOverlayType))
            colorHotkeysOn.append(h.id);
    }
    const LifeRef life = m_life.watch();

    std::vector<QCoro::Task<Result<void>>> resets;
    for (int port : ports)
        resets.push_back(vtsreset::resetAll(*client(port), colorHotkeysOn, m_resetColorIds));
    bool allDone = true;
    for (auto &reset : resets) {
        const Result<void> outcome = co_await reset;
        if (!outcome) {
            allDone = false;
            qCDebug(lcDeck) << "reset all failed on one connection:" << outcome.error();
        }
    }
    if (life.expired() || !allDone)
        co_return;
    for (DeckHotkey &h : m_hotkeys)
        h.enabled = false;
    for (Combo &c : m_combos)
        c.active = false;
    saveProfile();
    announce(Field::Hotkeys | Field::Combos);
}

} // namespace quenza
