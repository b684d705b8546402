// DeckStore: the connection list, its clients and the routing of their events.

#include "DeckStore.h"

#include "base/Logging.h"
#include "base/Delay.h"
#include "base/Scheduler.h"
#include "deck/DeckBuilding.h"
#include "deck/FindById.h"
#include "deck/EffectKind.h"
#include "vts/StoredToken.h"
#include "vts/VtsClient.h"
#include "vts/VtsStatus.h"

#include <set>

namespace quenza {

// Only the first call builds the registry. Later calls keep it and ignore the transport they are
// given.
void DeckStore::createConnections(VtsTransport &transport)
{
    if (!m_registry)
        m_registry = std::make_unique<InstanceRegistry>(transport, m_scheduler, m_random, *this);
}

// Runs once per store. Without a registry it returns before setting the flag, so a call made too
// early does not use up the one opening; createConnections has to come first.
void DeckStore::openConnections()
{
    if (!m_registry || m_connectionsOpened)
        return;
    m_connectionsOpened = true;
    std::vector<InstanceRegistry::Opening> openings;
    for (const InstanceEntry &entry : m_instances)
        openings.push_back({entry.port, storedtoken::open(entry.authToken)});
    // The callback holds a plain this pointer, so it checks the life reference before it touches
    // the store.
    const LifeRef life = m_life.watch();
    m_registry->openAfterCurrentEvent(std::move(openings), [this, life] {
        if (!life.expired())
            emit instancesOpened();
    });
}

void DeckStore::startConnections(VtsTransport &transport)
{
    createConnections(transport);
    openConnections();
}

// Null until createConnections has run, so callers outside the connectedPorts loop have to check
// the result.
VtsClient *DeckStore::client(int port) const
{
    return m_registry ? m_registry->client(port) : nullptr;
}

// Ports come in list order, and each one had a client at the time of the call. Callers may
// therefore dereference client(port) directly, but only until their next co_await; after a wait
// the client has to be looked up and checked again.
std::vector<int> DeckStore::connectedPorts() const
{
    // Entries may share a port; each client is used once.
    std::vector<int> ports;
    for (const InstanceEntry &entry : m_instances) {
        if (entry.status == VtsStatus::Connected && client(entry.port)
            && std::find(ports.begin(), ports.end(), entry.port) == ports.end())
            ports.push_back(entry.port);
    }
    return ports;
}

void DeckStore::openInstance(int port, const std::optional<QString> &storedToken)
{
    if (m_registry)
        m_registry->open(port, storedtoken::open(storedToken));
}

void DeckStore::persistInstances()
{
    Json list = Json::array();
    for (const InstanceEntry &entry : m_instances)
        list.push_back(entry.toStored());
    m_storage.patchConfig(Json{{"instances", std::move(list)}});
}

void DeckStore::addInstance(int port, const QString &label)
{
    InstanceEntry entry;
    entry.id = QStringLiteral("i%1").arg(m_scheduler.nowEpochMs());
    entry.port = port;
    entry.label = label.isEmpty() ? QStringLiteral("Port %1").arg(port) : label;
    m_instances.push_back(entry);
    openInstance(port, std::nullopt);
    persistInstances();
    announce(Field::Instances);
}

void DeckStore::removeInstance(const QString &instanceId)
{
    const InstanceEntry *entry = findById(m_instances, instanceId);
    if (!entry)
        return;
    const int port = entry->port;
    m_instances.erase(m_instances.begin() + (entry - m_instances.data()));
    // A stored list may name a port twice; their one client stays while an entry uses it.
    const bool portStillListed = std::any_of(m_instances.begin(), m_instances.end(),
                                             [port](const InstanceEntry &e) { return e.port == port; });
    if (m_registry && !portStillListed) {
        m_registry->close(port);
        m_triggers.cancelReverts(port);
    }
    persistInstances();
    announce(Field::Instances);
}

void DeckStore::reloadInstances()
{
    if (!m_registry)
        return;
    std::vector<int> ports;
    for (const InstanceEntry &entry : m_instances)
        ports.push_back(entry.port);
    m_registry->reload(ports);
}

void DeckStore::onInstanceStatusChange(int port, VtsStatus status)
{
    const VtsClient *c = client(port);
    const bool withdrawn = c && c->isAccessWithdrawn();
    bool any = false;
    bool tokenDropped = false;
    for (InstanceEntry &entry : m_instances) {
        if (entry.port == port) {
            entry.status = status;
            entry.permissionDenied = c && c->isPermissionDenied();
            entry.accessWithdrawn = withdrawn;
            entry.unreachable = c && c->isUnreachable();
            // A withdrawn token opens nothing any more: the next connection asks for a new one.
            if (withdrawn && entry.authToken) {
                entry.authToken.reset();
                tokenDropped = true;
            }
            any = true;
        }
    }
    if (!any)
        return;
    if (tokenDropped)
        persistInstances();
    if (c && c->authToken()) {
        const QString &token = *c->authToken();
        for (InstanceEntry &entry : m_instances) {
            // Sealing is not repeatable byte for byte; keep a stored value that already opens to this token.
            if (entry.port == port && storedtoken::open(entry.authToken) != token)
                entry.authToken = storedtoken::seal(token);
        }
        persistInstances();
    }
    announce(Field::Instances);
}

void DeckStore::onInstanceToken(int port, const QString &token)
{
    bool any = false;
    for (InstanceEntry &entry : m_instances) {
        if (entry.port == port) {
            entry.authToken = storedtoken::seal(token);
            any = true;
        }
    }
    if (!any)
        return;
    persistInstances();
    announce(Field::Instances);
}

std::optional<int> DeckStore::followedPort() const
{
    for (const InstanceEntry &entry : m_instances) {
        if (entry.status == VtsStatus::Connected)
            return entry.port;
    }
    return std::nullopt;
}

void DeckStore::onInstanceModelChanged(int port, const std::optional<QString> &modelId,
                                       const std::optional<QString> &modelName)
{
    bool any = false;
    for (InstanceEntry &entry : m_instances) {
        if (entry.port == port) {
            if (entry.modelId != modelId)
                entry.hotkeysUnreadable = false; // the new model's list is read next
            entry.modelId = modelId;
            entry.modelName = modelName;
            any = true;
        }
    }
    if (!any)
        return;
    announce(Field::Instances);
    if (followedPort() == port && modelId)
        followModel(*modelId);
}

void DeckStore::onInstanceHotkeysLoaded(int port, const nlohmann::ordered_json &hotkeys)
{
    bool any = false;
    for (InstanceEntry &entry : m_instances) {
        if (entry.port == port) {
            entry.hotkeys = hotkeys;
            entry.hotkeysModelId = entry.modelId;
            entry.hotkeysUnreadable = false;
            any = true;
        }
    }
    if (!any)
        return;
    announce(Field::Instances);
    if (followedPort() != port || !m_currentModelId)
        return;
    const VtsClient *c = client(port);
    applyHotkeyList(hotkeys, c ? c->vtsModelName().value_or(QString()) : QString(),
                    c ? c->vtsModelIconName().value_or(QString()) : QString());
}

void DeckStore::onInstanceHotkeysUnreadable(int port)
{
    // Nothing is known of the model's hotkeys, which is not the same as a model without
    // any: the stored profile stays as it is, and so do the cards of this model's last list.
    bool any = false;
    bool staleList = false;
    for (InstanceEntry &entry : m_instances) {
        if (entry.port != port)
            continue;
        // The list of the model before is no list of this one.
        if (entry.hotkeysModelId != entry.modelId && !entry.hotkeys.empty()) {
            entry.hotkeys = Json::array();
            staleList = true;
        }
        if (!entry.hotkeysUnreadable || staleList) {
            entry.hotkeysUnreadable = true;
            any = true;
        }
    }
    if (!any)
        return;
    announce(Field::Instances);
    if (staleList && followedPort() == port && m_currentModelId)
        applyHotkeyList(Json::array(), QString(), QString());
}

bool DeckStore::hotkeysUnreadable() const
{
    const std::optional<int> port = followedPort();
    for (const InstanceEntry &entry : m_instances) {
        if (port && entry.port == *port)
            return entry.hotkeysUnreadable;
    }
    return false;
}

void DeckStore::onInstanceHotkeyPressed(int port, const HotkeyPress &press)
{
    if (followedPort() != port || !m_currentModelId || press.modelId != *m_currentModelId)
        return;
    // A hotkey of an item names no instance: it is no model hotkey, whatever its ID.
    if (press.onItem) {
        qCDebug(lcDeck) << "an item hotkey ran outside the deck on port" << port << "; no card follows it";
        return;
    }
    followOutsidePress(port, press);
}

void DeckStore::onInstanceItemsLoaded(int port, const std::vector<SceneItem> &)
{
    if (followedPort() != port || !m_currentModelId)
        return;
    Fields fields = placeItemCards(itemMarks());
    // An unloaded item's tab gives way to "all".
    if (const QString tab = deck::listedTab(m_ui.activeTab, m_cards.all(), m_categories); tab != m_ui.activeTab) {
        m_ui.activeTab = tab;
        fields |= Field::ActiveTab;
    }
    announce(fields);
}

QCoro::Task<void> DeckStore::followOutsidePress(int port, HotkeyPress press)
{
    const DeckHotkey *found = hotkey(press.hotkeyId);
    if (!found)
        co_return;
    const EffectKind kind = effectKind(found->type);
    // A one-shot effect is over by itself; the deck's short "on" is its own click's echo.
    if (kind == EffectKind::OneShot)
        co_return;
    const LifeRef life = m_life.watch();
    if (kind == EffectKind::Expression && hasExpressionFile(*found)) {
        // VTube Studio knows whether the expression is now on, and for how long.
        const QString file = *found->file;
        co_await delay(m_scheduler, ExpressionRereadMs);
        VtsClient *c = life.expired() ? nullptr : client(port);
        if (!c)
            co_return;
        const std::optional<ExpressionRuntime> runtime = co_await c->getExpressionRuntime(file);
        if (life.expired() || !runtime)
            co_return;
        if (!hotkey(press.hotkeyId))
            co_return;
        m_cards.setMark(press.hotkeyId, runtime->active);
        // The expression's own time in VTube Studio, mirrored: not a rule of the deck.
        if (const std::optional<qint64> off = autoOffDelay(kind, runtime->active ? runtime->secondsRemaining : 0))
            m_triggers.armAutoOff(press.hotkeyId, *off);
    } else {
        markPressed(press.hotkeyId, !found->enabled, nullptr);
    }
    qCDebug(lcDeck) << "followed a hotkey run outside the deck on port" << port;
    announce(Field::Hotkeys);
    saveProfile();
}

} // namespace quenza
