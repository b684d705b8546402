/*
 * Reads and writes one condition record on top of its kept source object. Kind and state are taken
 * as stored, and any state other than "on" makes wantsOn() false.
 */
#include "HotkeyCondition.h"

namespace quenza {

HotkeyCondition HotkeyCondition::fromJson(const Json &value)
{
    HotkeyCondition c;
    c.hotkeyId = json::textOr(value, "hotkeyId");
    c.kind = json::optionalText(value, "kind");
    c.state = json::textOr(value, "state");
    c.source = value.is_object() ? value : Json::object();
    return c;
}

Json HotkeyCondition::toJson() const
{
    Json out = source;
    json::put(out, "hotkeyId", json::utf8(hotkeyId));
    json::putOrErase(out, "kind", kind);
    json::put(out, "state", json::utf8(state));
    return out;
}

} // namespace quenza
