#include "ControlServer.h"

#include "base/Logging.h"
#include "base/Scheduler.h"
#include "control/ControlAction.h"
#include "control/ControlDeckActions.h"
#include "control/ControlEventSession.h"
#include "control/ControlHttpConnection.h"
#include "control/ControlToken.h"

#include <QHttpServerRequest>
#include <QTcpServer>
#include <QTcpSocket>
#include <QWebSocket>

namespace quenza {

namespace {

// Every connection gets its guard before the HTTP server sees a byte of it.
class GuardedTcpServer : public QTcpServer {
public:
    GuardedTcpServer(ControlServer &server, QObject *parent) : QTcpServer(parent), m_server(server) {}

protected:
    void incomingConnection(qintptr descriptor) override
    {
        auto *socket = new QTcpSocket(this);
        if (!socket->setSocketDescriptor(descriptor)) {
            delete socket;
            return;
        }
        new ControlHttpConnection(*socket, [this](QTcpSocket &upgrading) { m_server.takeWebSocket(upgrading); });
        addPendingConnection(socket);
    }

private:
    ControlServer &m_server;
};

QByteArray body(const Json &value)
{
    return QByteArray::fromStdString(json::compact(value));
}

// The token of "Authorization: Bearer <token>"; empty when there is none.
QByteArray bearerToken(const QHttpServerRequest &request)
{
    const QByteArray header = request.value("authorization").trimmed();
    const QByteArray scheme = "bearer ";
    if (header.size() <= scheme.size() || header.left(scheme.size()).toLower() != scheme)
        return {};
    return header.mid(scheme.size()).trimmed();
}

QByteArrayView methodName(QHttpServerRequest::Method method)
{
    switch (method) {
    case QHttpServerRequest::Method::Get: return "GET";
    case QHttpServerRequest::Method::Post: return "POST";
    case QHttpServerRequest::Method::Put: return "PUT";
    case QHttpServerRequest::Method::Delete: return "DELETE";
    case QHttpServerRequest::Method::Patch: return "PATCH";
    case QHttpServerRequest::Method::Head: return "HEAD";
    case QHttpServerRequest::Method::Options: return "OPTIONS";
    default: return "OTHER";
    }
}

} // namespace

ControlServer::ControlServer(ControlDeckActions &actions, ControlEventFeed &events, Scheduler &scheduler, QString token,
                             QObject *parent)
    : QAbstractHttpServer(parent), m_actions(actions), m_scheduler(scheduler), m_token(token.toUtf8())
{
    connect(&m_webSockets, &QWebSocketServer::newConnection, this, &ControlServer::acceptWebSockets);
    connect(&events, &ControlEventFeed::event, this, [this](const Json &message) {
        const QString text = QString::fromStdString(json::compact(message));
        for (ControlEventSession *session : findChildren<ControlEventSession *>(QString(), Qt::FindDirectChildrenOnly))
            session->push(text);
    });
}

ControlServer::~ControlServer()
{
    m_life.end();
}

Result<void> ControlServer::listen(quint16 port)
{
    auto *tcp = new GuardedTcpServer(*this, this);
    if (!tcp->listen(QHostAddress::LocalHost, port)) {
        const QString reason = tcp->errorString();
        delete tcp;
        return Result<void>::failure(reason);
    }
    bind(tcp);
    m_tcp = tcp;
    return Result<void>::success();
}

quint16 ControlServer::port() const
{
    return m_tcp ? m_tcp->serverPort() : 0;
}

bool ControlServer::tokenMatches(QByteArrayView presented) const
{
    return controltoken::matches(presented, m_token);
}

void ControlServer::run(const ControlAction &action, std::function<void(int, Json)> done)
{
    [](ControlDeckActions &actions, ControlAction action, LifeToken::Watch life,
       std::function<void(int, Json)> done) -> QCoro::Task<void> {
        const ControlAnswer answer = co_await actions.run(std::move(action));
        if (!life.expired())
            done(answer.httpStatus(), answer.toJson());
    }(m_actions, action, m_life.watch(), std::move(done));
}

bool ControlServer::handleRequest(const QHttpServerRequest &request, QTcpSocket *socket)
{
    ControlHttpConnection *connection = ControlHttpConnection::of(socket);
    if (!connection)
        return false;
    const quint64 place = connection->reserve();
    const bool closing = request.value("connection").toLower() == "close";
    const auto reply = [connection, place, closing](int status, const Json &answer) {
        connection->answer(place, ControlHttpConnection::response(status, body(answer), closing), closing);
    };
    if (!connection->rate().admit(m_scheduler.monotonicSeconds())) {
        reply(
            429,
            ControlError{429, QStringLiteral("tooManyRequests"), QStringLiteral("over 50 requests a second")}.toJson());
        return true;
    }
    if (!tokenMatches(bearerToken(request))) {
        reply(401, Json{{"error", "unauthorized"}});
        return true;
    }
    const QUrl url = request.url();
    const ParsedAction parsed = controlaction::fromHttp(methodName(request.method()), url.path(),
                                                        url.query(QUrl::FullyEncoded), request.body());
    if (const ControlError *error = std::get_if<ControlError>(&parsed)) {
        reply(error->status, error->toJson());
        return true;
    }
    QPointer<ControlHttpConnection> alive(connection);
    run(std::get<ControlAction>(parsed), [alive, place, closing](int status, Json answer) {
        if (alive)
            alive->answer(place, ControlHttpConnection::response(status, body(answer), closing), closing);
    });
    return true;
}

void ControlServer::missingHandler(const QHttpServerRequest &, QTcpSocket *socket)
{
    // Only a socket that is not ours ends here; it gets no answer.
    if (socket)
        socket->disconnectFromHost();
}

void ControlServer::takeWebSocket(QTcpSocket &socket)
{
    // The HTTP server may have read the start of the handshake already, inside its
    // transaction; the WebSocket server reads it all again from the start.
    if (socket.isTransactionStarted())
        socket.rollbackTransaction();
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
            socket.release()->deleteLater();
            continue;
        }
        new ControlEventSession(std::move(socket), *this);
    }
}

} // namespace quenza
