/*
 * Decides whether a hotkey may be triggered and runs the timers that follow. A trigger goes
 * through check() first; once accepted, startCooldown() and startTimers() arm what comes after,
 * and the hooks report back when a time is up. The pipeline changes no hotkey itself. Each timer
 * callback holds a watch on m_life and tests it before touching the pipeline, since the scheduler
 * may fire after the pipeline is gone.
 */
#include "TriggerPipeline.h"

#include "base/Scheduler.h"
#include "deck/ConditionSweep.h"
#include "deck/EffectKind.h"

#include <cmath>
#include <memory>

namespace quenza {

TriggerPipeline::TriggerPipeline(Scheduler &scheduler, Hooks hooks)
    : m_scheduler(scheduler), m_hooks(std::move(hooks)), m_reverts(scheduler)
{
}

// The order sets which reason is reported: a hotkey both locked and cooling down is refused as
// locked. The cooldown is over at the very millisecond of cooldownUntil.
PressOutcome TriggerPipeline::check(const DeckHotkey *hotkey, const std::vector<DeckHotkey> &hotkeys,
                                    const std::vector<Combo> &combos) const
{
    if (!hotkey)
        return PressOutcome::ignored(PressOutcome::Reason::Missing);
    if (hotkey->locked)
        return PressOutcome::refused(PressOutcome::Reason::Locked);
    if (hotkey->cooldownUntil && *hotkey->cooldownUntil > m_scheduler.nowEpochMs())
        return PressOutcome::refused(PressOutcome::Reason::CoolingDown);
    if (!deck::conditionsHold(hotkey->conditions, hotkeys, combos))
        return PressOutcome::blocked();
    return PressOutcome::sent();
}

bool TriggerPipeline::markAfterTrigger(const DeckHotkey &taken)
{
    return effectKind(taken.type) == EffectKind::OneShot || !taken.enabled;
}

// The pointer leads into `groups` and holds only while that list is unchanged.
const ExclusiveGroup *TriggerPipeline::groupOf(const QString &hotkeyId, const std::vector<ExclusiveGroup> &groups)
{
    for (const ExclusiveGroup &group : groups) {
        if (group.members.contains(hotkeyId))
            return &group;
    }
    return nullptr;
}

// The places returned refer to `hotkeys` as passed, so use them before that list is reordered.
std::vector<std::vector<size_t>> TriggerPipeline::sweepPasses(const std::vector<DeckHotkey> &hotkeys,
                                                              const std::vector<Combo> &combos)
{
    return deck::sweepPasses(hotkeys, combos, MaxSweepPasses);
}

std::optional<qint64> TriggerPipeline::startCooldown(const DeckHotkey &taken)
{
    if (!(taken.cooldown > 0))
        return std::nullopt;
    // Seconds to whole milliseconds: 2.5 becomes 2500, so a trigger at 10000 refuses others until
    // 12500.
    const qint64 durationMs = qint64(std::llround(taken.cooldown * 1000.0));
    const qint64 until = m_scheduler.nowEpochMs() + durationMs;
    const LifeToken::Watch life = m_life.watch();
    // The id is copied because `taken` may be gone by then. Handing back `until` lets the receiver
    // tell this cooldown from a later one.
    m_scheduler.startOneShot(durationMs, [this, life, id = taken.id, until] {
        if (!life.expired())
            m_hooks.cooldownOver(id, until);
    });
    return until;
}

void TriggerPipeline::startTimers(const DeckHotkey &taken, bool on, double secondsRemaining,
                                  const std::vector<int> &ports)
{
    const EffectKind kind = effectKind(taken.type);
    if (const std::optional<qint64> autoOff = autoOffDelay(kind, secondsRemaining))
        armAutoOff(taken.id, *autoOff);
    // An expression VTube Studio itself will switch off keeps its own time.
    if (on && taken.autorevert > 0 && !(secondsRemaining > 0) && kind != EffectKind::OneShot)
        startAutoRevert(taken.id, taken.autorevert, ports);
}

void TriggerPipeline::armAutoOff(const QString &hotkeyId, qint64 delayMs)
{
    const LifeToken::Watch life = m_life.watch();
    m_scheduler.startOneShot(delayMs, [this, life, hotkeyId] {
        if (!life.expired())
            m_hooks.switchOff(hotkeyId);
    });
}

// Arms one timer per port, all sharing one decision. Without it, the first timer's switchOff would
// make the second find the hotkey off and skip its port, leaving it on in that VTube Studio.
void TriggerPipeline::startAutoRevert(const QString &hotkeyId, double seconds, const std::vector<int> &ports)
{
    // The timers of one trigger (one per connection) fire together; the first decides
    // for all whether the hotkey is still on and needs switching off.
    struct Decision {
        // Empty until the first timer fires, which need not be that of the first port.
        std::optional<bool> send;
    };
    const LifeToken::Watch life = m_life.watch();
    auto decision = std::make_shared<Decision>();
    for (int port : ports) {
        m_reverts.start(port, hotkeyId, seconds, [this, life, hotkeyId, port, decision] {
            if (life.expired())
                return;
            // A hotkey already switched off by other means is left alone: a trigger
            // would switch it on again.
            if (!decision->send) {
                // Looked up now, not when armed: a hotkey that has since vanished counts as off.
                const DeckHotkey *h = m_hooks.find(hotkeyId);
                decision->send = h && h->enabled;
            }
            if (!*decision->send)
                return;
            m_hooks.sendRevert(port, hotkeyId);
            m_hooks.switchOff(hotkeyId);
        });
    }
}

} // namespace quenza
