/*
 * Owns the clients by port and relays their callbacks to the sink with the port added. open()
 * files and connects a client, and close() takes it out of the map at once but delays its
 * destruction through m_closed and a zero-delay timer. Opening can be put off in the same way with
 * a second timer.
 */
#include "InstanceRegistry.h"

#include "vts/InstanceEventSink.h"

#include <set>

namespace quenza {

InstanceRegistry::InstanceRegistry(VtsTransport &transport, Scheduler &scheduler, Random &random,
                                   InstanceEventSink &sink)
    : m_transport(transport), m_scheduler(scheduler), m_random(random), m_sink(sink), m_openTimer(scheduler),
      m_cleanupTimer(scheduler)
{
}

InstanceRegistry::~InstanceRegistry()
{
    // Clients waiting in m_closed were already disconnected by close().
    for (auto &[port, client] : m_clients)
        client->disconnect();
}

VtsClient *InstanceRegistry::client(int port) const
{
    const auto it = m_clients.find(port);
    return it == m_clients.end() ? nullptr : it->second.get();
}

std::vector<VtsClient *> InstanceRegistry::clients() const
{
    // The pointers are borrowed: the registry keeps ownership, and a closed client's pointer
    // dangles once the cleanup timer has run.
    std::vector<VtsClient *> all;
    for (const auto &[port, client] : m_clients)
        all.push_back(client.get());
    return all;
}

VtsClient &InstanceRegistry::open(int port, std::optional<QString> token)
{
    // An existing client is returned as it is, and the token passed in is then ignored.
    if (VtsClient *existing = client(port))
        return *existing;
    auto owned = std::make_unique<VtsClient>(port, std::move(token), m_transport, m_scheduler, m_random);
    VtsClient &created = *owned;
    // Filed and given its listener before connect(), so a callback raised while connecting already
    // finds the client in the map and reaches the sink.
    m_clients.emplace(port, std::move(owned));
    VtsClient::Listener forward;
    forward.statusChanged = [this, port](VtsStatus status) { m_sink.onInstanceStatusChange(port, status); };
    forward.tokenChanged = [this, port](const std::optional<QString> &token) {
        if (token)
            m_sink.onInstanceToken(port, *token);
    };
    forward.modelChanged = [this, port](const std::optional<QString> &modelId,
                                        const std::optional<QString> &modelName) {
        m_sink.onInstanceModelChanged(port, modelId, modelName);
    };
    forward.hotkeysLoaded = [this, port](const VtsClient::Json &hotkeys) {
        m_sink.onInstanceHotkeysLoaded(port, hotkeys);
    };
    forward.hotkeysUnreadable = [this, port] { m_sink.onInstanceHotkeysUnreadable(port); };
    forward.hotkeyPressed = [this, port](const HotkeyPress &press) { m_sink.onInstanceHotkeyPressed(port, press); };
    forward.itemsLoaded = [this, port](const std::vector<SceneItem> &items) {
        m_sink.onInstanceItemsLoaded(port, items);
    };
    created.on(std::move(forward));
    created.connect();
    return created;
}

void InstanceRegistry::openAfterCurrentEvent(std::vector<Opening> openings, std::function<void()> afterOpened)
{
    // The entries are moved into the callback, so the caller's list need not outlive this call.
    m_openTimer.startOneShot(0, [this, openings = std::move(openings), afterOpened = std::move(afterOpened)] {
        for (const Opening &opening : openings)
            open(opening.port, opening.token);
        if (afterOpened)
            afterOpened();
    });
}

bool InstanceRegistry::close(int port)
{
    const auto it = m_clients.find(port);
    if (it == m_clients.end())
        return false;
    it->second->disconnect();
    // Ownership must leave the map before the erase, which would otherwise destroy the client
    // immediately. From here client(port) gives null, and open() can create a new client for the
    // port while the old one waits.
    m_closed.push_back(std::move(it->second));
    m_clients.erase(it);
    // A cleanup already pending clears this client as well.
    if (!m_cleanupTimer.isActive())
        m_cleanupTimer.startOneShot(0, [this] { m_closed.clear(); });
    return true;
}

void InstanceRegistry::reload(const std::vector<int> &ports)
{
    std::set<int> done;
    for (const int port : ports) {
        // The insert fails for a port seen before: 8001, 8001, 8002 reconnects 8001 once. Ports
        // without a client are skipped.
        if (!done.insert(port).second)
            continue;
        if (VtsClient *found = client(port))
            found->reconnect();
    }
}

} // namespace quenza
