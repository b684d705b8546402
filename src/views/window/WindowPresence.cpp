/*
 * Creates the presence object for the item that uses it, with that item as its parent.
 */
#include "WindowPresence.h"

namespace quenza {

WindowPresenceAttached *WindowPresence::qmlAttachedProperties(QObject *object)
{
    return new WindowPresenceAttached(object);
}

} // namespace quenza
