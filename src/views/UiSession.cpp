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

Result<QQuickWindow *> UiSession::start()
{
    m_mirror.restore();

    m_engine = std::make_unique<QQmlApplicationEngine>();
    m_engine->setInitialProperties({{QStringLiteral("shell"), QVariant::fromValue(&m_services.shell)}});
    m_engine->load(QUrl(QStringLiteral("qrc:/Quenza/qml/Main.qml")));
    const QList<QObject *> roots = m_engine->rootObjects();
    auto *window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.first());
    if (!window) {
        qCWarning(lcViews) << "the root view did not load";
        return Result<QQuickWindow *>::failure(QStringLiteral("The root view could not be loaded"));
    }
    return Result<QQuickWindow *>::success(window);
}

} // namespace quenza
