#pragma once

#include "deck/Json.h"

#include <optional>

namespace quenza {

// A category tab: from a name prefix (id = name = prefix) or a model hotkey folder
// (id = name = folder name, with the folder's color).
struct HotkeyCategory {
    QString id;
    QString name;
    std::optional<QString> color; // #rrggbb, folder categories only
    Json source = Json::object(); // the stored record, so fields we do not know survive a rewrite

    static HotkeyCategory fromJson(const Json &value);
    Json toJson() const;
    bool operator==(const HotkeyCategory &other) const
    {
        return id == other.id && name == other.name && color == other.color;
    }
};

} // namespace quenza
