#pragma once

#include "FakeVtsSocket.h"
#include "ManualScheduler.h"
#include "MockVtsEngine.h"
#include "vts/VtsTransport.h"

#include <map>

namespace quenza::testing {

// An in-memory VtsTransport on the manual scheduler. A port with a mock engine
// behaves like a VTube Studio there: sockets open on the next runDue(), frames go to
// the engine and its answers come back after the configured latency. A port without
// one refuses connections (an error, then a close); so does any port while refusing.
class FakeVtsTransport final : public VtsTransport {
public:
    explicit FakeVtsTransport(ManualScheduler &scheduler) : m_scheduler(scheduler) {}
    ~FakeVtsTransport() override;

    std::unique_ptr<VtsSocket> open(int port, VtsSocket::Handlers handlers) override;

    void attachEngine(int port, mock::MockVtsEngine &engine, qint64 latencyMs = 0);
    void setRefusing(bool refusing) { m_refusing = refusing; }
    // open() itself fails, as a socket that cannot be created.
    void setFailingToCreate(bool failing) { m_failingToCreate = failing; }

    int openCount() const { return m_openCount; }
    int liveSocketCount() const { return int(m_live.size()); }
    // The newest live socket, or null.
    FakeVtsSocket *latest() const;
    bool isLive(int connection) const { return m_live.count(connection) != 0; }

    // Closes every live socket from the peer's side (VTube Studio quits).
    void dropAll();
    // Sends the engine's answers to its held token prompts.
    void answerHeldTokenPrompts(int port, bool grant);

    // Called by FakeVtsSocket.
    void socketSent(FakeVtsSocket &socket, const QString &text);
    void socketClosed(FakeVtsSocket &socket);
    void socketDestroyed(FakeVtsSocket *socket);

private:
    void deliver(int connection, const QString &frame, qint64 latencyMs);

    ManualScheduler &m_scheduler;
    struct Peer {
        mock::MockVtsEngine *engine = nullptr;
        qint64 latencyMs = 0;
    };
    std::map<int, Peer> m_peers;
    std::map<int, FakeVtsSocket *> m_live;
    int m_nextConnection = 1;
    int m_openCount = 0;
    bool m_refusing = false;
    bool m_failingToCreate = false;
};

} // namespace quenza::testing
