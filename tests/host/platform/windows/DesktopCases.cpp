#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include "host/platform/MotionPreference.h"
#include "host/platform/WindowConcealment.h"
#include "host/platform/WindowConcealmentCalls.h"

#include <windows.h>
#include <dwmapi.h>
#include <shobjidl.h>

#include <cstdint>

namespace quenza::layercheck {

namespace {

// The layout switch skips its animation when the system asks for less motion.
void reducedMotion()
{
    struct Row {
        std::string name;
        BOOL animations;
        bool reduced;
    };
    const std::vector<Row> rows = {
        {"client-area animations on", TRUE, false},
        {"client-area animations off", FALSE, true},
    };
    BOOL before = TRUE;
    SystemParametersInfoW(SPI_GETCLIENTAREAANIMATION, 0, &before, 0);
    runTable("reducedMotion", rows, [](const Row &row) {
        // Not written to the user's profile (no SPIF_UPDATEINIFILE), and put back below.
        expect(SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(INT_PTR(row.animations)), 0)
                   != 0,
               "could not change the setting");
        expect(platform::systemPrefersReducedMotion() == row.reduced, "wrong preference read");
    });
    SystemParametersInfoW(SPI_SETCLIENTAREAANIMATION, 0, reinterpret_cast<PVOID>(INT_PTR(before)), 0);
}

// What the desktop was asked, as the fake entry points saw it.
struct Recorded {
    HWND window = nullptr;
    DWORD attribute = 0;
    DWORD size = 0;
    BOOL value = -1;
    HRESULT answer = S_OK;
    int attributeCalls = 0;
};
Recorded recorded;

HRESULT WINAPI recordingSetWindowAttribute(HWND window, DWORD attribute, LPCVOID value, DWORD size)
{
    ++recorded.attributeCalls;
    recorded.window = window;
    recorded.attribute = attribute;
    recorded.size = size;
    if (value && size == sizeof(BOOL))
        recorded.value = *static_cast<const BOOL *>(value);
    return recorded.answer;
}

// A taskbar list that notes its calls and their order, and can be told to fail.
class RecordingTaskbarList : public ITaskbarList {
public:
    std::string calls;
    HWND tabWindow = nullptr;
    HRESULT initAnswer = S_OK;
    HRESULT tabAnswer = S_OK;
    LONG references = 1;

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID id, void **object) override
    {
        if (id == IID_IUnknown || id == IID_ITaskbarList) {
            *object = this;
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    ULONG STDMETHODCALLTYPE AddRef() override { return ULONG(++references); }
    ULONG STDMETHODCALLTYPE Release() override
    {
        calls += "release;";
        return ULONG(--references);
    }
    HRESULT STDMETHODCALLTYPE HrInit() override
    {
        calls += "init;";
        return initAnswer;
    }
    HRESULT STDMETHODCALLTYPE AddTab(HWND window) override { return tab("add;", window); }
    HRESULT STDMETHODCALLTYPE DeleteTab(HWND window) override { return tab("delete;", window); }
    HRESULT STDMETHODCALLTYPE ActivateTab(HWND window) override { return tab("activate;", window); }
    HRESULT STDMETHODCALLTYPE SetActiveAlt(HWND window) override { return tab("active-alt;", window); }

private:
    HRESULT tab(const char *call, HWND window)
    {
        calls += call;
        tabWindow = window;
        return tabAnswer;
    }
};

struct Creation {
    bool called = false;
    bool rightClass = false;
    bool rightInterface = false;
    DWORD context = 0;
    HRESULT answer = S_OK;
    RecordingTaskbarList *list = nullptr;
};
Creation creation;

HRESULT WINAPI recordingCreateInstance(REFCLSID type, LPUNKNOWN, DWORD context, REFIID interfaceId, LPVOID *object)
{
    creation.called = true;
    creation.rightClass = IsEqualCLSID(type, CLSID_TaskbarList);
    creation.rightInterface = IsEqualIID(interfaceId, IID_ITaskbarList);
    creation.context = context;
    *object = SUCCEEDED(creation.answer) ? static_cast<ITaskbarList *>(creation.list) : nullptr;
    return creation.answer;
}

// Any value will do for the fakes: they never touch the window.
const HWND someWindow = reinterpret_cast<HWND>(std::uintptr_t(0x5a0c));

// Hiding to the tray cloaks the window, so it keeps its place and size; the cloak is
// DWMWA_CLOAK with a BOOL. Wine answers S_OK without cloaking anything, so the
// arguments are checked here, on the recorded call.
void cloakArguments()
{
    struct Row {
        std::string name;
        bool cloak;
        HRESULT answer;
        BOOL value;
        bool result;
    };
    const std::vector<Row> rows = {
        {"cloak", true, S_OK, TRUE, true},
        {"uncloak", false, S_OK, FALSE, true},
        {"refused by the desktop", true, E_HANDLE, TRUE, false},
    };
    platform::WindowConcealmentCalls &calls = platform::windowConcealmentCalls();
    const platform::WindowConcealmentCalls system = calls;
    calls.setWindowAttribute = &recordingSetWindowAttribute;
    runTable("windowCloak", rows, [](const Row &row) {
        recorded = Recorded{};
        recorded.answer = row.answer;
        const bool result = platform::setWindowCloaked(std::uintptr_t(someWindow), row.cloak);
        expect(recorded.attributeCalls == 1, "the attribute was not set once");
        expect(recorded.window == someWindow, "another window");
        expect(recorded.attribute == DWMWA_CLOAK, "attribute " + std::to_string(recorded.attribute));
        expect(recorded.size == sizeof(BOOL), "size " + std::to_string(recorded.size));
        expect(recorded.value == row.value, "value " + std::to_string(recorded.value));
        expect(result == row.result, "wrong result");
    });
    calls = system;
}

// The compact window and the hidden full window leave the taskbar: one tab of the
// shell's taskbar list, after HrInit, and the list is released on every path.
void taskbarArguments()
{
    struct Row {
        std::string name;
        bool shown;
        HRESULT createAnswer;
        HRESULT initAnswer;
        HRESULT tabAnswer;
        std::string calls;
        bool result;
    };
    const std::vector<Row> rows = {
        {"take out", false, S_OK, S_OK, S_OK, "init;delete;release;", true},
        {"put back", true, S_OK, S_OK, S_OK, "init;add;release;", true},
        {"no taskbar list", false, REGDB_E_CLASSNOTREG, S_OK, S_OK, "", false},
        {"the list does not start", true, S_OK, E_FAIL, S_OK, "init;release;", false},
        {"the tab call fails", false, S_OK, S_OK, E_FAIL, "init;delete;release;", false},
    };
    platform::WindowConcealmentCalls &calls = platform::windowConcealmentCalls();
    const platform::WindowConcealmentCalls system = calls;
    calls.createInstance = &recordingCreateInstance;
    runTable("taskbarTab", rows, [](const Row &row) {
        RecordingTaskbarList list;
        list.initAnswer = row.initAnswer;
        list.tabAnswer = row.tabAnswer;
        creation = Creation{};
        creation.answer = row.createAnswer;
        creation.list = &list;
        const bool result = platform::setWindowShownInTaskbar(std::uintptr_t(someWindow), row.shown);
        expect(creation.called && creation.rightClass && creation.rightInterface,
               "not the shell's taskbar list asked for");
        expect(creation.context == CLSCTX_INPROC_SERVER, "context " + std::to_string(creation.context));
        expect(list.calls == row.calls, "calls " + list.calls);
        if (row.calls.find("add;") != std::string::npos || row.calls.find("delete;") != std::string::npos)
            expect(list.tabWindow == someWindow, "another window");
        expect(list.references == (SUCCEEDED(row.createAnswer) ? 0 : 1),
               "references left: " + std::to_string(list.references));
        expect(result == row.result, "wrong result");
    });
    calls = system;
}

// The system's own entry points with a real window, as the Host calls them. A window
// needs a display under Wine; without one a message-only window stands in (the calls
// then only show that they are wired up: Wine's DWM and taskbar list accept anything).
void systemCalls()
{
    struct Row {
        std::string name;
    };
    HWND window = CreateWindowExW(0, L"STATIC", L"Quenza", WS_OVERLAPPEDWINDOW, 0, 0, 200, 120, nullptr, nullptr,
                                  nullptr, nullptr);
    if (!window)
        window = CreateWindowExW(0, L"STATIC", L"Quenza", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    runTable("systemConcealment", std::vector<Row>{{"hide to the tray and show again"}}, [&](const Row &) {
        expect(window != nullptr, "no window could be made");
        const auto handle = std::uintptr_t(window);
        expect(platform::setWindowShownInTaskbar(handle, false), "taking the tab out failed");
        expect(platform::setWindowCloaked(handle, true), "cloaking failed");
        expect(platform::setWindowCloaked(handle, false), "uncloaking failed");
        expect(platform::setWindowShownInTaskbar(handle, true), "putting the tab back failed");
    });
    if (window)
        DestroyWindow(window);
}

} // namespace

void runDesktopCases()
{
    reducedMotion();
    cloakArguments();
    taskbarArguments();
    systemCalls();
}

} // namespace quenza::layercheck
