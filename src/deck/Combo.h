#pragma once

#include "deck/Json.h"

#include <optional>

namespace quenza {

// Several hotkeys switched on and off together. Every member has its default, so a combo
// is written naming only what it sets.
struct Combo {
    QString id{}; // "c" + creation time in ms
    QString name{};
    QString mode{}; // "toggle" or "snapshot"
    QStringList members{};
    bool active = false;
    std::optional<QString> icon{}; // absent: shown as "link"
    std::optional<bool> locked{};  // absent counts as false
    Json source = Json::object();

    bool isLocked() const { return locked.value_or(false); }

    static Combo fromJson(const Json &value);
    Json toJson() const;
};

} // namespace quenza
