/*
 * Gives an item its own tooltip object, parented to that item and so deleted with it.
 */
#include "SystemToolTip.h"

namespace quenza {

SystemToolTipAttached *SystemToolTip::qmlAttachedProperties(QObject *object)
{
    return new SystemToolTipAttached(object);
}

} // namespace quenza
