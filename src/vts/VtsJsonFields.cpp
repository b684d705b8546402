/*
 * Checks types before reading, so a mismatch ends in a fallback value instead of nlohmann's
 * type_error.
 */
#include "VtsJsonFields.h"

#include <cmath>

namespace quenza::vtsjson {

std::optional<QString> string(const Json &object, const char *key)
{
    if (!object.is_object())
        return std::nullopt;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_string())
        return std::nullopt;
    return QString::fromStdString(it->get_ref<const std::string &>());
}

const Json &object(const Json &object, const char *key)
{
    // Static, so the returned reference outlives the call; a found member instead lives only as
    // long as the caller's document.
    static const Json empty = Json::object();
    if (!object.is_object())
        return empty;
    const auto it = object.find(key);
    if (it == object.end() || !it->is_object())
        return empty;
    return *it;
}

bool truthy(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number()) {
        const double number = value.get<double>();
        return number != 0.0 && !std::isnan(number);
    }
    // Only "" is false here; "0" and "false" are true, unlike the number 0.
    if (value.is_string())
        return !value.get_ref<const std::string &>().empty();
    if (value.is_null() || value.is_discarded())
        return false;
    return true; // objects and arrays
}

} // namespace quenza::vtsjson
