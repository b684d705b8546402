/*
 * Mirrors into one bool whether the window around an object is seen. follow() swaps the watched
 * sight when the window changes, and update() emits only when the value really differs.
 */
#include "WindowPresenceAttached.h"

#include "views/window/WindowSight.h"

#include <QQuickItem>
#include <QQuickWindow>

namespace quenza {

WindowPresenceAttached::WindowPresenceAttached(QObject *object) : QObject(object)
{
    // An item may move between windows, so windowChanged is tracked; a window is followed once,
    // and any other object stays unseen.
    if (auto *item = qobject_cast<QQuickItem *>(object)) {
        connect(item, &QQuickItem::windowChanged, this, &WindowPresenceAttached::follow);
        follow(item->window());
    } else if (auto *window = qobject_cast<QQuickWindow *>(object)) {
        follow(window);
    }
}

void WindowPresenceAttached::follow(QQuickWindow *window)
{
    // Without this, the former window's sight would go on calling update(). On the first call
    // there is no connection yet and nothing happens.
    disconnect(m_sightConnection);
    m_sight = WindowSight::of(window);
    if (m_sight)
        m_sightConnection = connect(m_sight, &WindowSight::seenChanged, this, &WindowPresenceAttached::update);
    update();
}

void WindowPresenceAttached::update()
{
    const bool seen = m_sight && m_sight->seen();
    if (seen == m_seen)
        return;
    m_seen = seen;
    emit seenChanged();
}

} // namespace quenza
