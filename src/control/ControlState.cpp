/*
 * Turns deck records into the JSON objects the control API answers with. ofDeck builds the whole
 * picture by calling the other functions for each record, and those can also be used alone for a
 * single item. Nothing is kept between calls and the deck is only read, so each result is a
 * snapshot of that moment.
 */
#include "ControlState.h"

#include "deck/DeckStore.h"
#include "deck/FindById.h"

namespace quenza::controlstate {

namespace {

// An absent value becomes null, so the key is still present in the answer.
Json optionalText(const std::optional<QString> &value)
{
    return value ? Json(json::utf8(*value)) : Json(nullptr);
}

} // namespace

Json ofHotkey(const DeckStore &deck, const DeckHotkey &hotkey, qint64 nowEpochMs)
{
    // The category is null both when the hotkey has none and when its id no longer names one.
    const HotkeyCategory *category = hotkey.cat ? findById(deck.categories(), *hotkey.cat) : nullptr;
    // A cooldown is over at its very end: with cooldownUntil 5000, cooling is true at 4999 and
    // false at 5000.
    return Json{{"id", json::utf8(hotkey.id)},
                {"name", json::utf8(hotkey.name)},
                {"type", json::utf8(hotkey.type)},
                {"category", category ? Json(json::utf8(category->name)) : Json(nullptr)},
                {"on", hotkey.enabled},
                {"locked", hotkey.locked},
                {"cooling", hotkey.cooldownUntil && *hotkey.cooldownUntil > nowEpochMs}};
}

Json ofCombo(const Combo &combo)
{
    return Json{{"id", json::utf8(combo.id)},
                {"name", json::utf8(combo.name)},
                {"active", combo.active},
                {"locked", combo.isLocked()}};
}

Json ofCycle(const DeckStore &deck, const Schedule &cycle)
{
    // Whether a cycle runs is not part of its record; the deck's set of running ids tells.
    return Json{{"id", json::utf8(cycle.id)},
                {"name", json::utf8(cycle.name)},
                {"running", deck.runningSchedules().contains(cycle.id)},
                {"locked", cycle.isLocked()}};
}

Json ofLoop(const DeckStore &deck)
{
    // Without a stored loop the answer still has both members, with 0 steps.
    const std::optional<Schedule> &loop = deck.permaLoop();
    return Json{{"running", deck.runningSchedules().contains(DeckStore::PermaLoopId)},
                {"steps", loop ? loop->steps.size() : size_t(0)}};
}

Json ofConnection(const InstanceEntry &entry)
{
    return Json{{"id", json::utf8(entry.id)},
                {"port", entry.port},
                {"label", json::utf8(entry.label)},
                {"status", json::utf8(statusName(entry.status))},
                {"modelName", optionalText(entry.modelName)}};
}

// The deck gives only the current model's id, so the name comes from the first connection that has
// this model loaded. If none has, the id is sent with a null name; without a current model the
// whole value is null.
Json ofModel(const DeckStore &deck)
{
    const std::optional<QString> &id = deck.currentModelId();
    std::optional<QString> name;
    for (const InstanceEntry &entry : deck.instances()) {
        if (id && entry.modelId == id) {
            name = entry.modelName;
            break;
        }
    }
    return id ? Json{{"id", json::utf8(*id)}, {"name", optionalText(name)}} : Json(nullptr);
}

Json ofDeck(const DeckStore &deck, qint64 nowEpochMs)
{
    Json hotkeys = Json::array();
    // Every hotkey is measured against the same nowEpochMs, so their cooling marks agree with one
    // another.
    for (const DeckHotkey &hotkey : deck.hotkeys())
        hotkeys.push_back(ofHotkey(deck, hotkey, nowEpochMs));
    Json combos = Json::array();
    for (const Combo &combo : deck.combos())
        combos.push_back(ofCombo(combo));
    Json cycles = Json::array();
    for (const Schedule &cycle : deck.schedules()) {
        // Schedules that are not counted are left out of the cycles.
        if (cycle.isCounted())
            cycles.push_back(ofCycle(deck, cycle));
    }
    Json connections = Json::array();
    for (const InstanceEntry &entry : deck.instances())
        connections.push_back(ofConnection(entry));
    return Json{{"model", ofModel(deck)},    {"hotkeys", hotkeys},   {"combos", combos},
                {"cycles", cycles},          {"loop", ofLoop(deck)}, {"scanning", deck.scanning()},
                {"connections", connections}};
}

} // namespace quenza::controlstate
