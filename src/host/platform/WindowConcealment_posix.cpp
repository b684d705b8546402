#include "WindowConcealment.h"

namespace quenza::platform {

// X11 and Wayland have no cloak and no per-window taskbar switch that every desktop
// honours; the caller hides and shows the window instead.
bool setWindowCloaked(std::uintptr_t, bool)
{
    return false;
}

bool setWindowShownInTaskbar(std::uintptr_t, bool)
{
    return false;
}

} // namespace quenza::platform
