/*
 * Turns a command line into one HTTP request and an HTTP answer back into an exit code with a line
 * of text. parseCommand first gathers options and plain words in any order, then matches the words
 * to a method, path and JSON body, or returns a usage error with the reason. resultOf works on the
 * other side, from the status and the JSON the server sent. Nothing here touches the network or
 * keeps state between calls, so both directions can be tried with plain values.
 */
#include "CtlRequest.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace quenza::ctl {

namespace {

// Builds the body that names what to act on: {"name":"Wave"}, or with byId and a state
// {"id":"Wave","state":"on"}. A null state leaves the key out altogether. QJsonDocument escapes
// quotes and the like in the name.
QByteArray target(const QString &name, bool byId, const char *state = nullptr)
{
    QJsonObject body{{byId ? QStringLiteral("id") : QStringLiteral("name"), name}};
    if (state)
        body.insert(QStringLiteral("state"), QString::fromLatin1(state));
    return QJsonDocument(body).toJson(QJsonDocument::Compact);
}

} // namespace

QString usage()
{
    return QStringLiteral(
        "usage: quenza-ctl [--port N] [--token T] <command>\n"
        "  trigger [--on|--off] [--id] <hotkey>   combo [--id] <combo>   cycle start|stop [--id] <cycle>\n"
        "  loop start|stop   reset-all   scan start|stop   state\n"
        "The port and token may come from QUENZA_PORT and QUENZA_TOKEN.");
}

ParsedCommand parseCommand(const QStringList &args, const QProcessEnvironment &environment)
{
    CtlRequest request;
    // The environment is read first, so that an option simply overwrites it. Only the port that
    // wins is checked below: a bad QUENZA_PORT does no harm when --port is given.
    QString portText = environment.value(QStringLiteral("QUENZA_PORT"));
    request.token = environment.value(QStringLiteral("QUENZA_TOKEN"));
    QStringList words;
    const char *state = nullptr;
    bool byId = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString &arg = args[i];
        if (arg == QLatin1String("--port") || arg == QLatin1String("--token")) {
            // The next argument is taken as the value whatever it looks like, even if it starts
            // with dashes.
            if (i + 1 >= args.size())
                return CtlUsageError{arg + QStringLiteral(" needs a value")};
            (arg == QLatin1String("--port") ? portText : request.token) = args[++i];
        } else if (arg == QLatin1String("--on")) {
            // The last of several wins: "--on --off" sends off.
            state = "on";
        } else if (arg == QLatin1String("--off")) {
            state = "off";
        } else if (arg == QLatin1String("--id")) {
            byId = true;
        } else if (arg.startsWith(QLatin1String("--")) && arg.size() > 2) {
            return CtlUsageError{QStringLiteral("unknown option ") + arg};
        } else {
            words.append(arg);
        }
    }
    // With no port from either source the request keeps its default.
    if (!portText.isEmpty()) {
        bool ok = false;
        const int port = portText.toInt(&ok);
        if (!ok || port < 1 || port > 65535)
            return CtlUsageError{QStringLiteral("the port must be a number from 1 to 65535")};
        request.port = port;
    }
    if (words.isEmpty())
        return CtlUsageError{QStringLiteral("no command given")};
    const QString command = words.takeFirst();
    // Counts the words after the command, and the match is exact: "trigger Big Wave" without
    // quotes is refused and does not trigger "Big".
    const auto needs = [&words](qsizetype count) { return words.size() == count; };
    const bool startOrStop = !words.isEmpty()
        && (words[0] == QLatin1String("start") || words[0] == QLatin1String("stop"));
    if (state && command != QLatin1String("trigger"))
        return CtlUsageError{QStringLiteral("--on and --off are for trigger")};
    request.method = "POST";
    if (command == QLatin1String("trigger") && needs(1)) {
        request.path = QStringLiteral("hotkeys/trigger");
        request.body = target(words[0], byId, state);
    } else if (command == QLatin1String("combo") && needs(1)) {
        request.path = QStringLiteral("combos/trigger");
        request.body = target(words[0], byId);
    } else if (command == QLatin1String("cycle") && needs(2) && startOrStop) {
        // "cycle start Hats" gives the path cycles/start and the body {"name":"Hats"}. startOrStop
        // has already limited the word that goes into the path.
        request.path = QStringLiteral("cycles/") + words[0];
        request.body = target(words[1], byId);
    } else if ((command == QLatin1String("loop") || command == QLatin1String("scan")) && needs(1) && startOrStop) {
        // "loop start" becomes loop/start with an empty body.
        request.path = command + QLatin1Char('/') + words[0];
    } else if (command == QLatin1String("reset-all") && needs(0)) {
        request.path = QStringLiteral("reset-all");
    } else if (command == QLatin1String("state") && needs(0)) {
        request.method = "GET";
        request.path = QStringLiteral("state");
        request.printsState = true;
    } else {
        return CtlUsageError{QStringLiteral("cannot read the command: ") + ([&] {
                                 QStringList all{command};
                                 all += words;
                                 return all.join(QLatin1Char(' '));
                             })()};
    }
    // Checked last, so a mistyped command is reported as such even when no token is set.
    if (request.token.isEmpty())
        return CtlUsageError{QStringLiteral("no token: give --token or set QUENZA_TOKEN")};
    return request;
}

// A body that is not a JSON object gives an empty object, and every lookup then gives an empty
// text, so the status alone still decides the exit code.
CtlResult resultOf(int httpStatus, const QByteArray &body)
{
    const QJsonObject answer = QJsonDocument::fromJson(body).object();
    const auto text = [&answer](const char *key) { return answer.value(QLatin1String(key)).toString(); };
    QString subject = answer.value(QStringLiteral("hotkey")).toObject().value(QStringLiteral("name")).toString();
    // The first name found wins, in the order hotkey, combo, cycle. A 409 with reason "busy" and a
    // hotkey named Wave reads "refused (busy): Wave".
    for (const char *kind : {"combo", "cycle"}) {
        if (subject.isEmpty())
            subject = answer.value(QLatin1String(kind)).toObject().value(QStringLiteral("name")).toString();
    }
    const QString about = subject.isEmpty() ? QString() : QStringLiteral(": ") + subject;
    switch (httpStatus) {
    case 200: return {Sent, text("result") + about};
    case 409: return {Refused, QStringLiteral("refused (") + text("reason") + QLatin1Char(')') + about};
    case 404:
        return {NotFound,
                QStringLiteral("not found: ") + (text("message").isEmpty() ? text("error") : text("message"))};
    case 401: return {Unauthorised, QStringLiteral("unauthorised: the token is wrong or missing")};
    default:
        return {UsageOrOtherError,
                QStringLiteral("HTTP %1: %2")
                    .arg(httpStatus)
                    .arg(text("message").isEmpty() ? text("error") : text("message"))};
    }
}

} // namespace quenza::ctl
