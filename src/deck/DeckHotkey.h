#pragma once

#include "deck/HotkeyMeta.h"

#include <optional>
#include <vector>

namespace quenza {

// One card: a VTube Studio hotkey merged with the user's stored settings for it.
struct DeckHotkey {
    // From VTube Studio each time.
    QString id;
    QString name;
    QString type;
    std::optional<QString> file;
    QString key; // key-binding text, later replaced from the model file
    // The user's settings, stored per model.
    bool enabled = false;
    bool locked = false;
    bool pinned = false;
    double cooldown = 0;
    double autorevert = 0;
    std::vector<HotkeyCondition> conditions;
    std::optional<QString> icon;
    std::optional<QString> cat;
    bool categoryOverride = false;
    // Until when (ms since the epoch) the hotkey refuses triggers; never stored.
    std::optional<qint64> cooldownUntil;
    // The stored settings record, so members this version does not know survive a save.
    Json metaSource = Json::object();

    HotkeyMeta toMeta() const;
};

} // namespace quenza
