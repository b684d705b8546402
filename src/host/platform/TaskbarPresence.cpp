#include "TaskbarPresence.h"

#include "WindowConcealment.h"

#include <QWindow>

namespace quenza::platform {

bool setSkipTaskbar(QWindow &window, bool skip)
{
#ifdef Q_OS_WIN
    return setWindowShownInTaskbar(std::uintptr_t(window.winId()), !skip);
#else
    // Window managers on X11 list no tool windows in their task lists.
    const Qt::WindowFlags flags = window.flags();
    const Qt::WindowType type = skip ? Qt::Tool : Qt::Window;
    if ((flags & Qt::WindowType_Mask) != type)
        window.setFlags((flags & ~Qt::WindowType_Mask) | type);
    return true;
#endif
}

} // namespace quenza::platform
