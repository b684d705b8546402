/*
 * Converts a hotkey's settings to and from JSON, leaving each entry of the condition list to
 * HotkeyCondition. Unhandled keys travel in source, which also takes part in the defaulted
 * equality, so equal settings with different source records compare unequal.
 */
#include "HotkeyMeta.h"

namespace quenza {

HotkeyMeta HotkeyMeta::fromJson(const Json &value)
{
    HotkeyMeta m;
    m.enabled = json::boolOr(value, "enabled", false);
    m.locked = json::boolOr(value, "locked", false);
    m.pinned = json::boolOr(value, "pinned", false);
    m.cooldown = json::numberOr(value, "cooldown", 0);
    m.autorevert = json::numberOr(value, "autorevert", 0);
    if (const Json *list = json::member(value, "conditions"); list && list->is_array()) {
        for (const Json &c : *list) {
            // Entries that are not objects are dropped, and because toJson() rebuilds the whole
            // array they are gone after the next write.
            if (c.is_object())
                m.conditions.push_back(HotkeyCondition::fromJson(c));
        }
    }
    m.icon = json::optionalText(value, "icon");
    m.cat = json::optionalText(value, "cat");
    m.categoryOverride = json::boolOr(value, "categoryOverride", false);
    m.source = value.is_object() ? value : Json::object();
    return m;
}

} // namespace quenza

namespace quenza {

Json HotkeyMeta::toJson() const
{
    Json out = source;
    json::put(out, "enabled", enabled);
    json::put(out, "locked", locked);
    json::put(out, "pinned", pinned);
    json::put(out, "cooldown", json::number(cooldown));
    json::put(out, "autorevert", json::number(autorevert));
    Json list = Json::array();
    for (const HotkeyCondition &c : conditions)
        list.push_back(c.toJson());
    json::put(out, "conditions", std::move(list));
    // The copy of source may still hold an earlier icon or cat, so an unset one has to be erased,
    // not just skipped.
    json::putOrErase(out, "icon", icon);
    json::putOrErase(out, "cat", cat);
    json::put(out, "categoryOverride", categoryOverride);
    return out;
}

} // namespace quenza
