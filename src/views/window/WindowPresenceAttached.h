#pragma once

#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

class QQuickItem;
class QQuickWindow;

namespace quenza {

class WindowSight;

// One item's view of its window's sight: follows the item into whatever window it
// is in; false while it is in none.
class WindowPresenceAttached : public QObject {
    Q_OBJECT
    QML_ANONYMOUS
    Q_PROPERTY(bool seen READ seen NOTIFY seenChanged)

public:
    explicit WindowPresenceAttached(QObject *object);

    bool seen() const { return m_seen; }

signals:
    void seenChanged();

private:
    void follow(QQuickWindow *window);
    void update();

    QPointer<WindowSight> m_sight;
    QMetaObject::Connection m_sightConnection;
    bool m_seen = false;
};

} // namespace quenza
