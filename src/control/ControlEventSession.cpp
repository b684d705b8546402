/*
 * Takes one WebSocket client from its token to its answered actions. The constructor starts the
 * token timer, sets the size limits and connects the socket's signals. m_authorized is the gate:
 * onMessage() sets it on a matching token, and push() and refuse() behave according to it. Later
 * messages are parsed into actions, run by the server and answered when its callback comes. The
 * session deletes itself once the socket disconnects.
 */
#include "ControlEventSession.h"

#include "base/Logging.h"
#include "base/Scheduler.h"
#include "control/ControlAction.h"
#include "control/ControlServer.h"

#include <QPointer>
#include <QWebSocket>

namespace quenza {

namespace {

QString text(const Json &value)
{
    return QString::fromStdString(json::compact(value));
}

// Messages nest no deeper than this.
constexpr int MaxDepth = 8;

} // namespace

ControlEventSession::ControlEventSession(std::unique_ptr<QWebSocket> socket, ControlServer &server)
    : QObject(&server), m_socket(std::move(socket)), m_server(server), m_tokenWait(server.scheduler())
{
    // The timer is not stopped when the token arrives; the check inside makes a late firing do
    // nothing.
    m_tokenWait.startOneShot(TokenWaitMs, [this] {
        if (!m_authorized)
            refuse(text(Json{{"status", 401}, {"error", "unauthorized"}, {"message", "no token was shown in time"}}));
    });
    m_socket->setMaxAllowedIncomingMessageSize(MaxMessageBytes);
    m_socket->setMaxAllowedIncomingFrameSize(MaxMessageBytes);
    connect(m_socket.get(), &QWebSocket::textMessageReceived, this, &ControlEventSession::onMessage);
    connect(m_socket.get(), &QWebSocket::binaryMessageReceived, this, [this](const QByteArray &) {
        refuse(text(Json{{"status", 400}, {"error", "badJson"}, {"message", "send text messages"}}));
    });
    // Deletion is deferred because the session owns the socket that is emitting this signal;
    // deleting it at once would destroy the sender during its own emit.
    connect(m_socket.get(), &QWebSocket::disconnected, this, &QObject::deleteLater);
}

ControlEventSession::~ControlEventSession() = default;

// An event pushed before the token was shown is dropped, not kept for later.
void ControlEventSession::push(const QString &message)
{
    if (m_authorized)
        m_socket->sendTextMessage(message);
}

// Closes only a client without authorization. After the token, a binary message gets the same
// error answer but the connection stays open.
void ControlEventSession::refuse(const QString &message)
{
    m_socket->sendTextMessage(message);
    if (!m_authorized)
        m_socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
}

void ControlEventSession::onMessage(const QString &message)
{
    // Counted before parsing, so token attempts use up the rate too, and a message over it costs
    // no parsing. Its answer carries no requestId because none has been read yet.
    if (!m_rate.admit(m_server.scheduler().monotonicSeconds())) {
        m_socket->sendTextMessage(
            text(Json{{"status", 429}, {"error", "tooManyRequests"}, {"message", "over 50 messages a second"}}));
        return;
    }
    const std::optional<Json> parsed = json::parse(message, MaxDepth);
    if (!m_authorized) {
        const std::optional<QString> token = parsed ? json::optionalText(*parsed, "token") : std::nullopt;
        // Unreadable JSON, a missing token and a wrong one all get the same answer.
        if (!token || !m_server.tokenMatches(token->toUtf8())) {
            refuse(text(Json{{"status", 401}, {"error", "unauthorized"}}));
            return;
        }
        m_authorized = true;
        m_socket->sendTextMessage(text(Json{{"event", "ready"}}));
        // The token message ends here; an action placed in the same message is not run.
        return;
    }
    // The request's own id; "id" names the hotkey, combo or cycle, as over HTTP.
    Json id = parsed && parsed->is_object() && parsed->contains("requestId") ? (*parsed)["requestId"] : Json(nullptr);
    if (!parsed) {
        m_socket->sendTextMessage(text(
            Json{{"requestId", id}, {"status", 400}, {"error", "badJson"}, {"message", "the message is not JSON"}}));
        return;
    }
    const ParsedAction action = controlaction::fromMessage(*parsed);
    if (const ControlError *error = std::get_if<ControlError>(&action)) {
        // The error's fields are laid flat beside requestId and status, the same shape a finished
        // action's reply has below.
        Json answer{{"requestId", id}, {"status", error->status}};
        const Json fields = error->toJson();
        for (const auto &[key, value] : fields.items())
            answer[key] = value;
        m_socket->sendTextMessage(text(answer));
        return;
    }
    // The action may finish after the client has gone. The guarded pointer is null by then and the
    // answer is dropped. The id is captured by value, so each reply keeps its own even when
    // several actions are under way.
    QPointer<ControlEventSession> alive(this);
    m_server.run(std::get<ControlAction>(action), [alive, id](int status, Json answer) {
        if (!alive)
            return;
        Json reply{{"requestId", id}, {"status", status}};
        for (const auto &[key, value] : answer.items())
            reply[key] = value;
        alive->m_socket->sendTextMessage(text(reply));
    });
}

} // namespace quenza
