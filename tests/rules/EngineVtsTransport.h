#pragma once

#include "vts/VtsTransport.h"

#include "MockVtsEngine.h"

#include <map>
#include <memory>
#include <set>

namespace quenza {
class Scheduler;
}

namespace quenza::testing {

// A VtsTransport without sockets: each port is served by its own mock VTube Studio
// engine, and every answer arrives through the scheduler (after replyDelayMs), so
// tests on the manual scheduler decide when answers land. A port without an engine
// fails to connect, as a port where nothing listens would.
class EngineVtsTransport final : public VtsTransport {
public:
    explicit EngineVtsTransport(Scheduler &scheduler) : m_scheduler(scheduler) {}
    ~EngineVtsTransport() override;

    // Starts a mock VTube Studio on the port with the given models.
    mock::MockVtsEngine &serve(int port, std::vector<mock::MockModel> models);
    mock::MockVtsEngine &engine(int port) { return *m_ports.at(port).engine; }
    // Closes every open connection on the port, as VTube Studio quitting would.
    void dropConnections(int port);
    int openConnections(int port) const;

    qint64 replyDelayMs = 0;

    std::unique_ptr<VtsSocket> open(int port, VtsSocket::Handlers handlers) override;

private:
    class Socket;
    struct Port {
        std::unique_ptr<mock::MockVtsEngine> engine;
        std::set<Socket *> sockets;
    };

    Scheduler &m_scheduler;
    std::map<int, Port> m_ports;
    int m_nextConnection = 1;
};

} // namespace quenza::testing
