/*
 * Turns a control request, from HTTP or from a WebSocket message, into one ControlAction or into a
 * ControlError with an HTTP status. Both entry points search the same Routes table, HTTP by path
 * and messages by their "action" text, then pass the matching row and a JSON object of fields to
 * withTarget, which checks the target. Nothing here reaches the deck, and no state is kept between
 * calls.
 */
#include "ControlAction.h"

#include <QUrlQuery>

#include <array>

namespace quenza {

Json ControlError::toJson() const
{
    return Json{{"error", json::utf8(code)}, {"message", json::utf8(message)}};
}

namespace controlaction {

namespace {

using Kind = ControlAction::Kind;

struct Route {
    Kind kind;
    const char *path;    // under /v1/
    const char *message; // the WebSocket action
    bool targeted;       // names a hotkey, combo or cycle
};

// A kind without a row here could be asked for by neither HTTP nor WebSocket, and name() would
// give an empty text for it.
constexpr std::array Routes{
    Route{Kind::State, "state", "state", false},
    Route{Kind::Trigger, "hotkeys/trigger", "trigger", true},
    Route{Kind::Combo, "combos/trigger", "combo", true},
    Route{Kind::CycleStart, "cycles/start", "cycle.start", true},
    Route{Kind::CycleStop, "cycles/stop", "cycle.stop", true},
    Route{Kind::LoopStart, "loop/start", "loop.start", false},
    Route{Kind::LoopStop, "loop/stop", "loop.stop", false},
    Route{Kind::ResetAll, "reset-all", "reset-all", false},
    Route{Kind::ScanStart, "scan/start", "scan.start", false},
    Route{Kind::ScanStop, "scan/stop", "scan.stop", false},
};

// Nesting deeper than this is no request of ours; the parser stops early.
constexpr int MaxDepth = 8;

ControlError error(int status, const char *code, const QString &message)
{
    return ControlError{status, QString::fromLatin1(code), message};
}

// Reads the target fields (id, name, state) from an object; both places use it.
ParsedAction withTarget(const Route &route, const Json &fields)
{
    ControlAction action;
    action.kind = route.kind;
    // Routes without a target return before any field is read, so stray fields in such a request
    // are ignored.
    if (!route.targeted)
        return action;
    const Json *id = json::member(fields, "id");
    const Json *name = json::member(fields, "name");
    // Null passes this check, while a number such as 5 is answered with 400.
    if (id && !id->is_null() && !id->is_string())
        return error(400, "badField", QStringLiteral("\"id\" must be text"));
    if (name && !name->is_null() && !name->is_string())
        return error(400, "badField", QStringLiteral("\"name\" must be text"));
    action.id = json::optionalText(fields, "id").value_or(QString());
    action.name = json::optionalText(fields, "name").value_or(QString());
    // Only the name is trimmed for this test: a name of blanks counts as none, an id of blanks
    // does not.
    if (action.id.isEmpty() && action.name.trimmed().isEmpty())
        return error(400, "noTarget", QStringLiteral("give \"id\" or \"name\""));
    // Without "state" the wanted value stays unset, which asks for a toggle. Only the texts "on"
    // and "off" are taken; a JSON true is refused.
    if (const Json *state = json::member(fields, "state"); state && !state->is_null()) {
        if (route.kind != Kind::Trigger)
            return error(400, "badField", QStringLiteral("\"state\" is for hotkeys only"));
        if (*state == "on")
            action.wanted = true;
        else if (*state == "off")
            action.wanted = false;
        else
            return error(400, "badField", QStringLiteral("\"state\" must be \"on\" or \"off\""));
    }
    return action;
}

} // namespace

QString name(Kind kind)
{
    for (const Route &route : Routes) {
        if (route.kind == kind)
            return QString::fromLatin1(route.message);
    }
    return {};
}

// Checks run in a fixed order: path, method, body, query, target. An unknown path is therefore
// answered 404 even when its method is wrong too.
ParsedAction fromHttp(QByteArrayView method, const QString &path, const QString &query, QByteArrayView body)
{
    const QString prefix = QStringLiteral("/v1/");
    const Route *route = nullptr;
    if (path.startsWith(prefix)) {
        // The whole rest must equal a route's path, so "/v1/state/" leaves "state/" and finds
        // nothing.
        const QStringView rest = QStringView(path).sliced(prefix.size());
        for (const Route &candidate : Routes) {
            if (rest == QLatin1String(candidate.path))
                route = &candidate;
        }
    }
    if (!route)
        return error(404, "unknownRoute", QStringLiteral("no such route: ") + path.left(200));
    const QByteArrayView wantedMethod = route->kind == Kind::State ? QByteArrayView("GET") : QByteArrayView("POST");
    if (method != wantedMethod)
        return error(405, "methodNotAllowed", QString::fromLatin1(wantedMethod) + QStringLiteral(" only"));

    Json fields = Json::object();
    // An empty or blank body leaves the empty object, so a request can name its target in the
    // query alone.
    if (!body.trimmed().isEmpty()) {
        const std::optional<Json> parsed = json::parse(std::string_view(body.data(), size_t(body.size())), MaxDepth);
        if (!parsed)
            return error(400, "badJson", QStringLiteral("the body is not JSON"));
        if (!parsed->is_object())
            return error(400, "badJson", QStringLiteral("the body must be a JSON object"));
        fields = *parsed;
    }
    // Query fields for tools that send no body; the body wins.
    for (const auto &[key, value] : QUrlQuery(query).queryItems(QUrl::FullyDecoded)) {
        // Presence of the key decides, not its value: a null in the body still keeps the query's
        // value out. Of a key repeated in the query, the first one counts.
        const std::string k = json::utf8(key);
        if (!fields.contains(k))
            fields[k] = json::utf8(value);
    }
    return withTarget(*route, fields);
}

// The whole message serves as the field object, so the target fields stand beside "action".
ParsedAction fromMessage(const Json &message)
{
    if (!message.is_object())
        return error(400, "badJson", QStringLiteral("a message must be a JSON object"));
    const std::optional<QString> action = json::optionalText(message, "action");
    if (!action)
        return error(400, "noAction", QStringLiteral("give \"action\""));
    for (const Route &route : Routes) {
        if (*action == QLatin1String(route.message))
            return withTarget(route, message);
    }
    return error(404, "unknownAction", QStringLiteral("no such action: ") + action->left(200));
}

} // namespace controlaction

} // namespace quenza
