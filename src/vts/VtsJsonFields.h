#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>

// Type-checked reads of fields of VTube Studio's JSON, which may lack a field or
// carry an unexpected type: nothing here throws.
namespace quenza::vtsjson {

using Json = nlohmann::ordered_json;

// The member as text when it is a string.
std::optional<QString> string(const Json &object, const char *key);
// The member when it is an object, else an empty object.
const Json &object(const Json &object, const char *key);
// JavaScript truthiness of a value.
bool truthy(const Json &value);

} // namespace quenza::vtsjson
