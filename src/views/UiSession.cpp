#include "UiSession.h"

#include "base/Logging.h"

namespace quenza {

UiSession::UiSession(Services services, QObject *parent)
    : QObject(parent), m_services(services), m_mirror(services.store, services.host, services.scheduler)
{
}

UiSession::~UiSession()
{
    // The engine's objects go first: views may still hold on to the deck side.
    m_engine.reset();
}

QQuickWindow *UiSession::window() const
{
    if (!m_engine || m_engine->rootObjects().isEmpty())
        return nullptr;
    return qobject_cast<QQuickWindow *>(m_engine->rootObjects().first());
}

Result<QQuickWindow *> UiSession::start()
{
    m_mirror.restore();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->addUrlInterceptor(&m_contentPolicy);
    m_engine->setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_services.shell)}});
    m_engine->load(QUrl(QStringLiteral("qrc:/Quenza/qml/Main.qml")));
    QQuickWindow *window = this->window();
    if (!window) {
        qCWarning(lcViews) << "the root view did not load";
        return Result<QQuickWindow *>::failure(QStringLiteral("The root view could not be loaded"));
    }
    return Result<QQuickWindow *>::success(window);
}

} // namespace quenza
