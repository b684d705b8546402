#pragma once

#include "views/window/WindowPresenceAttached.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// Whether the window an item is in can be seen, as an attached property:
//   running: icon.breathing && WindowPresence.seen
// Decorative animations stop while it is false, so a hidden, minimised or cloaked
// window runs no animation timers and draws no frames.
class WindowPresence : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("WindowPresence is only an attached property")
    QML_ATTACHED(WindowPresenceAttached)

public:
    static WindowPresenceAttached *qmlAttachedProperties(QObject *object);
};

} // namespace quenza
