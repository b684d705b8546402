#pragma once

#include "deck/Combo.h"
#include "deck/ExclusiveGroup.h"
#include "deck/HotkeyCategory.h"
#include "deck/HotkeyMeta.h"
#include "deck/Schedule.h"

#include <QHash>

#include <optional>
#include <vector>

namespace quenza {

// The deck of one model as stored under its model ID. A field the stored
// record lacks (or holds in another shape) reads as the empty profile's value.
struct ModelProfile {
    std::vector<HotkeyCategory> categories;
    QHash<QString, HotkeyMeta> hotkeyMeta; // hotkey id → settings
    QStringList hotkeyMetaOrder;            // the ids of hotkeyMeta in stored order
    QStringList pinned;
    std::vector<Combo> combos;
    std::vector<ExclusiveGroup> exclusiveGroups;
    std::vector<Schedule> schedules;
    std::optional<Schedule> permaLoop;
    std::optional<QStringList> actionOrder;
    std::optional<QStringList> hotkeyOrder;

    static ModelProfile fromJson(const Json &value);
    // Lays the profile's fields over a stored record, keeping its member order and
    // every member this version does not know.
    Json writeOnto(Json stored) const;
};

} // namespace quenza
