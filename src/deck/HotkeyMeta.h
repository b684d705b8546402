#pragma once

#include "deck/HotkeyCondition.h"

#include <optional>
#include <vector>

namespace quenza {

// The user's settings of one hotkey, kept per model under the hotkey's id.
struct HotkeyMeta {
    bool enabled = false;
    bool locked = false;
    bool pinned = false; // written, but on reading the profile's pinned list decides
    double cooldown = 0; // seconds, 0 = none
    double autorevert = 0;
    std::vector<HotkeyCondition> conditions;
    std::optional<QString> icon;
    std::optional<QString> cat;
    bool categoryOverride = false; // only a stored true counts
    Json source = Json::object();

    bool operator==(const HotkeyMeta &other) const = default;

    static HotkeyMeta fromJson(const Json &value);
    Json toJson() const;
};

} // namespace quenza
