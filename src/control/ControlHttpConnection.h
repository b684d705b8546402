#pragma once

#include "control/ControlRateLimit.h"
#include "control/ControlRequestGuard.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>

class QTcpSocket;

namespace quenza {

// The control API's side of one HTTP connection, a child of its socket: the guard that
// reads its bytes first, its request rate, and its answers, written in the order the
// requests came even when a later one is answered first.
class ControlHttpConnection : public QObject {
    Q_OBJECT
public:
    // Reads the socket's bytes before the HTTP server does; a request the guard stops
    // is answered here and the connection closed, and the server never sees it.
    // A request for a WebSocket goes to `upgrade` before the HTTP server reads it.
    ControlHttpConnection(QTcpSocket &socket, std::function<void(QTcpSocket &)> upgrade);

    static ControlHttpConnection *of(QTcpSocket *socket);

    ControlRateLimit &rate() { return m_rate; }
    // A place in the answer order for the request just read.
    quint64 reserve();
    // The answer for a reserved place; written once every earlier one is.
    void answer(quint64 place, QByteArray response, bool closeAfter);

    // The bytes of a whole response.
    static QByteArray response(int status, const QByteArray &jsonBody, bool closing);

private:
    void guardIncoming();
    void flush();

    // What a refused connection may still send before it is cut.
    static constexpr qint64 MaxDiscardedBytes = 32 * 1024 * 1024;

    QTcpSocket &m_socket;
    qint64 m_discardUntil = 0; // what a refused connection is still to send
    std::function<void(QTcpSocket &)> m_upgrade;
    ControlRequestGuard m_guard;
    ControlRateLimit m_rate;
    struct Pending {
        bool ready = false;
        bool closeAfter = false;
        QByteArray bytes;
    };
    std::deque<Pending> m_pending;
    quint64 m_firstPlace = 0;
    bool m_closing = false;
};

} // namespace quenza
