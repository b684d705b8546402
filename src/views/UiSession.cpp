#include "UiSession.h"

#include "base/Logging.h"
#include "host/HostServices.h"
#include "views/window/ReducedMotion.h"
#include "views/ViewServices.h"

#include <QScreen>

#include <atomic>
#include <memory>

namespace quenza {

UiSession::UiSession(Services services, std::unique_ptr<RootViewEngine> engine, QObject *parent)
    : QObject(parent), m_services(services), m_mirror(services.store, services.host, services.scheduler),
      m_view(std::move(engine))
{
    connect(&m_mirror, &LocalDataMirror::saveFailed, &m_saveFailureNotice, &SaveFailureNotice::saveFailed);
    connect(&m_mirror, &LocalDataMirror::saveSucceeded, &m_saveFailureNotice, &SaveFailureNotice::saveSucceeded);
    // The file is kept by the first save after the restore, which this session makes.
    connect(&services.host, &HostServices::dataFileKeptAside, &m_dataFileKeptNotice, &DataFileKeptNotice::fileKept);
}

UiSession::~UiSession()
{
    // The engine's objects go first: views may still hold on to the deck side.
    m_view.reset();
    m_deck.reset();
}

QQuickWindow *UiSession::window() const
{
    return m_view ? m_view->window() : nullptr;
}

Result<QQuickWindow *> UiSession::start()
{
    // The engine needs nothing of the deck: the root view's types load on its loader
    // thread while this thread restores the data and makes the deck side.
    if (!m_view)
        m_view = std::make_unique<RootViewEngine>();

    m_mirror.restore();

    m_deck = std::make_unique<DeckSession>(DeckSession::Services{
        m_services.store, m_services.host, m_services.scheduler, m_services.random, m_services.transport,
        m_services.fonts(), m_services.discoveryPort, m_services.japaneseFaceNeeded, m_services.punctuationNeeded});
    connect(m_deck.get(), &DeckSession::reloadRequested, this, &UiSession::reloadRequested);

    m_floatingButton = std::make_unique<FloatingButtonControl>(m_services.scheduler, m_windowOperations);
    m_layout = std::make_unique<LayoutSwitch>(m_services.scheduler, reducedMotionRequested(), [this](bool compact) {
        // Each entry starts afresh, and nothing of the button keeps running in the full window.
        m_floatingButton->reset();
        if (compact) {
            m_windowSwitch.enterCompact();
            m_floatingButton->setInputMasked(true);
        } else {
            m_floatingButton->setInputMasked(false);
            m_windowSwitch.leaveCompact();
        }
    });
    DeckStore &store = m_deck->store();
    connect(m_floatingButton.get(), &FloatingButtonControl::expandRequested, &store,
            [&store] { store.setCompactOpen(false); });
    connect(&store, &DeckStore::changed, m_layout.get(), [this, &store](DeckStore::Fields fields) {
        if (fields & DeckStore::Field::CompactOpen)
            m_layout->request(store.compactOpen());
    });

    installViewSingletons(m_deck->translator(), m_deck->theme());
    QQuickWindow *window = m_view->load(
        {{QStringLiteral("shell"), QVariant::fromValue(&m_services.shell)},
         {QStringLiteral("deck"), QVariant::fromValue(&m_deck->deckView())},
         {QStringLiteral("frame"), QVariant::fromValue(&m_deck->frameView())},
         {QStringLiteral("layout"), QVariant::fromValue(m_layout.get())},
         {QStringLiteral("notice"), QVariant::fromValue(&m_saveFailureNotice)},
         {QStringLiteral("keptFileNotice"), QVariant::fromValue(&m_dataFileKeptNotice)},
         {QStringLiteral("floatingButton"), QVariant::fromValue(m_floatingButton.get())}});
    if (!window) {
        qCWarning(lcViews) << "the root view did not load";
        return Result<QQuickWindow *>::failure(QStringLiteral("The root view could not be loaded"));
    }
    m_windowOperations.setWindow(window);
    // Window moves are paced to the display the window is on.
    const auto paceToScreen = [this, window] {
        if (const QScreen *screen = window->screen())
            m_floatingButton->setFrameMs(FramePacer::frameMsFor(screen->refreshRate()));
    };
    paceToScreen();
    connect(window, &QWindow::screenChanged, this, paceToScreen);
    openConnectionsOnceShown(*window);
    return Result<QQuickWindow *>::success(window);
}

void UiSession::openConnectionsOnceShown(QQuickWindow &window)
{
    // Opening the first client loads the network stack and Qt's TLS backend, which
    // holds this thread for a while; the deck shows whole sooner without waiting for
    // it: the clients open after the first frame that shows the full window's columns.
    // A window that draws no such frame (a desktop that never exposes it) holds the
    // clients back for a moment at most.
    const auto open = [this] {
        m_deck->store().openConnections();
        m_deck->startDiscovery();
    };
    // Both handlers run where the frame is made (the render thread with a threaded render
    // loop): the GUI thread waits while a frame synchronises, so the window's state read
    // then is the state that frame draws, and the frame's swap follows its sync.
    struct Progress {
        std::atomic<bool> deckSynced = false;
        std::atomic<bool> told = false;
    };
    auto progress = std::make_shared<Progress>();
    connect(
        &window, &QQuickWindow::beforeSynchronizing, this,
        [&window, progress] {
            const QVariant ready = window.property("contentReady");
            if (!ready.isValid() || ready.toBool())
                progress->deckSynced = true;
        },
        Qt::DirectConnection);
    connect(
        &window, &QQuickWindow::frameSwapped, this,
        [this, progress, open] {
            if (progress->deckSynced && !progress->told.exchange(true))
                QMetaObject::invokeMethod(this, open, Qt::QueuedConnection);
        },
        Qt::DirectConnection);
    m_openConnectionsFallback.startOneShot(FirstFrameWaitMs, open);
}

} // namespace quenza
