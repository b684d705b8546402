/*
 * Puts the mock engine behind a WebSocket server on the local machine. Each socket gets a number,
 * which stands for it in the engine: incoming text goes to the engine with that number, and the
 * reply frames return on the same socket. Events the engine sends on its own come through the
 * event sender, which finds the socket in m_connections. Further methods refuse or drop
 * connections and send frames made here, which reach each connection without regard to its
 * subscriptions. listen() must succeed first, because reopening uses the port it stored.
 */
#include "MockVtsServer.h"

#include <algorithm>

#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>

namespace quenza::mock {

// A scheduler passed in must outlive the server; with null the server owns a QtScheduler. Members
// are initialised in the order of their declaration, so m_ownScheduler, m_scheduler and m_engine
// must be declared in that order.
MockVtsServer::MockVtsServer(std::vector<MockModel> models, Scheduler *scheduler, QObject *parent)
    : QObject(parent), m_ownScheduler(scheduler ? nullptr : std::make_unique<QtScheduler>()),
      m_scheduler(scheduler ? *scheduler : *m_ownScheduler), m_engine(std::move(models), m_scheduler),
      m_server(new QWebSocketServer(QStringLiteral("VTube Studio (mock)"), QWebSocketServer::NonSecureMode, this))
{
    m_engine.setEventSender([this](int connection, const QString &frame) {
        const auto it = m_connections.find(connection);
        if (it != m_connections.end())
            it->second->sendTextMessage(frame);
    });
    connect(m_server, &QWebSocketServer::newConnection, this, &MockVtsServer::accept);
}

MockVtsServer::~MockVtsServer()
{
    for (auto &[id, socket] : m_connections) {
        // Otherwise abort() would run the disconnected handler, which erases from m_connections
        // during this loop.
        socket->disconnect(this);
        socket->abort();
        delete socket;
    }
}

bool MockVtsServer::listen(quint16 port)
{
    if (!m_server->listen(QHostAddress::LocalHost, port))
        return false;
    // With port 0 the system picks one; the real number is kept so that setRefusingConnections can
    // reopen the same port.
    m_port = m_server->serverPort();
    return true;
}

bool MockVtsServer::isListening() const
{
    return m_server->isListening();
}

void MockVtsServer::accept()
{
    while (QWebSocket *socket = m_server->nextPendingConnection()) {
        // Numbers are not given out again, so an event for a closed connection cannot reach a
        // newer one.
        const int id = m_nextConnection++;
        ++m_accepted;
        m_connections.emplace(id, socket);
        connect(socket, &QWebSocket::textMessageReceived, this, [this, id, socket](const QString &text) {
            const MockVtsReply reply = m_engine.handle(id, text);
            // Relies on handle() having recorded the request, since back() needs a list that is
            // not empty.
            emit requestReceived(m_engine.requests().back().messageType);
            // A dropped connection gets none of the reply's frames.
            if (reply.drop) {
                socket->abort();
                return;
            }
            for (const QString &frame : reply.frames)
                socket->sendTextMessage(frame);
        });
        connect(socket, &QWebSocket::disconnected, this, [this, id, socket] {
            m_engine.connectionClosed(id);
            m_connections.erase(id);
            // The socket is still emitting its signal here, so it must not be deleted directly.
            socket->deleteLater();
            emit connectionClosed();
        });
        emit connectionOpened();
    }
}

void MockVtsServer::dropAllConnections()
{
    // abort() emits disconnected(), which removes the entry.
    std::vector<QWebSocket *> sockets;
    // Collected first, because aborting inside a loop over m_connections would erase the element
    // the loop stands on.
    for (auto &[id, socket] : m_connections)
        sockets.push_back(socket);
    for (QWebSocket *socket : sockets)
        socket->abort();
}

void MockVtsServer::setRefusingConnections(bool refusing)
{
    // Closing only stops new connections; those already accepted stay open, which is why stop()
    // drops them separately.
    if (refusing)
        m_server->close();
    else if (!m_server->isListening())
        m_server->listen(QHostAddress::LocalHost, m_port);
}

void MockVtsServer::stop()
{
    // Refusing comes first, so that a client that reconnects as soon as it is dropped is not let
    // in again.
    setRefusingConnections(true);
    dropAllConnections();
}

bool MockVtsServer::resume()
{
    setRefusingConnections(false);
    // Reopening fails if the port has been taken meanwhile, so the state is read back from the
    // server.
    return m_server->isListening();
}

void MockVtsServer::sendToAll(const QString &text)
{
    for (auto &[id, socket] : m_connections)
        socket->sendTextMessage(text);
}

void MockVtsServer::sendGarbage()
{
    sendToAll(QStringLiteral("{this is not json"));
}

void MockVtsServer::sendBinaryFrame()
{
    // The length is given because the data starts with a zero byte, where a QByteArray made
    // without it would end.
    for (auto &[id, socket] : m_connections)
        socket->sendBinaryMessage(QByteArray("\x00\x01\x02\xff", 4));
}

void MockVtsServer::sendUnknownEvents(int count)
{
    for (int i = 0; i < count; ++i)
        sendUnknownEvent();
}

void MockVtsServer::sendLargeEvent(qsizetype bytes)
{
    // For 1000 bytes the filler is 840 characters. At 160 or less it is empty: without the lower
    // bound a negative length would become a huge size_t.
    nlohmann::ordered_json event = {
        {"apiName", "VTubeStudioPublicAPI"},
        {"apiVersion", "1.0"},
        {"timestamp", m_scheduler.nowEpochMs()},
        {"messageType", "TestEvent"},
        {"requestID", "event"},
        {"data", {{"yourTestMessage", std::string(size_t(std::max<qsizetype>(bytes - 160, 0)), 'x')}}},
    };
    sendToAll(QString::fromStdString(event.dump()));
}

void MockVtsServer::sendUnknownEvent()
{
    nlohmann::ordered_json event = {
        {"apiName", "VTubeStudioPublicAPI"},
        {"apiVersion", "1.0"},
        {"timestamp", m_scheduler.nowEpochMs()},
        {"messageType", "TestEvent"},
        {"requestID", "event"},
        {"data", {{"yourTestMessage", "hello"}, {"counter", 1}}},
    };
    sendToAll(QString::fromStdString(event.dump()));
}

void MockVtsServer::sendAnswerToUnknownRequest()
{
    nlohmann::ordered_json answer = {
        {"apiName", "VTubeStudioPublicAPI"},
        {"apiVersion", "1.0"},
        {"timestamp", m_scheduler.nowEpochMs()},
        {"messageType", "HotkeyTriggerResponse"},
        {"requestID", "00000000-0000-4000-8000-000000000000"},
        {"data", {{"hotkeyID", "nobody-asked"}}},
    };
    sendToAll(QString::fromStdString(answer.dump()));
}

void MockVtsServer::sendEvent(const QString &eventName, nlohmann::ordered_json data, const QString &requestId)
{
    nlohmann::ordered_json event = {
        {"apiName", "VTubeStudioPublicAPI"},     {"apiVersion", "1.0"},
        {"timestamp", m_scheduler.nowEpochMs()}, {"messageType", eventName.toStdString()},
        {"requestID", requestId.toStdString()},  {"data", std::move(data)},
    };
    sendToAll(QString::fromStdString(event.dump()));
}

void MockVtsServer::answerHeldTokenPrompts(bool grant)
{
    for (const auto &[connection, frame] : m_engine.answerHeldTokenPrompts(grant)) {
        // The connection may have closed while its prompt was held; its answer is then dropped.
        const auto it = m_connections.find(connection);
        if (it != m_connections.end())
            it->second->sendTextMessage(frame);
    }
}

bool MockVtsServer::switchModel(const QString &modelId)
{
    return m_engine.loadModel(modelId);
}

} // namespace quenza::mock
