#pragma once

#include "views/window/SystemToolTipAttached.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace quenza {

// The desktop's own tooltip for any item, as an attached property:
//   SystemToolTip.text: "Minimize"; SystemToolTip.shown: area.containsMouse
// The UI's drawn bubble (TooltipBubble) is for the few elements that want it.
class SystemToolTip : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("SystemToolTip is only an attached property")
    // Named with its namespace, so that the type description (and qmllint) finds it.
    QML_ATTACHED(quenza::SystemToolTipAttached)

public:
    static SystemToolTipAttached *qmlAttachedProperties(QObject *object);
};

} // namespace quenza
