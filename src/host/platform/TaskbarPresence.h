#pragma once

// Uses Qt, unlike its neighbours: on Windows it only hands the native window to
// WindowConcealment.h; elsewhere the change is a Qt window type.

class QWindow;

namespace quenza::platform {

// Takes a top-level window out of the taskbar or puts it back. Windows: the taskbar
// list's tab of the window. X11 and others: the tool-window type, which window
// managers leave out of their task lists. Returns false when the platform call failed.
bool setSkipTaskbar(QWindow &window, bool skip);

} // namespace quenza::platform
