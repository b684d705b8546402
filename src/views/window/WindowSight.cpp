/*
 * Condenses a window's visibility, exposure, minimised state and concealed property into one bool.
 * The event filter and visibilityChanged both lead to update(), which works the value out from
 * scratch and emits only when it differs, so redundant triggers do no harm.
 */
#include "WindowSight.h"

#include "host/MainWindowControl.h"

#include <QEvent>
#include <QVariant>

namespace quenza {

WindowSight *WindowSight::of(QWindow *window)
{
    if (!window)
        return nullptr;
    // The window's direct children serve as the registry, which keeps it to one sight per window
    // without a separate table to clean up.
    if (auto *existing = window->findChild<WindowSight *>(QString(), Qt::FindDirectChildrenOnly))
        return existing;
    return new WindowSight(window);
}

WindowSight::WindowSight(QWindow *window) : QObject(window), m_window(window)
{
    window->installEventFilter(this);
    connect(window, &QWindow::visibilityChanged, this, &WindowSight::update);
    update();
}

bool WindowSight::eventFilter(QObject *watched, QEvent *event)
{
    // isExposed() already holds the new value when the expose event is delivered.
    switch (event->type()) {
    case QEvent::Expose:
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::WindowStateChange:
    // Setting a dynamic property on the window sends this event, which is how a change of the
    // concealed property is noticed.
    case QEvent::DynamicPropertyChange: update(); break;
    default: break;
    }
    // The base filter returns false, so the window still receives the event.
    return QObject::eventFilter(watched, event);
}

void WindowSight::update()
{
    const bool seen = m_window && m_window->isVisible() && m_window->isExposed()
        && !(m_window->windowStates() & Qt::WindowMinimized)
        && !m_window->property(MainWindowControl::concealedProperty()).toBool();
    if (seen == m_seen)
        return;
    m_seen = seen;
    emit seenChanged();
}

} // namespace quenza
