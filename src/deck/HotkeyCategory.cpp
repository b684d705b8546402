/*
 * Reads and writes a category record, carrying unhandled keys along in source. The fromItem flag
 * is neither read nor written, so a category read back has it false.
 */
#include "HotkeyCategory.h"

namespace quenza {

HotkeyCategory HotkeyCategory::fromJson(const Json &value)
{
    HotkeyCategory c;
    c.id = json::textOr(value, "id");
    c.name = json::textOr(value, "name");
    c.color = json::optionalText(value, "color");
    c.source = value.is_object() ? value : Json::object();
    return c;
}

Json HotkeyCategory::toJson() const
{
    Json out = source;
    json::put(out, "id", json::utf8(id));
    json::put(out, "name", json::utf8(name));
    json::putOrErase(out, "color", color);
    return out;
}

} // namespace quenza
