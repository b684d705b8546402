/*
 * Cloaks windows through DWM and edits the taskbar list through COM, with both system calls going
 * through the replaceable table. Failed HRESULTs come back as false.
 */
#include "WindowConcealment.h"

#include "WindowConcealmentCalls.h"

#include <dwmapi.h>
#include <shobjidl.h>

namespace quenza::platform {

WindowConcealmentCalls &windowConcealmentCalls()
{
    static WindowConcealmentCalls calls{&DwmSetWindowAttribute, &CoCreateInstance};
    return calls;
}

bool setWindowCloaked(std::uintptr_t nativeWindow, bool cloaked)
{
    // The attribute is a four-byte BOOL, so a C++ bool would have the wrong size.
    const BOOL value = cloaked ? TRUE : FALSE;
    const HRESULT hr = windowConcealmentCalls().setWindowAttribute(reinterpret_cast<HWND>(nativeWindow), DWMWA_CLOAK,
                                                                   &value, sizeof(value));
    return SUCCEEDED(hr);
}

bool setWindowShownInTaskbar(std::uintptr_t nativeWindow, bool shown)
{
    // The GUI thread has COM initialised by the toolkit; the taskbar list is a plain in-process object.
    ITaskbarList *taskbar = nullptr;
    if (FAILED(windowConcealmentCalls().createInstance(CLSID_TaskbarList, nullptr, CLSCTX_INPROC_SERVER,
                                                       IID_ITaskbarList, reinterpret_cast<void **>(&taskbar))))
        return false;
    // HrInit() must succeed before the list accepts other calls.
    HRESULT hr = taskbar->HrInit();
    if (SUCCEEDED(hr)) {
        const HWND window = reinterpret_cast<HWND>(nativeWindow);
        hr = shown ? taskbar->AddTab(window) : taskbar->DeleteTab(window);
    }
    // Reached on success and failure alike once the object exists, so the reference is not leaked.
    taskbar->Release();
    return SUCCEEDED(hr);
}

} // namespace quenza::platform
