/*
 * Connects fake sockets to mock engines through the manual scheduler. Text sent by a client goes
 * to the engine of its port at once, while openings, replies and drops come back as one-shot
 * timers after that port's latency. Timers carry a connection number and look it up in the live
 * map when they fire, so a socket destroyed meanwhile is skipped.
 */
#include "FakeVtsTransport.h"

namespace quenza::testing {

FakeVtsTransport::~FakeVtsTransport() = default;

std::unique_ptr<VtsSocket> FakeVtsTransport::open(int port, VtsSocket::Handlers handlers)
{
    if (m_failingToCreate)
        return nullptr;
    ++m_openCount;
    const int connection = m_nextConnection++;
    auto socket = std::make_unique<FakeVtsSocket>(*this, connection, port, std::move(handlers));
    // The caller owns the socket; its destructor removes this pointer through socketDestroyed().
    m_live.emplace(connection, socket.get());
    const auto peer = m_peers.find(port);
    // Settled now, so a later setRefusing() does not change a connection already on its way.
    const bool answers = !m_refusing && peer != m_peers.end();
    const qint64 latency = answers ? peer->second.latencyMs : 0;
    // Even a latency of 0 waits for the next advance() or runDue(), so the caller holds the socket
    // before any handler runs.
    m_scheduler.startOneShot(latency, [this, connection, answers] {
        const auto it = m_live.find(connection);
        if (it == m_live.end())
            return;
        if (answers)
            it->second->open();
        else
            it->second->fail();
    });
    return socket;
}

void FakeVtsTransport::attachEngine(int port, mock::MockVtsEngine &engine, qint64 latencyMs)
{
    m_peers[port] = Peer{&engine, latencyMs};
    engine.setEventSender(
        [this, latencyMs](int connection, const QString &frame) { deliver(connection, frame, latencyMs); });
}

FakeVtsSocket *FakeVtsTransport::latest() const
{
    // Connection numbers only grow, so the last key is the newest socket.
    return m_live.empty() ? nullptr : m_live.rbegin()->second;
}

void FakeVtsTransport::dropAll()
{
    // Numbers are copied first because closing runs client handlers, which may destroy sockets and
    // change m_live during the loop.
    std::vector<int> connections;
    for (const auto &[connection, socket] : m_live)
        connections.push_back(connection);
    for (const int connection : connections) {
        const auto it = m_live.find(connection);
        if (it != m_live.end())
            it->second->closeByPeer();
    }
}

void FakeVtsTransport::answerHeldTokenPrompts(int port, bool grant)
{
    const auto peer = m_peers.find(port);
    if (peer == m_peers.end())
        return;
    for (const auto &[connection, frame] : peer->second.engine->answerHeldTokenPrompts(grant))
        deliver(connection, frame, peer->second.latencyMs);
}

void FakeVtsTransport::socketSent(FakeVtsSocket &socket, const QString &text)
{
    const auto peer = m_peers.find(socket.port());
    if (peer == m_peers.end() || !socket.isOpen())
        return;
    const mock::MockVtsReply reply = peer->second.engine->handle(socket.connection(), text);
    for (const QString &frame : reply.frames)
        deliver(socket.connection(), frame, peer->second.latencyMs);
    // The drop shares the frames' latency but is started after them, so with equal deadlines the
    // client receives every frame before the close.
    if (reply.drop) {
        const int connection = socket.connection();
        m_scheduler.startOneShot(peer->second.latencyMs, [this, connection] {
            const auto it = m_live.find(connection);
            if (it != m_live.end())
                it->second->closeByPeer();
        });
    }
}

void FakeVtsTransport::deliver(int connection, const QString &frame, qint64 latencyMs)
{
    m_scheduler.startOneShot(latencyMs, [this, connection, frame] {
        const auto it = m_live.find(connection);
        // Frames due after the connection has closed are discarded.
        if (it != m_live.end() && it->second->isOpen())
            it->second->receive(frame);
    });
}

void FakeVtsTransport::socketClosed(FakeVtsSocket &socket)
{
    const auto peer = m_peers.find(socket.port());
    if (peer != m_peers.end())
        peer->second.engine->connectionClosed(socket.connection());
}

void FakeVtsTransport::socketDestroyed(FakeVtsSocket *socket)
{
    // The client dropped it: the peer sees the connection end.
    if (m_live.erase(socket->connection())) {
        const auto peer = m_peers.find(socket->port());
        if (peer != m_peers.end())
            peer->second.engine->connectionClosed(socket->connection());
    }
}

} // namespace quenza::testing
