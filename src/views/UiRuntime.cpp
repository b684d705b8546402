/*
 * Keeps one UI session running and replaces it in place. A reload request passes through a flag,
 * an awaited save and a queued call before rebuild() destroys the old session and start() makes
 * the next.
 */
#include "UiRuntime.h"

#include <QPointer>

namespace quenza {

UiRuntime::UiRuntime(UiSession::Services services, std::unique_ptr<RootViewEngine> firstEngine, QObject *parent)
    : QObject(parent), m_services(services), m_firstEngine(std::move(firstEngine))
{
}

UiRuntime::~UiRuntime() = default;

bool UiRuntime::start()
{
    // The move leaves m_firstEngine null, so a session made by a later rebuild creates its own
    // engine.
    m_session = std::make_unique<UiSession>(m_services, std::move(m_firstEngine));
    connect(m_session.get(), &UiSession::reloadRequested, this, &UiRuntime::reload);
    const Result<QQuickWindow *> window = m_session->start();
    if (!window) {
        emit startFailed();
        return false;
    }
    emit mainWindowCreated(window.value());
    return true;
}

void UiRuntime::reload()
{
    // Set until rebuild() runs, so requests arriving during the save share one rebuild.
    if (m_rebuildQueued)
        return;
    m_rebuildQueued = true;
    rebuildAfterFlush();
}

QCoro::Task<void> UiRuntime::rebuildAfterFlush()
{
    const QPointer<UiRuntime> self(this);
    // The new restore must read what this save writes.
    co_await m_session->mirror().flush();
    if (!self)
        co_return;
    // Queued: the request comes from inside the UI half that is about to be destroyed.
    QMetaObject::invokeMethod(this, &UiRuntime::rebuild, Qt::QueuedConnection);
}

void UiRuntime::flush()
{
    if (m_session)
        m_session->mirror().flush();
}

void UiRuntime::rebuild()
{
    m_rebuildQueued = false;
    if (QQuickWindow *window = m_session ? m_session->window() : nullptr)
        emit mainWindowAboutToBeDestroyed(window);
    // Reset first: the assignment in start() alone would construct the new session while the old
    // one still lived.
    m_session.reset();
    start();
}

} // namespace quenza
