#pragma once

// Deliberately free of Qt: see PlatformFolders.h.

#include <cstdint>

namespace quenza::platform {

// Asks the desktop window manager to stop (or resume) drawing a top-level window while
// it stays shown, sized and positioned as before (the DWM cloak on Windows).
// Returns false when the platform has no such facility or the call failed: the caller
// then hides or shows the window itself.
bool setWindowCloaked(std::uintptr_t nativeWindow, bool cloaked);

// Removes the window's taskbar button or adds it again. Returns false when the platform
// has no taskbar button of its own for the window or the call failed.
bool setWindowShownInTaskbar(std::uintptr_t nativeWindow, bool shown);

} // namespace quenza::platform
