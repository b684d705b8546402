/*
 * Reads a combo from its stored JSON and writes it back over a copy of that same record, so
 * members not known here survive a save.
 */
#include "Combo.h"

namespace quenza {

Combo Combo::fromJson(const Json &value)
{
    Combo c;
    c.id = json::textOr(value, "id");
    c.name = json::textOr(value, "name");
    c.mode = json::textOr(value, "mode", QStringLiteral("toggle"));
    c.members = json::textList(value, "members");
    c.active = json::boolOr(value, "active", false);
    c.icon = json::optionalText(value, "icon");
    // Anything but a boolean leaves locked unset, and toJson() then removes the member.
    if (const Json *l = json::member(value, "locked"); l && l->is_boolean())
        c.locked = l->get<bool>();
    // toJson() erases by key on a copy of this, which needs an object, hence the empty one for
    // other shapes.
    c.source = value.is_object() ? value : Json::object();
    return c;
}

Json Combo::toJson() const
{
    Json out = source;
    json::put(out, "id", json::utf8(id));
    json::put(out, "name", json::utf8(name));
    json::put(out, "mode", json::utf8(mode));
    json::put(out, "members", json::textArray(members));
    json::put(out, "active", active);
    json::putOrErase(out, "icon", icon);
    if (locked)
        json::put(out, "locked", *locked);
    else
        out.erase("locked");
    return out;
}

} // namespace quenza
