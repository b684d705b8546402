#include "DeckSession.h"

#include "base/Logging.h"
#include "host/HostServices.h"
#include "views/text/TextTables.h"

namespace quenza {

DeckSession::DeckSession(Services services, QObject *parent)
    : QObject(parent), m_host(services.host),
      m_store(services.store, services.host, services.scheduler, services.random), m_translator(TextTables::builtIn()),
      m_theme(services.fonts), m_scanAccess(m_store)
{
    // First of the store's listeners: the face is in before any view lays out the text.
    if (services.japaneseFaceNeeded)
        m_japaneseFace = std::make_unique<JapaneseFaceWatch>(m_store, services.fonts.body,
                                                             std::move(services.punctuationNeeded),
                                                             std::move(services.japaneseFaceNeeded));
    using F = DeckStore::Field;
    applyPreferences(F::Language | F::Theme | F::Accent);
    connect(&m_store, &DeckStore::changed, this, &DeckSession::applyPreferences);
    connect(&m_store, &DeckStore::instancesOpened, this, &DeckSession::sendTrayLabels);
    connect(&m_store, &DeckStore::reloadRequested, this, &DeckSession::reloadRequested);
    // The tray's expand item brings the full window back.
    connect(&m_host, &HostServices::expandFullRequested, this, [this] { m_store.setCompactOpen(false); });

    // The UI session opens the clients once the window is up.
    m_store.createConnections(services.transport);
    InstanceRegistry &registry = *m_store.instanceRegistry();
    m_motion = std::make_unique<IdleMotion>(registry, services.scheduler, services.random);
    m_scan = std::make_unique<ScanRunner>(m_scanAccess, registry, *m_motion, services.scheduler, services.random);
    // Reset all stops the scan (and with it the motion) before it resets VTube Studio.
    connect(&m_store, &DeckStore::scanStopRequested, this, [this] { m_scan->setScanning(false); });

    m_frameView = std::make_unique<WindowFrameView>(m_store, m_host, *m_scan);
    m_deckView = std::make_unique<DeckView>(m_store, services.scheduler, *m_scan);
    // Callers outside reach the deck only while it is whole: the API starts with it.
    m_controlApi = std::make_unique<ControlApi>(m_store, services.scheduler, m_scan.get());
    m_deckView->dialogs()->controlApi()->setApi(m_controlApi.get());
    m_discoveryPort = services.discoveryPort;
    if (m_discoveryPort) {
        m_discovery = std::make_unique<DiscoveryListener>(services.scheduler);
        m_deckView->setDiscovery(m_discovery.get());
    }
}

void DeckSession::startDiscovery()
{
    if (m_discovery && m_discovery->port() == 0)
        m_discovery->listen(*m_discoveryPort);
}

DeckSession::~DeckSession()
{
    // The scan and the motion talk to the store's connections: stop them first.
    m_deckView.reset();
    m_controlApi.reset();
    m_discovery.reset();
    m_frameView.reset();
    m_scan.reset();
    m_motion.reset();
}

void DeckSession::applyPreferences(DeckStore::Fields fields)
{
    using F = DeckStore::Field;
    if (fields & F::Language) {
        m_translator.use(m_store.language());
        // Before the connections are open the labels go out with instancesOpened.
        if (m_motion)
            sendTrayLabels();
    }
    if (fields & F::Theme)
        m_theme.setTheme(m_store.theme());
    if (fields & F::Accent)
        m_theme.setAccent(m_store.accent());
}

void DeckSession::sendTrayLabels()
{
    const Result<void> result = m_host.updateTray(m_translator.t(QStringLiteral("trayShow")),
                                                  m_translator.t(QStringLiteral("trayExpand")),
                                                  m_translator.t(QStringLiteral("trayQuit")));
    if (!result)
        qCDebug(lcHost) << "update_tray failed:" << result.error();
}

} // namespace quenza
