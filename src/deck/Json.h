#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <string_view>

namespace quenza {

// Stored records and wire messages keep their member order.
using Json = nlohmann::ordered_json;

namespace json {

inline std::string utf8(const QString &text)
{
    return text.toStdString();
}

inline QString text(const std::string &utf8Text)
{
    return QString::fromStdString(utf8Text);
}

// True when no bracket outside strings nests deeper than maxDepth.
bool nestsWithin(std::string_view text, int maxDepth);
// Parses text into a JSON value; nothing when it does not parse or nests deeper
// than maxDepth (deep nesting would exhaust the stack on copy and output).
std::optional<Json> parse(std::string_view text, int maxDepth = 256);
std::optional<Json> parse(const QString &text, int maxDepth = 256);

// Compact text in the form the browser's JSON writer gives; never throws.
QString dump(const Json &value);
// The same compact text as UTF-8.
std::string compact(const Json &value);
// Two-space indented text.
QString dumpIndented(const Json &value);

// Field readers: the fallback stands in for a missing member or a member of another type.
const Json *member(const Json &object, const char *key);
QString textOr(const Json &object, const char *key, const QString &fallback = {});
std::optional<QString> optionalText(const Json &object, const char *key);
bool boolOr(const Json &object, const char *key, bool fallback);
double numberOr(const Json &object, const char *key, double fallback);
QStringList textList(const Json &object, const char *key);
std::optional<QStringList> optionalTextList(const Json &object, const char *key);
// A value as text the way a script would print it: strings as they are, numbers and
// booleans written out, anything else (null, objects, lists) as empty text.
QString asText(const Json &value);

// Writers that keep an existing member at its place and append new ones.
void put(Json &object, const char *key, Json value);
void putOrErase(Json &object, const char *key, const std::optional<QString> &value);
// Whole numbers are written without a fraction, as the browser writes them.
Json number(double value);
Json textArray(const QStringList &list);

} // namespace json
} // namespace quenza
