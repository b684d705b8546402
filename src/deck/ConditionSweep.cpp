/*
 * Evaluates hotkey conditions against the on and off marks of hotkeys and combos. conditionsHold
 * answers for one list of conditions, while sweepPasses plays out on private copies how switching
 * hotkeys off spreads, and leaves it to the caller to apply the result.
 */
#include "ConditionSweep.h"

#include "deck/FindById.h"

#include <QHash>

#include <algorithm>

namespace quenza::deck {

bool conditionsHold(const std::vector<HotkeyCondition> &conditions, const std::vector<DeckHotkey> &hotkeys,
                    const std::vector<Combo> &combos)
{
    // An empty list of conditions holds.
    return std::all_of(conditions.begin(), conditions.end(), [&](const HotkeyCondition &condition) {
        std::optional<bool> targetOn;
        if (condition.isCombo()) {
            if (const Combo *combo = findById(combos, condition.hotkeyId))
                targetOn = combo->active;
        } else if (const DeckHotkey *target = findById(hotkeys, condition.hotkeyId)) {
            targetOn = target->enabled;
        }
        return condition.heldWhen(targetOn);
    });
}

std::vector<std::vector<size_t>> sweepPasses(const std::vector<DeckHotkey> &hotkeys, const std::vector<Combo> &combos,
                                             int maxPasses)
{
    // Lookup tables keep a long chain of conditions linear; only hotkeys change during
    // the sweep, and their entries are updated as they are switched off.
    QHash<QString, bool> enabledById;
    enabledById.reserve(qsizetype(hotkeys.size()));
    for (const DeckHotkey &h : hotkeys)
        enabledById.insert(h.id, h.enabled);
    QHash<QString, bool> activeById;
    for (const Combo &c : combos)
        activeById.insert(c.id, c.active);
    // Reads the tables at the time of the call, so each pass sees what earlier passes switched
    // off.
    const auto holds = [&](const HotkeyCondition &condition) {
        const QHash<QString, bool> &table = condition.isCombo() ? activeById : enabledById;
        const auto it = table.constFind(condition.hotkeyId);
        return condition.heldWhen(it == table.constEnd() ? std::nullopt : std::optional<bool>(*it));
    };
    std::vector<bool> on;
    on.reserve(hotkeys.size());
    for (const DeckHotkey &h : hotkeys)
        on.push_back(h.enabled);
    std::vector<std::vector<size_t>> passes;
    // Marks only go from on to off, so a hotkey appears in at most one pass and the sweep ends by
    // itself; maxPasses can cut it short. Zero gives no passes.
    for (int pass = 0; pass < maxPasses; ++pass) {
        std::vector<size_t> failing;
        for (size_t i = 0; i < hotkeys.size(); ++i) {
            const DeckHotkey &h = hotkeys[i];
            if (on[i] && !h.conditions.empty() && !std::all_of(h.conditions.begin(), h.conditions.end(), holds))
                failing.push_back(i);
        }
        if (failing.empty())
            break;
        // Applied only after the full scan, so the result does not depend on the hotkeys' order.
        // If hotkey 1 needs hotkey 0 on, and hotkey 0 needs a combo that is off, the passes are
        // {0} and then {1}, not {0, 1}.
        for (size_t i : failing) {
            on[i] = false;
            enabledById.insert(hotkeys[i].id, false);
        }
        passes.push_back(std::move(failing));
    }
    return passes;
}

} // namespace quenza::deck
