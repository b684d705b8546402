/*
 * Plays both ends of a connection in memory. Client text is recorded and passed to the transport,
 * while the peer functions set the state first and then call the client's handlers. Handlers are
 * copied before the call because one may destroy the socket that holds them.
 */
#include "FakeVtsSocket.h"

#include "FakeVtsTransport.h"

namespace quenza::testing {

FakeVtsSocket::FakeVtsSocket(FakeVtsTransport &transport, int connection, int port, Handlers handlers)
    : m_transport(transport), m_connection(connection), m_port(port), m_handlers(std::move(handlers))
{
}

FakeVtsSocket::~FakeVtsSocket()
{
    m_transport.socketDestroyed(this);
}

void FakeVtsSocket::sendText(const QString &text)
{
    m_sent.append(text);
    m_transport.socketSent(*this, text);
}

void FakeVtsSocket::open()
{
    m_open = true;
    auto handler = m_handlers.opened;
    if (handler)
        handler();
}

void FakeVtsSocket::receive(const QString &text)
{
    auto handler = m_handlers.textReceived;
    if (handler)
        handler(text);
}

void FakeVtsSocket::closeByPeer()
{
    if (m_closed)
        return;
    m_open = false;
    m_closed = true;
    // Comes before the handler, which may destroy this socket.
    m_transport.socketClosed(*this);
    auto handler = m_handlers.closed;
    if (handler)
        handler();
}

void FakeVtsSocket::fail()
{
    m_open = false;
    // The handler may drop (destroy) this socket; keep what is needed to check.
    FakeVtsTransport &transport = m_transport;
    const int connection = m_connection;
    auto handler = m_handlers.errorOccurred;
    if (handler)
        handler();
    // Looked up by number, as a socket the handler destroyed has already left the transport's live
    // map.
    if (transport.isLive(connection))
        closeByPeer();
}

} // namespace quenza::testing
