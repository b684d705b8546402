#pragma once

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
// requestId.
class ControlEventSession : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 MaxMessageBytes = 64 * 1024;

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
    bool m_authorized = false;
};

} // namespace quenza
