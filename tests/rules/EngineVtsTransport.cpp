/*
 * Links each VtsSocket to the mock engine of its port. open() numbers the connection and start()
 * finds the engine; sendText() gives it the text at once, but handlers are called back only
 * through the scheduler. Sockets keep a reference to the transport and use it even in their
 * destructor, so the transport must outlive them.
 */
#include "EngineVtsTransport.h"

#include "base/Scheduler.h"

namespace quenza::testing {

class EngineVtsTransport::Socket final : public VtsSocket {
public:
    Socket(EngineVtsTransport &owner, int port, int connection, Handlers handlers)
        : m_owner(owner), m_port(port), m_connection(connection), m_handlers(std::move(handlers))
    {
    }

    ~Socket() override
    {
        *m_alive = false;
        if (Port *port = portState())
            port->sockets.erase(this);
        if (m_engine)
            m_engine->connectionClosed(m_connection);
    }

    void start()
    {
        Port *port = portState();
        if (!port) {
            // Reported later because start() runs inside open(), before the caller has the socket.
            // m_engine stays null, so the destructor has no connection to end.
            later([this] { m_handlers.errorOccurred(); });
            return;
        }
        m_engine = port->engine.get();
        port->sockets.insert(this);
        later([this] {
            m_open = true;
            m_handlers.opened();
        });
    }

    bool isOpen() const override { return m_open; }

    void sendText(const QString &text) override
    {
        if (!m_open)
            return;
        const mock::MockVtsReply reply = m_engine->handle(m_connection, text);
        // Frames are scheduled before a drop schedules closed(). They are still delivered after
        // close() has set m_open to false, since later() checks only that the socket exists.
        for (const QString &frame : reply.frames)
            later([this, frame] { m_handlers.textReceived(frame); });
        if (reply.drop)
            close();
    }

    void close()
    {
        if (!m_open)
            return;
        m_open = false;
        m_engine->connectionClosed(m_connection);
        later([this] { m_handlers.closed(); });
    }

private:
    Port *portState()
    {
        const auto it = m_owner.m_ports.find(m_port);
        return it == m_owner.m_ports.end() ? nullptr : &it->second;
    }

    // Runs f through the scheduler unless the socket is gone by then.
    void later(std::function<void()> f)
    {
        // The callback shares ownership of the flag, so it can read it after the socket is
        // destroyed.
        m_owner.m_scheduler.startOneShot(m_owner.replyDelayMs, [alive = m_alive, f = std::move(f)] {
            if (*alive)
                f();
        });
    }

    EngineVtsTransport &m_owner;
    const int m_port;
    const int m_connection;
    Handlers m_handlers;
    mock::MockVtsEngine *m_engine = nullptr;
    bool m_open = false;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

EngineVtsTransport::~EngineVtsTransport() = default;

mock::MockVtsEngine &EngineVtsTransport::serve(int port, std::vector<mock::MockModel> models)
{
    Port &state = m_ports[port];
    state.engine = std::make_unique<mock::MockVtsEngine>(std::move(models), [this] {
        // The engine's clock is the scheduler's, in nanoseconds: 1.5 s becomes 1500000000.
        return qint64(m_scheduler.monotonicSeconds() * 1e9);
    });
    return *state.engine;
}

void EngineVtsTransport::dropConnections(int port)
{
    const auto it = m_ports.find(port);
    if (it == m_ports.end())
        return;
    for (Socket *socket : std::set<Socket *>(it->second.sockets))
        socket->close();
}

int EngineVtsTransport::openConnections(int port) const
{
    const auto it = m_ports.find(port);
    int count = 0;
    if (it != m_ports.end()) {
        // Closed and still connecting sockets stay in the set until destroyed, so its size would
        // count too many.
        for (Socket *socket : it->second.sockets)
            count += socket->isOpen() ? 1 : 0;
    }
    return count;
}

std::unique_ptr<VtsSocket> EngineVtsTransport::open(int port, VtsSocket::Handlers handlers)
{
    auto socket = std::make_unique<Socket>(*this, port, m_nextConnection++, std::move(handlers));
    socket->start();
    return socket;
}

} // namespace quenza::testing
