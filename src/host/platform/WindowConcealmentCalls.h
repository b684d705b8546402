#pragma once

// Windows only, free of Qt: the two system entry points behind WindowConcealment.h, held
// in a table so that a test can see the arguments where the desktop shows no effect of
// its own (a hidden window, or Wine, whose window manager ignores the cloak).

#include <windows.h>

namespace quenza::platform {

struct WindowConcealmentCalls {
    HRESULT(WINAPI *setWindowAttribute)(HWND window, DWORD attribute, LPCVOID value, DWORD size);
    HRESULT(WINAPI *createInstance)(REFCLSID type, LPUNKNOWN outer, DWORD context, REFIID interfaceId, LPVOID *object);
};

// DwmSetWindowAttribute and CoCreateInstance unless a test has put its own in.
WindowConcealmentCalls &windowConcealmentCalls();

} // namespace quenza::platform
