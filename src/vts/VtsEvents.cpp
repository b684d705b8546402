/*
 * Turns event messages into plain values for the client's event handling. Apart from the event's
 * name, fields come from the message's `data` object. A missing or mistyped field there becomes
 * false or an empty string, so a partly filled event still yields a value.
 */
#include "VtsEvents.h"

#include "vts/VtsJsonFields.h"

namespace quenza::vtsevent {

namespace {

const Json &dataOf(const Json &message)
{
    return vtsjson::object(message, "data");
}

bool isTrue(const Json &object, const char *key)
{
    // A missing key reads as null and compares unequal to true, as do 1 and "true". value() throws
    // on anything but an object, which dataOf() rules out.
    return object.value(key, Json()) == Json(true);
}

} // namespace

QStringList followed()
{
    return {ModelLoaded, HotkeyTriggered, ModelConfigChanged};
}

std::optional<QString> eventName(const Json &message)
{
    const std::optional<QString> type = vtsjson::string(message, "messageType");
    if (!type || !type->endsWith(QLatin1String("Event")))
        return std::nullopt;
    return type;
}

ModelLoad modelLoad(const Json &message)
{
    const Json &data = dataOf(message);
    return {isTrue(data, "modelLoaded"), vtsjson::string(data, "modelID").value_or(QString())};
}

std::optional<QString> hotkeysEditedIn(const Json &message)
{
    const Json &data = dataOf(message);
    if (!isTrue(data, "hotkeyConfigChanged"))
        return std::nullopt;
    // An empty ID still tells the caller that hotkeys were edited, in a model the event did not
    // name.
    return vtsjson::string(data, "modelID").value_or(QString());
}

std::optional<HotkeyPress> hotkeyPress(const Json &message)
{
    const Json &data = dataOf(message);
    HotkeyPress press;
    press.hotkeyId = vtsjson::string(data, "hotkeyID").value_or(QString());
    if (press.hotkeyId.isEmpty())
        return std::nullopt;
    press.hotkeyName = vtsjson::string(data, "hotkeyName").value_or(QString());
    press.type = vtsjson::string(data, "hotkeyAction").value_or(QString());
    press.file = vtsjson::string(data, "hotkeyFile").value_or(QString());
    press.modelId = vtsjson::string(data, "modelID").value_or(QString());
    press.byApi = isTrue(data, "hotkeyTriggeredByAPI");
    press.onItem = isTrue(data, "isLive2DItem");
    return press;
}

} // namespace quenza::vtsevent
