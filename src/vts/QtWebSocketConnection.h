#pragma once

#include "vts/VtsSocket.h"

#include <memory>

class QWebSocket;

namespace quenza {

// A VtsSocket on QWebSocket. The URL is built from the port alone, so the socket
// can only reach 127.0.0.1. Like a browser socket, a connection that cannot be made
// reports an error and then a close; an open connection that the peer ends reports
// a close; each is reported at most once.
class QtWebSocketConnection final : public VtsSocket {
public:
    QtWebSocketConnection(int port, Handlers handlers);
    ~QtWebSocketConnection() override;

    bool isOpen() const override;
    void sendText(const QString &text) override;

private:
    // Reports the error once; false when the handler destroyed this connection.
    bool reportError();
    void reportClosed();

    QWebSocket *m_socket;
    Handlers m_handlers;
    bool m_opened = false;
    bool m_errorReported = false;
    bool m_closeReported = false;
    // Lets a signal handler notice that a callback destroyed this connection.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace quenza
