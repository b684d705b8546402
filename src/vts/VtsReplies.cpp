/*
 * Picks single values out of parsed VTube Studio answers. The readers first step into the
 * message's "data" object through dataOf, except isError, which looks at the top-level
 * "messageType", and takeHotkeyList, which needs a mutable message. Type checks come before each
 * use, so a wrong type ends in nullopt, false or an empty value. No state is kept between calls.
 */
#include "VtsReplies.h"

#include "vts/VtsJsonFields.h"

#include <algorithm>

namespace quenza::vtsreply {

namespace {

const Json &dataOf(const Json &message)
{
    return vtsjson::object(message, "data");
}

std::optional<QString> nonEmpty(std::optional<QString> text)
{
    // An empty string and a missing one both come out as nullopt, so callers test for one case
    // only.
    return text && !text->isEmpty() ? text : std::nullopt;
}

} // namespace

bool isError(const Json &message)
{
    return vtsjson::string(message, "messageType").value_or(QString()) == QLatin1String("APIError");
}

QString errorMessage(const Json &message)
{
    return vtsjson::string(dataOf(message), "message").value_or(QString());
}

bool sessionAuthenticated(const Json &message)
{
    // Comparing with Json(true) accepts a real boolean only: a missing key, null, 1 or "true" all
    // give false.
    return dataOf(message).value("currentSessionAuthenticated", Json()) == Json(true);
}

std::optional<QString> grantedToken(const Json &message)
{
    return nonEmpty(vtsjson::string(dataOf(message), "authenticationToken"));
}

bool authenticated(const Json &message)
{
    return dataOf(message).value("authenticated", Json()) == Json(true);
}

std::optional<LoadedModel> loadedModel(const Json &message)
{
    const Json &data = dataOf(message);
    if (data.value("modelLoaded", Json()) != Json(true))
        return std::nullopt;
    LoadedModel model;
    model.id = vtsjson::string(data, "modelID");
    model.name = vtsjson::string(data, "modelName");
    // Unlike id and name above, an empty string here is dropped.
    model.vtsModelName = nonEmpty(vtsjson::string(data, "vtsModelName"));
    model.vtsModelIconName = nonEmpty(vtsjson::string(data, "vtsModelIconName"));
    return model;
}

Json takeHotkeyList(Json message)
{
    // The list is taken out of the answer, not copied: it is the bulk of it.
    const auto body = message.find("data");
    if (body == message.end() || !body->is_object())
        return Json::array();
    const auto hotkeys = body->find("availableHotkeys");
    if (hotkeys == body->end() || !hotkeys->is_array())
        return Json::array();
    return std::move(*hotkeys);
}

std::optional<std::vector<SceneItem>> live2DItems(const Json &message)
{
    // value() returns by value; binding the copy to a const reference keeps it alive to the end of
    // the function.
    const Json &instances = dataOf(message).value("itemInstancesInScene", Json());
    if (!instances.is_array())
        return std::nullopt;
    std::vector<SceneItem> items;
    for (const Json &entry : instances) {
        // A missing type is nullopt, which is unequal to any text, so such entries are skipped
        // too.
        if (!entry.is_object() || vtsjson::string(entry, "type") != QLatin1String("Live2D"))
            continue;
        SceneItem item;
        item.instanceId = vtsjson::string(entry, "instanceID").value_or(QString());
        item.fileName = vtsjson::string(entry, "fileName").value_or(QString());
        // Both fields are required: an entry lacking either is left out, and the rest of the list
        // still counts.
        if (!item.instanceId.isEmpty() && !item.fileName.isEmpty())
            items.push_back(std::move(item));
    }
    return items;
}

std::optional<ExpressionRuntime> expressionRuntime(const Json &message, const QString &expressionFile)
{
    const Json &expressions = dataOf(message).value("expressions", Json());
    if (!expressions.is_array())
        return std::nullopt;
    for (const Json &entry : expressions) {
        if (!entry.is_object() || vtsjson::string(entry, "file") != expressionFile)
            continue;
        ExpressionRuntime runtime;
        runtime.active = vtsjson::truthy(entry.value("active", Json()));
        const Json &seconds = entry.value("secondsRemaining", Json());
        // A negative time is raised to 0, and a non-number counts as 0.
        runtime.secondsRemaining = seconds.is_number() ? std::max(0.0, seconds.get<double>()) : 0.0;
        return runtime;
    }
    return std::nullopt;
}

QStringList expressionFiles(const Json &message)
{
    QStringList files;
    const Json &expressions = dataOf(message).value("expressions", Json());
    if (!expressions.is_array())
        return files;
    for (const Json &entry : expressions) {
        // An object without a file still adds an empty string, so the result can hold "".
        if (entry.is_object())
            files.append(vtsjson::string(entry, "file").value_or(QString()));
    }
    return files;
}

} // namespace quenza::vtsreply
