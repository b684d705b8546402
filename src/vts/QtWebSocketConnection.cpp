#include "QtWebSocketConnection.h"

#include <QUrl>
#include <QWebSocket>

namespace quenza {

QtWebSocketConnection::QtWebSocketConnection(int port, Handlers handlers)
    : m_socket(new QWebSocket()), m_handlers(std::move(handlers))
{
    // Each handler is copied before the call: the callback may destroy this object.
    QObject::connect(m_socket, &QWebSocket::connected, m_socket, [this] {
        m_opened = true;
        auto handler = m_handlers.opened;
        if (handler)
            handler();
    });
    QObject::connect(m_socket, &QWebSocket::textMessageReceived, m_socket, [this](const QString &text) {
        auto handler = m_handlers.textReceived;
        if (handler)
            handler(text);
    });
    QObject::connect(m_socket, &QWebSocket::disconnected, m_socket, [this] {
        // Qt reports a refused connection as a disconnect first; a browser says error, then close.
        if (!m_opened && !reportError())
            return;
        reportClosed();
    });
    QObject::connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), m_socket,
                     [this](QAbstractSocket::SocketError error) {
                         // The peer going away from an open connection is a plain close.
                         if (m_closeReported || (m_opened && error == QAbstractSocket::RemoteHostClosedError))
                             return;
                         if (!reportError())
                             return;
                         if (m_socket->state() == QAbstractSocket::UnconnectedState)
                             reportClosed();
                     });
    QUrl url;
    url.setScheme(QStringLiteral("ws"));
    url.setHost(QStringLiteral("127.0.0.1"));
    url.setPort(port);
    url.setPath(QStringLiteral("/"));
    m_socket->open(url);
}

QtWebSocketConnection::~QtWebSocketConnection()
{
    // Cuts the lambdas off first, so that close() cannot call into an object being destroyed.
    m_socket->disconnect();
    m_socket->close();
    // We may be inside one of the socket's own signals.
    m_socket->deleteLater();
}

bool QtWebSocketConnection::isOpen() const
{
    return m_socket->state() == QAbstractSocket::ConnectedState;
}

void QtWebSocketConnection::sendText(const QString &text)
{
    m_socket->sendTextMessage(text);
}

bool QtWebSocketConnection::reportError()
{
    if (m_errorReported)
        return true;
    m_errorReported = true;
    const std::weak_ptr<bool> alive = m_alive;
    auto handler = m_handlers.errorOccurred;
    if (handler)
        handler();
    return !alive.expired();
}

void QtWebSocketConnection::reportClosed()
{
    if (m_closeReported)
        return;
    // Set before the handler runs, since the handler may destroy this object.
    m_closeReported = true;
    auto handler = m_handlers.closed;
    if (handler)
        handler();
}

} // namespace quenza
