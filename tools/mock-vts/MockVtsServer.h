#pragma once

#include "MockVtsEngine.h"
#include "base/QtScheduler.h"

#include <QObject>

#include <map>
#include <memory>

class QWebSocket;
class QWebSocketServer;

namespace quenza::mock {

// The mock VTube Studio on a WebSocket server at 127.0.0.1. Answers come from a
// MockVtsEngine; the server adds what needs a network: dropping connections,
// stray frames, refusing connections, going away and coming back.
class MockVtsServer : public QObject {
    Q_OBJECT
public:
    // Time and the hotkey queue run on the scheduler given (a test's manual one), else
    // on real Qt timers.
    explicit MockVtsServer(std::vector<MockModel> models, Scheduler *scheduler = nullptr, QObject *parent = nullptr);
    ~MockVtsServer() override;

    // Listens on 127.0.0.1; port 0 picks a free one. False when the port is taken.
    bool listen(quint16 port);
    quint16 port() const { return m_port; }
    bool isListening() const;

    MockVtsEngine &engine() { return m_engine; }
    int connectionCount() const { return int(m_connections.size()); }
    // Total connections accepted since the start.
    int acceptedCount() const { return m_accepted; }

    // Closes every open connection, as a crashing VTube Studio would.
    void dropAllConnections();
    // Stops listening (new connections are refused) or listens again on the same port.
    void setRefusingConnections(bool refusing);
    // VTube Studio quits: connections dropped and the port closed. resume() brings it back.
    void stop();
    bool resume();

    // Stray frames to every connection, whatever it subscribed to (VTube Studio never
    // sends them: they try the client's tolerance).
    void sendGarbage();
    void sendBinaryFrame();
    void sendUnknownEvent();
    // Many event frames in a row, as fast as the socket takes them.
    void sendUnknownEvents(int count);
    // One valid event frame of about this many bytes.
    void sendLargeEvent(qsizetype bytes);
    // A frame that answers a request ID nobody asked for.
    void sendAnswerToUnknownRequest();
    // An event to every connection, subscribed or not, with the given request ID.
    void sendEvent(const QString &eventName, nlohmann::ordered_json data, const QString &requestId);

    // Answers the held token prompts.
    void answerHeldTokenPrompts(bool grant);
    // Loads another model, as the user switching models would.
    bool switchModel(const QString &modelId);

signals:
    void requestReceived(const QString &messageType);
    void connectionOpened();
    void connectionClosed();

private:
    void accept();
    void sendToAll(const QString &text);

    std::unique_ptr<QtScheduler> m_ownScheduler;
    Scheduler &m_scheduler;
    MockVtsEngine m_engine;
    QWebSocketServer *m_server;
    quint16 m_port = 0;
    int m_nextConnection = 1;
    int m_accepted = 0;
    std::map<int, QWebSocket *> m_connections;
};

} // namespace quenza::mock
