#include "LayerCheck.h"
#include "WindowsLayerCases.h"

#include "host/platform/LoginStart.h"

#include <windows.h>

#include <vector>

namespace quenza::layercheck {

namespace {

constexpr const wchar_t *RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";

// The Run value as the system holds it; empty when there is none.
std::wstring runValue()
{
    wchar_t text[1024] = {};
    DWORD bytes = sizeof text;
    if (RegGetValueW(HKEY_CURRENT_USER, RunKey, L"Quenza", RRF_RT_REG_SZ, nullptr, text, &bytes) != ERROR_SUCCESS)
        return {};
    return text;
}

// Signing in starts the program through the user's Run key: on writes the quoted path with
// backslashes, off removes it, and only this program's entry reads as on.
void runKey()
{
    struct Row {
        std::string name;
        std::filesystem::path program;
        bool on;
        std::wstring value;           // what the Run key holds afterwards
        std::filesystem::path readAs; // the program asked about afterwards
        bool reads;
    };
    const std::filesystem::path program = L"C:\\Program Files\\Quenza\\quenza.exe";
    const std::filesystem::path other = L"C:\\Quenza (old)\\quenza.exe";
    const std::vector<Row> rows = {
        {"on", program, true, L"\"C:\\Program Files\\Quenza\\quenza.exe\"", program, true},
        {"asked about in another case", program, true, L"\"C:\\Program Files\\Quenza\\quenza.exe\"",
         L"c:\\program files\\quenza\\QUENZA.EXE", true},
        {"another copy's entry", other, true, L"\"C:\\Quenza (old)\\quenza.exe\"", program, false},
        {"forward slashes as Qt writes them", L"C:/Users/Åsa/Quenza 測試/quenza.exe", true,
         L"\"C:\\Users\\Åsa\\Quenza 測試\\quenza.exe\"", L"C:\\Users\\Åsa\\Quenza 測試\\quenza.exe", true},
        {"off", program, false, L"", program, false},
        {"off when already off", program, false, L"", program, false},
    };
    runTable("startsAtLogin", rows, [](const Row &row) {
        const std::string error = platform::setStartsAtLogin(row.program, row.on);
        expect(error.empty(), "failed: " + error);
        expect(runValue() == row.value, "the Run key holds " + utf8(runValue()));
        expect(platform::startsAtLogin(row.readAs) == row.reads, "read as the wrong state");
    });
}

} // namespace

void runLoginStartCases()
{
    runKey();
}

} // namespace quenza::layercheck
