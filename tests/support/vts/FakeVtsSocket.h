#pragma once

#include "vts/VtsSocket.h"

#include <QStringList>

namespace quenza::testing {

class FakeVtsTransport;

// An in-memory VtsSocket. The test (or the transport's mock engine) opens it,
// feeds it frames and closes it; everything the client sends is kept.
class FakeVtsSocket final : public VtsSocket {
public:
    FakeVtsSocket(FakeVtsTransport &transport, int connection, int port, Handlers handlers);
    ~FakeVtsSocket() override;

    bool isOpen() const override { return m_open; }
    void sendText(const QString &text) override;

    int connection() const { return m_connection; }
    int port() const { return m_port; }
    const QStringList &sentFrames() const { return m_sent; }

    // What the peer does.
    void open();
    void receive(const QString &text);
    void closeByPeer();
    // A failed connection: an error, then a close.
    void fail();

private:
    FakeVtsTransport &m_transport;
    int m_connection;
    int m_port;
    Handlers m_handlers;
    bool m_open = false;
    bool m_closed = false;
    QStringList m_sent;
};

} // namespace quenza::testing
