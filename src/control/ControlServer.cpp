/*
 * Serves HTTP requests and event WebSockets over one listening port. Each accepted socket goes to
 * a ControlHttpConnection, which calls back either with a request or with a socket to upgrade. A
 * request passes the rate check, the token check and the parser before its action runs, and its
 * answer may come much later, under a place reserved at the start. An upgraded socket moves
 * through the WebSocket server and becomes a ControlEventSession, to which feed events are pushed.
 */
#include "ControlServer.h"

#include "base/Logging.h"
#include "base/Scheduler.h"
#include "control/ControlAction.h"
#include "control/ControlDeckActions.h"
#include "control/ControlEventSession.h"
#include "control/ControlHttpConnection.h"
#include "control/ControlHttpRequest.h"
#include "control/ControlToken.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

namespace quenza {

namespace {

QByteArray body(const Json &value)
{
    return QByteArray::fromStdString(json::compact(value));
}

// The token of "Authorization: Bearer <token>"; empty when there is none.
QByteArray bearerToken(const ControlHttpRequest &request)
{
    const QByteArray header = request.header("authorization");
    const QByteArray scheme = "bearer ";
    // A header with nothing after the scheme's 7 bytes counts as no token, and the empty result
    // never matches.
    if (header.size() <= scheme.size() || header.left(scheme.size()).toLower() != scheme)
        return {};
    return header.mid(scheme.size()).trimmed();
}

} // namespace

ControlServer::ControlServer(ControlDeckActions &actions, ControlEventFeed &events, Scheduler &scheduler, QString token,
                             QObject *parent)
    : QObject(parent), m_actions(actions), m_scheduler(scheduler), m_token(token.toUtf8())
{
    connect(&m_tcp, &QTcpServer::newConnection, this, &ControlServer::acceptConnections);
    connect(&m_webSockets, &QWebSocketServer::newConnection, this, &ControlServer::acceptWebSockets);
    // The message is turned into text once for all sessions. They are found as direct children of
    // the server, so no separate list has to be kept in step when one goes away.
    connect(&events, &ControlEventFeed::event, this, [this](const Json &message) {
        const QString text = QString::fromStdString(json::compact(message));
        for (ControlEventSession *session : findChildren<ControlEventSession *>(QString(), Qt::FindDirectChildrenOnly))
            session->push(text);
    });
}

ControlServer::~ControlServer()
{
    // Ended before the members are destroyed, so an action still under way finds its watch expired
    // and drops its answer.
    m_life.end();
}

Result<void> ControlServer::listen(quint16 port)
{
    if (!m_tcp.listen(QHostAddress::LocalHost, port))
        return Result<void>::failure(m_tcp.errorString());
    return Result<void>::success();
}

quint16 ControlServer::port() const
{
    return m_tcp.isListening() ? m_tcp.serverPort() : 0;
}

void ControlServer::acceptConnections()
{
    // One signal can stand for several waiting connections, hence the loop.
    while (QTcpSocket *socket = m_tcp.nextPendingConnection()) {
        connect(socket, &QTcpSocket::disconnected, socket, &QObject::deleteLater);
        new ControlHttpConnection(
            *socket,
            [this](ControlHttpConnection &connection, const ControlHttpRequest &request) {
                handleRequest(connection, request);
            },
            [this](QTcpSocket &upgrading) { takeWebSocket(upgrading); });
    }
}

bool ControlServer::tokenMatches(QByteArrayView presented) const
{
    return controltoken::matches(presented, m_token);
}

void ControlServer::run(const ControlAction &action, std::function<void(int, Json)> done)
{
    // The lambda captures nothing: it is gone once this statement ends, while parameters live on
    // in the coroutine's frame. The action is copied for the same reason. The deck actions are
    // held by reference and must outlive the wait.
    [](ControlDeckActions &actions, ControlAction action, LifeToken::Watch life,
       std::function<void(int, Json)> done) -> QCoro::Task<void> {
        const ControlAnswer answer = co_await actions.run(std::move(action));
        if (!life.expired())
            done(answer.httpStatus(), answer.toJson());
    }(m_actions, action, m_life.watch(), std::move(done));
}

void ControlServer::handleRequest(ControlHttpConnection &connection, const ControlHttpRequest &request)
{
    const quint64 place = connection.reserve();
    const bool closing = !request.keepsAlive();
    // Holds the connection by reference, so it is only for answers given before this method
    // returns.
    const auto reply = [&connection, place, closing](int status, const Json &answer) {
        connection.answer(place, ControlHttpConnection::response(status, body(answer), closing), closing);
    };
    // Comes before the token check, so requests with a wrong token are limited too.
    if (!connection.rate().admit(m_scheduler.monotonicSeconds())) {
        reply(
            429,
            ControlError{429, QStringLiteral("tooManyRequests"), QStringLiteral("over 50 requests a second")}.toJson());
        return;
    }
    if (!tokenMatches(bearerToken(request))) {
        reply(401, Json{{"error", "unauthorized"}});
        return;
    }
    const ParsedAction parsed = controlaction::fromHttp(request.method, request.path, request.query, request.body);
    if (const ControlError *error = std::get_if<ControlError>(&parsed)) {
        reply(error->status, error->toJson());
        return;
    }
    // The connection may be deleted while the action runs; the pointer is then null and the answer
    // is dropped.
    QPointer<ControlHttpConnection> alive(&connection);
    run(std::get<ControlAction>(parsed), [alive, place, closing](int status, Json answer) {
        if (alive)
            alive->answer(place, ControlHttpConnection::response(status, body(answer), closing), closing);
    });
}

void ControlServer::takeWebSocket(QTcpSocket &socket)
{
    // The order matters. Disconnecting first removes the HTTP side's handlers and the deleteLater
    // from acceptConnections, and done later it would cut off the WebSocket server's own. The
    // handshake bytes have already arrived, so readyRead is emitted by hand to have them read.
    socket.disconnect();
    m_webSockets.handleConnection(&socket);
    emit socket.readyRead();
}

void ControlServer::acceptWebSockets()
{
    while (m_webSockets.hasPendingConnections()) {
        std::unique_ptr<QWebSocket> socket(m_webSockets.nextPendingConnection());
        if (!socket)
            continue;
        if (socket->requestUrl().path() != EventsPath || !socket->origin().isEmpty()) {
            socket->close(QWebSocketProtocol::CloseCodePolicyViolated);
            // Deletion waits for the event loop, so the socket is not destroyed in the middle of
            // closing.
            socket.release()->deleteLater();
            continue;
        }
        new ControlEventSession(std::move(socket), *this);
    }
}

} // namespace quenza
