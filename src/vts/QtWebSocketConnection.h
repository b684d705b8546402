#pragma once

#include "vts/VtsSocket.h"

#include <memory>

class QWebSocket;

namespace quenza {

// A VtsSocket on QWebSocket. The URL is built from the port alone, so the socket
// can only reach 127.0.0.1. Like a browser socket, a connection that fails reports
// an error and then a close, and a close is reported once.
class QtWebSocketConnection final : public VtsSocket {
public:
    QtWebSocketConnection(int port, Handlers handlers);
    ~QtWebSocketConnection() override;

    bool isOpen() const override;
    void sendText(const QString &text) override;

private:
    void reportClosed();

    QWebSocket *m_socket;
    Handlers m_handlers;
    bool m_closeReported = false;
    // Lets a signal handler notice that a callback destroyed this connection.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace quenza
