// DeckStore: a hotkey's trigger and its wanted state, from the press to the marks,
// through the rules of TriggerPipeline.

#include "DeckStore.h"

#include "base/Delay.h"
#include "base/Logging.h"
#include "base/Scheduler.h"
#include "deck/EffectKind.h"
#include "deck/ConditionSweep.h"
#include "deck/TriggerRefusal.h"
#include "vts/VtsClient.h"

namespace quenza {

namespace {

const QString ExpressionType = QStringLiteral("ToggleExpression");

} // namespace

// An expression hotkey is switched by its file; VTube Studio lists "" for none.
bool DeckStore::hasExpressionFile(const DeckHotkey &hotkey)
{
    return hotkey.type == ExpressionType && hotkey.file && !hotkey.file->isEmpty();
}

PressOutcome DeckStore::hotkeyPressCheck(const QString &hotkeyId) const
{
    return m_triggers.check(hotkey(hotkeyId), m_cards.all(), m_combos);
}

bool DeckStore::conditionsHold(const std::vector<HotkeyCondition> &conditions) const
{
    return deck::conditionsHold(conditions, m_cards.all(), m_combos);
}

QCoro::Task<std::optional<bool>> DeckStore::triggerHotkey(QString hotkeyId)
{
    if (hotkeyPressCheck(hotkeyId).kind() != PressOutcome::Kind::Sent)
        co_return std::nullopt;
    // What the trigger acts on is taken now; the waits below let other actions run.
    const DeckHotkey taken = *hotkey(hotkeyId);
    const std::vector<ExclusiveGroup> groups = m_exclusiveGroups;
    std::vector<int> ports = connectedPorts();
    // An item's hotkey runs on that item, in the VTube Studio that has it loaded.
    if (taken.item)
        std::erase_if(ports, [&taken](int port) { return port != taken.item->port; });
    const LifeRef life = m_life.watch();

    const SentTrigger sent = co_await sendTrigger(taken, ports);
    if (life.expired())
        co_return std::nullopt;
    if (sent.runs.empty()) {
        if (const std::optional<QString> reason = triggerRefusalKey(sent.refusal))
            m_refusals.show(hotkeyId, *reason);
        co_return false;
    }
    co_await followAcceptedTrigger(taken, groups, TriggerPipeline::markAfterTrigger(taken), sent.runs, ports);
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

QCoro::Task<DeckStore::SentTrigger> DeckStore::sendTrigger(DeckHotkey taken, std::vector<int> ports)
{
    std::vector<QCoro::Task<VtsClient::TriggerOutcome>> requests;
    for (int port : ports)
        requests.push_back(taken.item
                               ? client(port)->triggerHotkeyExplained(taken.item->hotkeyId, taken.item->instanceId)
                               : client(port)->triggerHotkeyExplained(taken.id));
    SentTrigger sent;
    for (size_t i = 0; i < requests.size(); ++i) {
        const VtsClient::TriggerOutcome outcome = co_await requests[i];
        if (outcome.result) {
            sent.runs[ports[i]] = outcome.run;
            continue;
        }
        if (outcome.refusal) {
            qCDebug(lcDeck) << "VTube Studio on port" << ports[i] << "refused hotkey" << taken.id << "with error"
                            << *outcome.refusal << outcome.result.error();
            if (!sent.refusal)
                sent.refusal = outcome.refusal;
        } else {
            qCDebug(lcDeck) << "trigger failed on one connection:" << outcome.result.error();
        }
    }
    co_return sent;
}

QCoro::Task<void> DeckStore::followAcceptedTrigger(DeckHotkey taken, std::vector<ExclusiveGroup> groups, bool on,
                                                   std::map<int, quint64> runs, std::vector<int> ports)
{
    const LifeRef life = m_life.watch();
    // The answer's changes show together; the read-back below is a change of its own.
    std::optional<ChangeSet> changes(std::in_place, *this);
    m_refusals.clear(taken.id);
    if (hotkey(taken.id)) {
        if (const std::optional<qint64> until = m_triggers.startCooldown(taken))
            setCooldownUntil(taken.id, until);
    }
    markPressed(taken.id, on, TriggerPipeline::groupOf(taken.id, groups));

    double remaining = 0;
    // An item's expression is not the model's: VTube Studio cannot be asked for it.
    if (effectKind(taken.type) == EffectKind::Expression && hasExpressionFile(taken) && !taken.item) {
        changes.reset();
        const std::optional<ExpressionRuntime> state = co_await expressionAfterTrigger(*taken.file, runs);
        if (life.expired())
            co_return;
        changes.emplace(*this);
        // Mostly VTube Studio confirms the mark the card already shows.
        if (state) {
            setHotkeyMark(taken.id, state->active);
            remaining = state->secondsRemaining;
        }
    }
    // A connection closed meanwhile has taken its reverts with it; it gets none now.
    std::erase_if(ports, [this](int port) { return !client(port); });
    m_triggers.startTimers(taken, on, remaining, ports);
    sweepConditions();
    saveProfile();
}

void DeckStore::markPressed(const QString &hotkeyId, bool on, const ExclusiveGroup *group)
{
    m_cards.markPressed(hotkeyId, on, group);
    announce(Field::Hotkeys);
}

void DeckStore::setCooldownUntil(const QString &hotkeyId, std::optional<qint64> until)
{
    if (m_cards.setCooldownUntil(hotkeyId, until))
        announce(Field::Hotkeys);
}

QCoro::Task<std::optional<ExpressionRuntime>> DeckStore::expressionAfterTrigger(QString file,
                                                                                std::map<int, quint64> runs)
{
    std::vector<QCoro::Task<std::optional<ExpressionRuntime>>> queries;
    for (const auto &[port, run] : runs)
        queries.push_back(expressionAfterRun(port, file, run));
    // On when any VTube Studio has it on, for the longest time any of them gives.
    std::optional<ExpressionRuntime> combined;
    for (auto &query : queries) {
        const std::optional<ExpressionRuntime> runtime = co_await query;
        if (!runtime)
            continue;
        if (!combined)
            combined = ExpressionRuntime{};
        combined->active = combined->active || runtime->active;
        combined->secondsRemaining = std::max(combined->secondsRemaining, runtime->secondsRemaining);
    }
    co_return combined;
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

} // namespace quenza
