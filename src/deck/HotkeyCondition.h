#pragma once

#include "deck/Json.h"

#include <optional>

namespace quenza {

// One condition of a hotkey: another hotkey (or a combo) must be on or off.
struct HotkeyCondition {
    QString hotkeyId;            // a hotkey id, or a combo id when the kind is "combo"
    std::optional<QString> kind; // "hotkey" or "combo"; anything else counts as "hotkey"
    QString state;               // "on" or "off"
    Json source = Json::object();

    bool isCombo() const { return kind == QLatin1String("combo"); }
    bool wantsOn() const { return state == QLatin1String("on"); }
    // The rule of every condition: it holds when its target is in the wanted state,
    // and when its id names nothing (targetOn is none).
    bool heldWhen(std::optional<bool> targetOn) const { return !targetOn || *targetOn == wantsOn(); }

    bool operator==(const HotkeyCondition &other) const = default;

    static HotkeyCondition fromJson(const Json &value);
    Json toJson() const;
};

} // namespace quenza
