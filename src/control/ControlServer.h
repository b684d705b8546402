#pragma once

#include "base/LifeToken.h"
#include "base/Result.h"
#include "deck/Json.h"

#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QWebSocketServer>

namespace quenza {

class ControlDeckActions;
class ControlEventFeed;
class ControlEventSession;
class ControlHttpConnection;
class Scheduler;
struct ControlAction;
struct ControlHttpRequest;

// The control API's server on 127.0.0.1: JSON over HTTP under /v1/, and the event
// WebSocket at /v1/events. Every request presents the token; every action goes to
// the deck through ControlDeckActions. It runs on the thread that made it (the GUI
// thread's event loop) and stops when destroyed. It reads HTTP itself, on a QTcpServer.
class ControlServer : public QObject {
    Q_OBJECT
public:
    static inline const QString EventsPath = QStringLiteral("/v1/events");

    ControlServer(ControlDeckActions &actions, ControlEventFeed &events, Scheduler &scheduler, QString token,
                  QObject *parent = nullptr);
    ~ControlServer() override;

    // Listens on 127.0.0.1 only; the system's reason when the port cannot be had.
    Result<void> listen(quint16 port);
    quint16 port() const;

    // Whether the presented text is the token (compared in constant time).
    bool tokenMatches(QByteArrayView presented) const;
    // Carries out a parsed action and hands its status and answer to `done`, unless
    // the server is gone by then.
    void run(const ControlAction &action, std::function<void(int status, Json answer)> done);
    Scheduler &scheduler() { return m_scheduler; }
    // A connection whose request asks for a WebSocket: it goes, unread, to the event
    // WebSocket's server.
    void takeWebSocket(QTcpSocket &socket);

private:
    void acceptConnections();
    void handleRequest(ControlHttpConnection &connection, const ControlHttpRequest &request);
    void acceptWebSockets();

    ControlDeckActions &m_actions;
    Scheduler &m_scheduler;
    QByteArray m_token;
    QTcpServer m_tcp;
    QWebSocketServer m_webSockets{QStringLiteral("Quenza"), QWebSocketServer::NonSecureMode};
    LifeToken m_life;
};

} // namespace quenza
