#pragma once

#include "base/LifeToken.h"
#include "deck/AutoRevertTimers.h"
#include "deck/Combo.h"
#include "deck/DeckHotkey.h"
#include "deck/ExclusiveGroup.h"
#include "deck/PressOutcome.h"

#include <functional>
#include <optional>
#include <vector>

namespace quenza {

class Scheduler;

// The rules a hotkey trigger passes, from the press to what follows it: whether it may
// go (lock, cooldown, conditions), the mark it leaves and the exclusive group that mark
// switches, the condition sweep, and the timers after it (cooldown, auto-off,
// auto-revert). It decides and keeps the timers; the deck sends the requests, sets the
// marks and announces them, also when a timer of the pipeline fires through a hook.
class TriggerPipeline {
public:
    struct Hooks {
        // The hotkey as it is now; null when there is none.
        std::function<const DeckHotkey *(const QString &id)> find;
        // The cooldown that made the hotkey refuse triggers until `until` is over.
        std::function<void(const QString &id, qint64 until)> cooldownOver;
        // An auto-off or auto-revert time is up: the hotkey goes off.
        std::function<void(const QString &id)> switchOff;
        // An auto-revert triggers the hotkey again in the VTube Studio on that port.
        std::function<void(int port, const QString &id)> sendRevert;
    };

    // At most this many sweep passes: conditions that switch each other off in a ring
    // would otherwise never settle.
    static constexpr int MaxSweepPasses = 6;

    TriggerPipeline(Scheduler &scheduler, Hooks hooks);
    TriggerPipeline(const TriggerPipeline &) = delete;
    TriggerPipeline &operator=(const TriggerPipeline &) = delete;

    // What a press on the hotkey gets now, against these marks: ignored without a
    // hotkey, refused while locked or cooling down, blocked while its conditions do not
    // hold, else sent.
    PressOutcome check(const DeckHotkey *hotkey, const std::vector<DeckHotkey> &hotkeys,
                       const std::vector<Combo> &combos) const;
    // The mark a trigger leaves: a one-shot lights up, anything else flips from the mark
    // it had when the trigger was taken.
    static bool markAfterTrigger(const DeckHotkey &taken);
    // The exclusive group a hotkey follows: the first that lists it; null for none.
    static const ExclusiveGroup *groupOf(const QString &hotkeyId, const std::vector<ExclusiveGroup> &groups);
    // The hotkeys a condition sweep switches off, pass by pass, by their place in `hotkeys`.
    static std::vector<std::vector<size_t>> sweepPasses(const std::vector<DeckHotkey> &hotkeys,
                                                        const std::vector<Combo> &combos);

    // An accepted trigger's cooldown: until when the hotkey refuses triggers, with the
    // timer that ends it armed; nothing for a hotkey without one.
    std::optional<qint64> startCooldown(const DeckHotkey &taken);
    // The timers that follow a trigger once its marks are set and, for an expression,
    // VTube Studio's remaining seconds are known: the auto-off of a one-shot or of a
    // timed expression; else, for a hotkey switched on, its auto-revert on each port.
    void startTimers(const DeckHotkey &taken, bool on, double secondsRemaining, const std::vector<int> &ports);
    // Switches the hotkey off after delayMs, sending nothing.
    void armAutoOff(const QString &hotkeyId, qint64 delayMs);
    // A closed connection takes its pending auto-reverts with it.
    void cancelReverts(int port) { m_reverts.cancelPort(port); }
    const AutoRevertTimers &autoReverts() const { return m_reverts; }

private:
    void startAutoRevert(const QString &hotkeyId, double seconds, const std::vector<int> &ports);

    Scheduler &m_scheduler;
    Hooks m_hooks;
    AutoRevertTimers m_reverts;
    // Destroyed first: timers that outlive the pipeline see it expired.
    LifeToken m_life;
};

} // namespace quenza
