#include "views/RootViewEngine.h"

#include "views/ViewServices.h"

namespace quenza {
namespace {

const QUrl &rootView()
{
    static const QUrl url(QStringLiteral("qrc:/Quenza/qml/Main.qml"));
    return url;
}

} // namespace

RootViewEngine::RootViewEngine() : m_typesLoading(&m_engine)
{
    m_engine.addUrlInterceptor(&m_contentPolicy);
    prepareViewEngine(m_engine);
    m_typesLoading.loadUrl(rootView(), QQmlComponent::Asynchronous);
}

QQuickWindow *RootViewEngine::load(const QVariantMap &initialProperties)
{
    m_engine.setInitialProperties(initialProperties);
    // Takes over the load begun on construction and waits for the rest of it.
    m_engine.load(rootView());
    return window();
}

QQuickWindow *RootViewEngine::window() const
{
    const QList<QObject *> roots = m_engine.rootObjects();
    return roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(roots.constFirst());
}

} // namespace quenza
