/*
 * Wraps a new AppIconEngine in a QIcon, which owns it.
 */
#include "AppIcon.h"

#include "AppIconEngine.h"

namespace quenza {

QIcon AppIcon::create()
{
    return QIcon(new AppIconEngine);
}

} // namespace quenza
