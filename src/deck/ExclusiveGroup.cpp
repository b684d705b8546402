/*
 * Converts a group of hotkeys to and from its JSON record. Reading keeps the whole object in
 * source and writing starts from that copy, so keys not handled here survive a rewrite.
 */
#include "ExclusiveGroup.h"

namespace quenza {

ExclusiveGroup ExclusiveGroup::fromJson(const Json &value)
{
    ExclusiveGroup g;
    g.id = json::textOr(value, "id");
    g.name = json::textOr(value, "name");
    g.members = json::textList(value, "members");
    g.source = value.is_object() ? value : Json::object();
    return g;
}

Json ExclusiveGroup::toJson() const
{
    Json out = source;
    json::put(out, "id", json::utf8(id));
    json::put(out, "name", json::utf8(name));
    json::put(out, "members", json::textArray(members));
    return out;
}

} // namespace quenza
