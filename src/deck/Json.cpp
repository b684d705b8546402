/*
 * Wraps nlohmann's JSON library in calls that take and return Qt text and report bad input through
 * return values. The parse overloads refuse broken or too deeply nested text before a caller sees
 * a value. The field readers go through member(), which accepts a value of any type, so they can
 * be chained on unchecked input. The dump functions share one policy for malformed UTF-8.
 */
#include "Json.h"

#include "base/JsonNesting.h"

#include <cmath>

namespace quenza::json {

bool nestsWithin(std::string_view text, int maxDepth)
{
    return jsonNestsWithin(text, maxDepth);
}

std::optional<Json> parse(std::string_view text, int maxDepth)
{
    // nlohmann's reader takes a NUL byte for the end of the text and would drop what
    // follows; JSON allows none, so such a text does not parse.
    if (text.find('\0') != std::string_view::npos || !nestsWithin(text, maxDepth))
        return std::nullopt;
    // With exceptions off, a syntax error yields a discarded value, which must not leave this
    // function.
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::optional<Json> parse(const QString &text, int maxDepth)
{
    const QByteArray bytes = text.toUtf8();
    return parse(std::string_view(bytes.constData(), size_t(bytes.size())), maxDepth);
}

QString dump(const Json &value)
{
    return text(compact(value));
}

std::string compact(const Json &value)
{
    // The replace handler writes U+FFFD for invalid UTF-8, where the default handler would throw.
    // Other non-ASCII characters are written as they are.
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

QString dumpIndented(const Json &value)
{
    return text(value.dump(2, ' ', false, Json::error_handler_t::replace));
}

const Json *member(const Json &object, const char *key)
{
    if (!object.is_object())
        return nullptr;
    auto it = object.find(key);
    // The pointer refers into the object, so it must not be used after the object is changed or
    // destroyed.
    return it == object.end() ? nullptr : &*it;
}

QString textOr(const Json &object, const char *key, const QString &fallback)
{
    const Json *v = member(object, key);
    return v && v->is_string() ? text(v->get_ref<const std::string &>()) : fallback;
}

std::optional<QString> optionalText(const Json &object, const char *key)
{
    const Json *v = member(object, key);
    if (v && v->is_string())
        return text(v->get_ref<const std::string &>());
    return std::nullopt;
}

bool boolOr(const Json &object, const char *key, bool fallback)
{
    const Json *v = member(object, key);
    return v && v->is_boolean() ? v->get<bool>() : fallback;
}

double numberOr(const Json &object, const char *key, double fallback)
{
    const Json *v = member(object, key);
    return v && v->is_number() ? v->get<double>() : fallback;
}

QStringList textList(const Json &object, const char *key)
{
    return optionalTextList(object, key).value_or(QStringList{});
}

std::optional<QStringList> optionalTextList(const Json &object, const char *key)
{
    const Json *v = member(object, key);
    // A missing list gives nothing but an empty one gives an empty list, a difference that
    // textList drops. Elements that are not text are skipped: ["a", 1, "b"] gives a and b.
    if (!v || !v->is_array())
        return std::nullopt;
    QStringList out;
    out.reserve(qsizetype(v->size()));
    for (const Json &item : *v) {
        if (item.is_string())
            out.append(text(item.get_ref<const std::string &>()));
    }
    return out;
}

QString asText(const Json &value)
{
    if (value.is_string())
        return text(value.get_ref<const std::string &>());
    if (value.is_number() || value.is_boolean())
        return text(value.dump());
    return {};
}

void put(Json &object, const char *key, Json value)
{
    object[key] = std::move(value);
}

void putOrErase(Json &object, const char *key, const std::optional<QString> &value)
{
    // Assigning to a null value turns it into an object, but erasing from one would throw, hence
    // the type check on the second branch only.
    if (value)
        object[key] = utf8(*value);
    else if (object.is_object())
        object.erase(key);
}

Json number(double value)
{
    // The bound lies just below 2^53, up to which a double holds every whole number exactly. So
    // 3.0 becomes 3, while 2.5 and 1e16 stay floating point.
    if (std::isfinite(value) && std::trunc(value) == value && std::fabs(value) < 9.0e15)
        return Json(static_cast<long long>(value));
    return Json(value);
}

Json textArray(const QStringList &list)
{
    Json out = Json::array();
    for (const QString &item : list)
        out.push_back(utf8(item));
    return out;
}

} // namespace quenza::json
