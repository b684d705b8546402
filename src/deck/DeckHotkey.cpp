/*
 * Gathers a card's user settings into a storable record, passing metaSource back as its source and
 * leaving out cooldownUntil and item.
 */
#include "DeckHotkey.h"

namespace quenza {

HotkeyMeta DeckHotkey::toMeta() const
{
    HotkeyMeta meta;
    meta.enabled = enabled;
    meta.locked = locked;
    meta.pinned = pinned;
    meta.cooldown = cooldown;
    meta.autorevert = autorevert;
    meta.conditions = conditions;
    meta.icon = icon;
    meta.cat = cat;
    meta.categoryOverride = categoryOverride;
    meta.source = metaSource;
    return meta;
}

} // namespace quenza
