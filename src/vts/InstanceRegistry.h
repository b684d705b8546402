#pragma once

#include "base/ScopedTimer.h"
#include "vts/VtsClient.h"

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quenza {

class InstanceEventSink;
class Random;
class Scheduler;
class VtsTransport;

// The one map from port to VtsClient, at most one client per port. Every client
// it opens forwards its events to the sink.
class InstanceRegistry {
public:
    struct Opening {
        int port = 0;
        std::optional<QString> token;
    };

    InstanceRegistry(VtsTransport &transport, Scheduler &scheduler, Random &random, InstanceEventSink &sink);
    // Disconnects every client.
    ~InstanceRegistry();
    InstanceRegistry(const InstanceRegistry &) = delete;
    InstanceRegistry &operator=(const InstanceRegistry &) = delete;

    // The client of the port, or null.
    VtsClient *client(int port) const;
    // Every client, in port order.
    std::vector<VtsClient *> clients() const;
    int size() const { return int(m_clients.size()); }

    // Opens a client for the port with the token unless one is there already:
    // creates it, files it, adds the forwarding listener and connects. Returns the
    // port's client either way.
    VtsClient &open(int port, std::optional<QString> token);
    // After the current event has been handled, opens a client for each entry in
    // order, then calls afterOpened (the deck sends the tray labels there).
    void openAfterCurrentEvent(std::vector<Opening> openings, std::function<void()> afterOpened = {});
    // Disconnects the port's client and removes it; false when there is none. The
    // object itself is deleted after the current event, so a caller inside one of
    // its callbacks is safe.
    bool close(int port);
    // Reconnects the client of each given port once (the Reload button).
    void reload(const std::vector<int> &ports);

private:
    VtsTransport &m_transport;
    Scheduler &m_scheduler;
    Random &m_random;
    InstanceEventSink &m_sink;
    std::map<int, std::unique_ptr<VtsClient>> m_clients;
    std::vector<std::unique_ptr<VtsClient>> m_closed;
    ScopedTimer m_openTimer;
    ScopedTimer m_cleanupTimer;
};

} // namespace quenza
