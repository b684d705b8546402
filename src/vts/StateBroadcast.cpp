/*
 * Parses one datagram as JSON and checks it step by step: size, envelope, field types, lengths and
 * port range. The first failed check yields none, so a returned StateBroadcast has passed them
 * all.
 */
#include "StateBroadcast.h"

#include "vts/VtsJsonFields.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace quenza::statebroadcast {

namespace {

using Json = nlohmann::ordered_json;

const QString BroadcastType = QStringLiteral("VTubeStudioAPIStateBroadcast");

bool isControl(QChar c)
{
    return c.category() == QChar::Other_Control;
}

// A title is shown on one line: line breaks, tabs and other control characters become spaces.
QString oneLine(QString title)
{
    // Replaces one character by one space, so the length checked earlier stays the same; a CR LF
    // pair becomes two spaces.
    std::replace_if(title.begin(), title.end(), isControl, QLatin1Char(' '));
    return title;
}

} // namespace

std::optional<StateBroadcast> read(const QByteArray &datagram)
{
    if (datagram.size() > MaxBytes)
        return std::nullopt;
    // With exceptions switched off, malformed input comes back as a discarded value instead of
    // throwing.
    const Json message = Json::parse(datagram.begin(), datagram.end(), nullptr, false);
    if (message.is_discarded() || !message.is_object())
        return std::nullopt;
    if (vtsjson::string(message, "apiName") != QStringLiteral("VTubeStudioPublicAPI")
        || vtsjson::string(message, "messageType") != BroadcastType)
        return std::nullopt;
    const Json &data = vtsjson::object(message, "data");
    // A missing field becomes JSON null, which the type checks below reject.
    const Json &port = data.value("port", Json());
    const Json &active = data.value("active", Json());
    const std::optional<QString> instanceId = vtsjson::string(data, "instanceID");
    const std::optional<QString> title = vtsjson::string(data, "windowTitle");
    // The title may be absent and then becomes empty, while the ID is required because HeardCopies
    // matches copies by it. A port written as 8001.0 is not an integer and fails.
    if (!port.is_number_integer() || !active.is_boolean() || !instanceId || instanceId->isEmpty()
        || instanceId->size() > MaxFieldLength || std::any_of(instanceId->begin(), instanceId->end(), isControl)
        || (title && title->size() > MaxFieldLength))
        return std::nullopt;
    const auto number = port.get<qint64>();
    // Checked in 64 bits before narrowing to int, so a huge number cannot wrap into the valid
    // range.
    if (number < 1 || number > 65535)
        return std::nullopt;
    return StateBroadcast{*instanceId, int(number), oneLine(title.value_or(QString())), active.get<bool>()};
}

} // namespace quenza::statebroadcast
