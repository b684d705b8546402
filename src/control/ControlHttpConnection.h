#pragma once

#include "control/ControlHttpRequest.h"
#include "control/ControlRateLimit.h"
#include "control/ControlRequestGuard.h"

#include <QByteArray>
#include <QObject>

#include <deque>
#include <functional>

class QTcpSocket;

namespace quenza {

// The control API's side of one HTTP connection, a child of its socket: the guard that
// reads its bytes first, the reading of its requests, its request rate, and its answers,
// written in the order the requests came even when a later one is answered first.
class ControlHttpConnection : public QObject {
    Q_OBJECT
public:
    using RequestHandler = std::function<void(ControlHttpConnection &, const ControlHttpRequest &)>;

    // Each whole request the guard lets through goes to `handle`, in order; a request
    // the guard stops, or one that cannot be read, is answered here and the connection
    // closed. A request for a WebSocket goes to `upgrade` with the socket, unread.
    ControlHttpConnection(QTcpSocket &socket, RequestHandler handle, std::function<void(QTcpSocket &)> upgrade);

    ControlRateLimit &rate() { return m_rate; }
    // A place in the answer order for the request just read.
    quint64 reserve();
    // The answer for a reserved place; written once every earlier one is.
    void answer(quint64 place, QByteArray response, bool closeAfter);

    // The bytes of a whole response.
    static QByteArray response(int status, const QByteArray &jsonBody, bool closing);

private:
    void readIncoming();
    void refuse();
    // Hands the whole requests among the unread bytes to the handler, or the socket to
    // the WebSocket server, and takes what was read off the socket.
    void readRequests(QByteArrayView unread);
    void flush();

    // What a refused connection may still send before it is cut.
    static constexpr qint64 MaxDiscardedBytes = 32 * 1024 * 1024;

    QTcpSocket &m_socket;
    qint64 m_discardUntil = 0;      // what a refused connection is still to send
    qsizetype m_guarded = 0;        // the unread bytes the guard has seen
    bool m_lastRequestRead = false; // a request closed the connection; later bytes are dropped
    RequestHandler m_handle;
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
