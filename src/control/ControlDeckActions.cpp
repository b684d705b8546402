/*
 * Carries out a parsed ControlAction on the deck and describes the result as a ControlAnswer.
 * run() picks a handler by kind; a handler finds its target, turns down what may not be done,
 * acts, then looks the target up again so that the answer shows its state afterwards. Trigger,
 * combo and reset wait on the deck, and after each wait they test a life watch before using any
 * member. Cycles, the loop and the scan are handled without waiting.
 */
#include "ControlDeckActions.h"

#include "base/Scheduler.h"
#include "control/ControlState.h"
#include "deck/DeckStore.h"
#include "deck/FindById.h"
#include "deck/PressOutcome.h"
#include "motion/ScanRunner.h"

namespace quenza {

namespace {

using Outcome = ControlAnswer::Outcome;

// One text serves both fields: it becomes the result when the outcome is Done and the reason
// otherwise.
ControlAnswer answer(Outcome outcome, const QString &resultOrReason, Json detail = Json::object())
{
    ControlAnswer a;
    a.outcome = outcome;
    if (outcome == Outcome::Done)
        a.result = resultOrReason;
    else
        a.reason = resultOrReason;
    a.detail = std::move(detail);
    return a;
}

// The answer after a wait during which the life watch expired; it reads no member, so it can be
// given then.
ControlAnswer gone()
{
    return answer(Outcome::Unavailable, QStringLiteral("the deck was rebuilt meanwhile"));
}

// A given id decides alone: if it is unknown or its record is not listed, the name is not tried.
// By name, the first listed record wins, ignoring case and outer blanks, so " smile" finds
// "Smile". The result points into the records passed in.
template <typename Record>
const Record *byIdOrName(const std::vector<Record> &records, const ControlAction &action,
                         const std::function<bool(const Record &)> &listed)
{
    if (!action.id.isEmpty()) {
        const Record *found = findById(records, action.id);
        return found && listed(*found) ? found : nullptr;
    }
    const QString name = action.name.trimmed();
    for (const Record &record : records) {
        if (listed(record) && record.name.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return &record;
    }
    return nullptr;
}

// The one hotkey type for which trigger() accepts a wanted state.
const QString ExpressionType = QStringLiteral("ToggleExpression");

} // namespace

ControlDeckActions::ControlDeckActions(DeckStore &deck, Scheduler &scheduler, ScanRunner *scan)
    : m_deck(deck), m_scheduler(scheduler), m_scan(scan)
{
}

// With two hotkeys of the same name, the one earlier in the deck's order is taken. The pointer
// belongs to the deck and must not be kept across a wait.
const DeckHotkey *ControlDeckActions::findHotkey(const ControlAction &action) const
{
    if (!action.id.isEmpty())
        return m_deck.hotkey(action.id);
    // The deck's order is the user's order of the cards.
    const QString name = action.name.trimmed();
    for (const QString &id : m_deck.hotkeyOrder()) {
        const DeckHotkey *hotkey = m_deck.hotkey(id);
        if (hotkey && hotkey->name.trimmed().compare(name, Qt::CaseInsensitive) == 0)
            return hotkey;
    }
    // Reached only for a name not found through the order; it still finds a hotkey the order
    // leaves out.
    return byIdOrName<DeckHotkey>(m_deck.hotkeys(), action, [](const DeckHotkey &) { return true; });
}

const Combo *ControlDeckActions::findCombo(const ControlAction &action) const
{
    return byIdOrName<Combo>(m_deck.combos(), action, [](const Combo &) { return true; });
}

const Schedule *ControlDeckActions::findCycle(const ControlAction &action) const
{
    // Only the cycles the window lists among the actions.
    return byIdOrName<Schedule>(m_deck.schedules(), action, [](const Schedule &s) { return s.isCounted(); });
}

// One connected instance is enough; with no instances at all the answer is false.
bool ControlDeckActions::anyConnected() const
{
    return std::any_of(m_deck.instances().begin(), m_deck.instances().end(),
                       [](const InstanceEntry &entry) { return entry.status == VtsStatus::Connected; });
}

// Gives the text key of what stops a press, or nothing if it may go ahead. The deck's rules are
// asked before the connection, so a locked hotkey reports "locked" even when nothing is connected.
std::optional<QString> ControlDeckActions::blockedReason(const DeckHotkey &hotkey) const
{
    // The deck's own answer to a press, as a card would get it.
    using Reason = PressOutcome::Reason;
    const PressOutcome press = m_deck.hotkeyPressCheck(hotkey.id);
    if (press.kind() != PressOutcome::Kind::Sent) {
        switch (press.reason()) {
        case Reason::Locked: return QStringLiteral("locked");
        case Reason::CoolingDown: return QStringLiteral("coolingDown");
        case Reason::Conditions: return QStringLiteral("conditionsUnmet");
        case Reason::Pending:
        case Reason::NoSteps:
        case Reason::Missing:
        case Reason::None: return QStringLiteral("blocked");
        }
    }
    if (!anyConnected())
        return QStringLiteral("notConnected");
    return std::nullopt;
}

// The action is taken by value because the coroutine may outlive the caller's copy; it is moved on
// into the handlers that wait themselves.
QCoro::Task<ControlAnswer> ControlDeckActions::run(ControlAction action)
{
    using Kind = ControlAction::Kind;
    switch (action.kind) {
    case Kind::State:
        co_return answer(Outcome::Done, QStringLiteral("state"),
                         Json{{"state", controlstate::ofDeck(m_deck, m_scheduler.nowEpochMs())}});
    case Kind::Trigger: co_return co_await trigger(std::move(action));
    case Kind::Combo: co_return co_await combo(std::move(action));
    case Kind::CycleStart: co_return cycle(action, true);
    case Kind::CycleStop: co_return cycle(action, false);
    case Kind::LoopStart: co_return loop(true);
    case Kind::LoopStop: co_return loop(false);
    case Kind::ResetAll: {
        // Taken before the wait and tested right after it, since this object may no longer be
        // usable by then.
        const LifeToken::Watch life = m_life.watch();
        co_await m_deck.resetAll();
        if (life.expired())
            co_return gone();
        co_return answer(Outcome::Done, QStringLiteral("done"));
    }
    case Kind::ScanStart: co_return scan(true);
    case Kind::ScanStop: co_return scan(false);
    }
    // None of the listed kinds gets here, as each case returns.
    co_return answer(Outcome::Invalid, QStringLiteral("unknown action"));
}

// Checks come in the order target, type, deck rules, and only then is anything sent. For "state":
// "on" on an expression that is already on, alreadyAsWanted is true, setHotkeyState still runs,
// and an accepted call is answered "unchanged" instead of "sent".
QCoro::Task<ControlAnswer> ControlDeckActions::trigger(ControlAction action)
{
    const DeckHotkey *hotkey = findHotkey(action);
    if (!hotkey)
        co_return answer(Outcome::NotFound, QStringLiteral("no such hotkey in the current model"));
    // Copied because the hotkey pointer may no longer be valid after the wait; from there on the
    // hotkey is looked up by this id.
    const QString id = hotkey->id;
    if (action.wanted && hotkey->type != ExpressionType)
        co_return answer(Outcome::Invalid, QStringLiteral("\"state\" is for expressions only"), hotkeyDetail(id));
    if (const std::optional<QString> reason = blockedReason(*hotkey))
        co_return answer(Outcome::Refused, *reason, hotkeyDetail(id));

    // The card already as wanted is still sent the state, and its answer says unchanged.
    const bool alreadyAsWanted = action.wanted && hotkey->enabled == *action.wanted;
    const LifeToken::Watch life = m_life.watch();
    // The result has three cases: true means accepted, no value means the deck's rules stopped it,
    // and false means it was not accepted by any receiver. Each is answered separately below.
    const std::optional<bool> accepted = action.wanted ? co_await m_deck.setHotkeyState(id, *action.wanted)
                                                       : co_await m_deck.triggerHotkey(id);
    if (life.expired())
        co_return gone();
    if (accepted == true)
        co_return answer(Outcome::Done, alreadyAsWanted ? QStringLiteral("unchanged") : QStringLiteral("sent"),
                         hotkeyDetail(id));
    if (!accepted) {
        // The deck's rules stopped it on the way (a state that changed meanwhile).
        const DeckHotkey *now = m_deck.hotkey(id);
        // The hotkey may have been removed during the wait, so it is looked up again before its
        // rules are checked.
        if (!now)
            co_return answer(Outcome::NotFound, QStringLiteral("the hotkey left the deck"));
        co_return answer(Outcome::Refused, blockedReason(*now).value_or(QStringLiteral("blocked")), hotkeyDetail(id));
    }
    // Every VTube Studio refused or failed: the card shows VTube Studio's reason, if it gave one.
    co_return answer(Outcome::Refused, m_deck.refusalReason(id).value_or(QStringLiteral("notSent")), hotkeyDetail(id));
}

// Looks the hotkey up afresh, so the detail shows its state at the time of the call. If it is gone
// the object is empty and the answer has no "hotkey" member.
Json ControlDeckActions::hotkeyDetail(const QString &id) const
{
    const DeckHotkey *now = m_deck.hotkey(id);
    return now ? Json{{"hotkey", controlstate::ofHotkey(m_deck, *now, m_scheduler.nowEpochMs())}} : Json::object();
}

QCoro::Task<ControlAnswer> ControlDeckActions::combo(ControlAction action)
{
    const Combo *found = findCombo(action);
    if (!found)
        co_return answer(Outcome::NotFound, QStringLiteral("no such combo"));
    // Tested before the watch and the wait, so the found record can still be used for the detail.
    if (found->isLocked())
        co_return answer(Outcome::Refused, QStringLiteral("locked"), Json{{"combo", controlstate::ofCombo(*found)}});
    const QString id = found->id;
    const LifeToken::Watch life = m_life.watch();
    co_await m_deck.toggleCombo(id);
    if (life.expired())
        co_return gone();
    // The earlier pointer is not reused after the wait; a combo removed meanwhile is simply left
    // out of the answer.
    const Combo *now = findById(m_deck.combos(), id);
    co_return answer(Outcome::Done, QStringLiteral("sent"),
                     now ? Json{{"combo", controlstate::ofCombo(*now)}} : Json::object());
}

// Runs without a wait, so it needs no life watch. Stopping a cycle that is not running changes
// nothing and is answered "unchanged", which makes a repeated stop harmless.
ControlAnswer ControlDeckActions::cycle(const ControlAction &action, bool start)
{
    const Schedule *found = findCycle(action);
    if (!found)
        return answer(Outcome::NotFound, QStringLiteral("no such cycle"));
    // Kept as a copy, since the record is looked up again by id once the deck has acted.
    const QString id = found->id;
    const bool running = m_deck.runningSchedules().contains(id);
    if (!start) {
        if (!running)
            return answer(Outcome::Done, QStringLiteral("unchanged"),
                          Json{{"cycle", controlstate::ofCycle(m_deck, *found)}});
        m_deck.stopSchedule(id);
    } else {
        // As the card: a locked cycle does not start, nor one without steps.
        if (found->isLocked())
            return answer(Outcome::Refused, QStringLiteral("locked"),
                          Json{{"cycle", controlstate::ofCycle(m_deck, *found)}});
        if (found->steps.empty())
            return answer(Outcome::Refused, QStringLiteral("noSteps"),
                          Json{{"cycle", controlstate::ofCycle(m_deck, *found)}});
        m_deck.triggerSchedule(id);
    }
    const Schedule *now = findById(m_deck.schedules(), id);
    return answer(Outcome::Done, start ? QStringLiteral("started") : QStringLiteral("stopped"),
                  now ? Json{{"cycle", controlstate::ofCycle(m_deck, *now)}} : Json::object());
}

// The loop is tracked among the running schedules under its own fixed id, so the same set tells
// whether it runs.
ControlAnswer ControlDeckActions::loop(bool start)
{
    const bool running = m_deck.runningSchedules().contains(DeckStore::PermaLoopId);
    if (!start) {
        if (!running)
            return answer(Outcome::Done, QStringLiteral("unchanged"), Json{{"loop", controlstate::ofLoop(m_deck)}});
        m_deck.stopPermaLoop();
        return answer(Outcome::Done, QStringLiteral("stopped"), Json{{"loop", controlstate::ofLoop(m_deck)}});
    }
    // The null test must come first: a deck without a loop is refused like one whose loop has no
    // steps.
    if (!m_deck.permaLoop() || m_deck.permaLoop()->steps.empty())
        return answer(Outcome::Refused, QStringLiteral("noSteps"), Json{{"loop", controlstate::ofLoop(m_deck)}});
    m_deck.startPermaLoop();
    return answer(Outcome::Done, QStringLiteral("started"), Json{{"loop", controlstate::ofLoop(m_deck)}});
}

ControlAnswer ControlDeckActions::scan(bool start)
{
    // The scan runner is optional; without one, both starting and stopping are answered as
    // unavailable.
    if (!m_scan)
        return answer(Outcome::Unavailable, QStringLiteral("no scan here"));
    if (start)
        m_scan->startScan();
    else if (m_deck.scanning())
        m_scan->setScanning(false);
    else
        return answer(Outcome::Done, QStringLiteral("unchanged"), Json{{"scanning", false}});
    // Read back from the deck after the call, so "scanning" gives the deck's state and not merely
    // what was asked for.
    return answer(Outcome::Done, start ? QStringLiteral("started") : QStringLiteral("stopped"),
                  Json{{"scanning", m_deck.scanning()}});
}

} // namespace quenza
