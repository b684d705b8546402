#pragma once

#include "deck/Combo.h"
#include "deck/ExclusiveGroup.h"
#include "deck/HotkeyCategory.h"
#include "deck/HotkeyMeta.h"
#include "deck/Schedule.h"

#include <QHash>

#include <array>
#include <optional>
#include <string_view>
#include <vector>

namespace quenza {

// The deck of one model as stored under its model ID. A field the stored
// record lacks (or holds in another shape) reads as the empty profile's value.
struct ModelProfile {
    std::vector<HotkeyCategory> categories;
    QHash<QString, HotkeyMeta> hotkeyMeta; // hotkey id → settings
    QStringList hotkeyMetaOrder;           // the ids of hotkeyMeta in stored order
    QStringList pinned;
    std::vector<Combo> combos;
    std::vector<ExclusiveGroup> exclusiveGroups;
    std::vector<Schedule> schedules;
    std::optional<Schedule> permaLoop;
    std::optional<QStringList> actionOrder;
    std::optional<QStringList> hotkeyOrder;

    // The members a profile writes, in the order a record lacking them gets them appended.
    static constexpr std::array<std::string_view, 9> WrittenMembers = {"categories", "hotkey_meta",      "pinned",
                                                                       "combos",     "exclusive_groups", "schedules",
                                                                       "permaLoop",  "actionOrder",      "hotkeyOrder"};

    static ModelProfile fromJson(const Json &value);
    // Lays the profile's fields over a stored record, keeping its member order and
    // every member this version does not know. Which members the result has, and in
    // which order, depends only on the stored record and on whether actionOrder and
    // hotkeyOrder are set.
    Json writeOnto(Json stored) const;
    // The value written under one of WrittenMembers; nothing when that member is left out.
    std::optional<Json> writtenMember(std::string_view key) const;
};

} // namespace quenza
