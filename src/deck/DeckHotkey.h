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

    // Set on the card of a hotkey of a Live2D item loaded into the scene: it runs on
    // that item instance in the VTube Studio that listed it. Such a card lives while
    // the item is loaded, takes none of the user's settings and is never stored.
    struct ItemTarget {
        int port = 0;
        QString instanceId;
        QString hotkeyId; // VTube Studio's ID; the card's id also names the instance
        bool operator==(const ItemTarget &) const = default;
    };
    std::optional<ItemTarget> item;

    HotkeyMeta toMeta() const;
};

} // namespace quenza
