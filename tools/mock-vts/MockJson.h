/*
 * Checks the JSON type before each read, so a missing key, a member of another type or a value
 * that is no object gives an empty text or the caller's fallback. Malformed requests can therefore
 * be read like any other.
 */
#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <string>

// Reading and writing the mock's JSON fields without throwing.
namespace quenza::mock::mockjson {

inline QString text(const nlohmann::ordered_json &object, const char *key)
{
    if (!object.is_object())
        return {};
    const auto it = object.find(key);
    return it != object.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

inline bool flag(const nlohmann::ordered_json &object, const char *key, bool fallback)
{
    if (!object.is_object())
        return fallback;
    const auto it = object.find(key);
    return it != object.end() && it->is_boolean() ? it->get<bool>() : fallback;
}

inline std::string std8(const QString &s)
{
    return s.toStdString();
}

} // namespace quenza::mock::mockjson
