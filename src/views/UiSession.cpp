#include "UiSession.h"

#include "base/Logging.h"
#include "views/ReducedMotion.h"
#include "views/ViewServices.h"

#include <QQmlComponent>

namespace quenza {

UiSession::UiSession(Services services, QObject *parent)
    : QObject(parent), m_services(services), m_mirror(services.store, services.host, services.scheduler)
{
}

UiSession::~UiSession()
{
    // The engine's objects go first: views may still hold on to the deck side.
    m_engine.reset();
    m_deck.reset();
}

QQuickWindow *UiSession::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
}

Result<QQuickWindow *> UiSession::start()
{
    // The engine needs nothing of the deck; making it first gives the type faces,
    // which register meanwhile, that much longer.
    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addUrlInterceptor(&m_contentPolicy);
    prepareViewEngine(*m_engine);
    // The root view's types load on the engine's loader thread while this thread
    // restores the data and makes the deck side; load() below picks up that load and
    // waits only for what is left of it.
    const QUrl rootView(QStringLiteral("qrc:/Quenza/qml/Main.qml"));
    const QQmlComponent typesLoading(m_engine.get(), rootView, QQmlComponent::Asynchronous);

    m_mirror.restore();

    m_deck = std::make_unique<DeckSession>(DeckSession::Services{m_services.store, m_services.host,
                                                                  m_services.scheduler, m_services.random,
                                                                  m_services.transport, m_services.fonts()});
    connect(m_deck.get(), &DeckSession::reloadRequested, this, &UiSession::reloadRequested);

    m_layout = std::make_unique<LayoutSwitch>(m_services.scheduler, reducedMotionRequested(), [this](bool compact) {
        if (compact)
            m_windowSwitch.enterCompact();
        else
            m_windowSwitch.leaveCompact();
    });
    DeckStore &store = m_deck->store();
    connect(&store, &DeckStore::changed, m_layout.get(), [this, &store](DeckStore::Fields fields) {
        if (fields & DeckStore::Field::CompactOpen)
            m_layout->request(store.compactOpen());
    });

    installViewSingletons(m_deck->translator(), m_deck->theme());
    m_engine->setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_services.shell)},
                                    {QStringLiteral("deck"), QVariant::fromValue(&m_deck->deckView())},
                                    {QStringLiteral("frame"), QVariant::fromValue(&m_deck->frameView())},
                                    {QStringLiteral("layout"), QVariant::fromValue(m_layout.get())}});
    m_engine->load(rootView);
    QQuickWindow *window = this->window();
    if (!window) {
        qCWarning(lcViews) << "the root view did not load";
        return Result<QQuickWindow *>::failure(QStringLiteral("The root view could not be loaded"));
    }
    m_windowOperations.setWindow(window);
    openConnectionsAfterFirstFrame(*window);
    return Result<QQuickWindow *>::success(window);
}

void UiSession::openConnectionsAfterFirstFrame(QQuickWindow &window)
{
    // Opening the first client loads the network stack; the window shows sooner
    // without waiting for it. A window that draws no frame (a desktop that never
    // exposes it) holds the clients back for a moment at most.
    const auto open = [this] { m_deck->store().openConnections(); };
    connect(&window, &QQuickWindow::frameSwapped, this, open,
            Qt::ConnectionType(Qt::QueuedConnection | Qt::SingleShotConnection));
    m_openConnectionsFallback.startOneShot(FirstFrameWaitMs, open);
}

} // namespace quenza
