#pragma once

#include "deck/Json.h"

#include <optional>

namespace quenza {

// A category tab: from a name prefix (id = name = prefix), a model hotkey folder
// (id = name = folder name, with the folder's color) or a Live2D item loaded into
// the scene (shown while it is loaded, never stored).
struct HotkeyCategory {
    QString id;
    QString name;
    std::optional<QString> color; // #rrggbb, folder categories only
    Json source = Json::object(); // the stored record, so fields we do not know survive a rewrite
    bool fromItem = false;

    static HotkeyCategory fromJson(const Json &value);
    Json toJson() const;
    bool operator==(const HotkeyCategory &other) const
    {
        return id == other.id && name == other.name && color == other.color && fromItem == other.fromItem;
    }
};

} // namespace quenza
