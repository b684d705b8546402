#pragma once

#include "base/LifeToken.h"
#include "control/ControlAction.h"
#include "control/ControlAnswer.h"

#include <QCoro/QCoroTask>

namespace quenza {

class DeckStore;
class ScanRunner;
class Scheduler;
struct Combo;
struct DeckHotkey;
struct Schedule;

// The one place where the control API reaches the deck: each action goes through the
// DeckStore action a click uses, so locks, cooldowns, conditions, exclusive groups and
// auto-revert apply as they do in the window, and the answer names the reason the
// card would show for a refusal.
class ControlDeckActions {
public:
    // scan may be null: the scan actions then answer that there is no scan here.
    ControlDeckActions(DeckStore &deck, Scheduler &scheduler, ScanRunner *scan);
    ControlDeckActions(const ControlDeckActions &) = delete;
    ControlDeckActions &operator=(const ControlDeckActions &) = delete;

    QCoro::Task<ControlAnswer> run(ControlAction action);

    // Targets as the window shows them: by id, else the first by name in the deck's order.
    const DeckHotkey *findHotkey(const ControlAction &action) const;
    const Combo *findCombo(const ControlAction &action) const;
    const Schedule *findCycle(const ControlAction &action) const;

private:
    QCoro::Task<ControlAnswer> trigger(ControlAction action);
    QCoro::Task<ControlAnswer> combo(ControlAction action);
    ControlAnswer cycle(const ControlAction &action, bool start);
    ControlAnswer loop(bool start);
    ControlAnswer scan(bool start);
    // Why the deck would not trigger the hotkey now (locked, cooling down, conditions
    // unmet, no VTube Studio connected); none when it would.
    std::optional<QString> blockedReason(const DeckHotkey &hotkey) const;
    bool anyConnected() const;
    // The hotkey as it is now, under "hotkey"; nothing once it left the deck.
    Json hotkeyDetail(const QString &id) const;

    DeckStore &m_deck;
    Scheduler &m_scheduler;
    ScanRunner *m_scan;
    // An action awaited across a UI reload finds its deck gone.
    LifeToken m_life;
};

} // namespace quenza
