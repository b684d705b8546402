#pragma once

#include "base/ScopedTimer.h"
#include "control/ControlRateLimit.h"

#include <QObject>

#include <memory>

class QWebSocket;

namespace quenza {

class ControlServer;

// One client of the event WebSocket. Its first message must be the token
// ({"token": "..."}); until then it gets no events and can do nothing, and a wrong
// token closes it. After that it gets every event and may send actions
// ({"requestId": 7, "action": "trigger", "name": "Smile"}), each answered with its
// requestId. A client that shows no token within TokenWaitMs is closed, so a
// silent connection cannot hold its place for ever.
class ControlEventSession : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxMessageBytes = 64 * 1024;
    static constexpr qint64 TokenWaitMs = 10'000;

    ControlEventSession(std::unique_ptr<QWebSocket> socket, ControlServer &server);
    ~ControlEventSession() override;

    // Sends an event once the client has shown the token.
    void push(const QString &text);

private:
    void onMessage(const QString &text);
    void refuse(const QString &text);

    std::unique_ptr<QWebSocket> m_socket;
    ControlServer &m_server;
    ControlRateLimit m_rate;
    ScopedTimer m_tokenWait;
    bool m_authorized = false;
};

} // namespace quenza
