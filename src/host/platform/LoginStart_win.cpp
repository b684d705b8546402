#include "LoginStart.h"

#include "WindowsErrorText.h"

#include <windows.h>

#include <cwctype>
#include <vector>

namespace quenza::platform {

namespace {

constexpr const wchar_t *RunKey = L"Software\\Microsoft\\Windows\\CurrentVersion\\Run";
constexpr const wchar_t *ValueName = L"Quenza";

// The command line the Run key holds: the program's path in quotes, with backslashes.
std::wstring commandFor(std::filesystem::path program)
{
    return L"\"" + program.make_preferred().wstring() + L"\"";
}

bool sameIgnoringCase(const std::wstring &a, const std::wstring &b)
{
    return CompareStringOrdinal(a.data(), int(a.size()), b.data(), int(b.size()), TRUE) == CSTR_EQUAL;
}

} // namespace

bool startsAtLogin(const std::filesystem::path &program)
{
    DWORD bytes = 0;
    if (RegGetValueW(HKEY_CURRENT_USER, RunKey, ValueName, RRF_RT_REG_SZ, nullptr, nullptr, &bytes) != ERROR_SUCCESS)
        return false;
    std::vector<wchar_t> text(bytes / sizeof(wchar_t) + 1, L'\0');
    bytes = DWORD(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_CURRENT_USER, RunKey, ValueName, RRF_RT_REG_SZ, nullptr, text.data(), &bytes)
        != ERROR_SUCCESS)
        return false;
    // Paths on Windows are the same file in any case.
    return sameIgnoringCase(std::wstring(text.data()), commandFor(program));
}

std::string setStartsAtLogin(const std::filesystem::path &program, bool on)
{
    if (!on) {
        const LSTATUS removed = RegDeleteKeyValueW(HKEY_CURRENT_USER, RunKey, ValueName);
        return removed == ERROR_SUCCESS || removed == ERROR_FILE_NOT_FOUND ? std::string()
                                                                           : windowsErrorText(DWORD(removed));
    }
    HKEY key = nullptr;
    const LSTATUS opened = RegCreateKeyExW(HKEY_CURRENT_USER, RunKey, 0, nullptr, 0, KEY_SET_VALUE, nullptr, &key,
                                           nullptr);
    if (opened != ERROR_SUCCESS)
        return windowsErrorText(DWORD(opened));
    const std::wstring command = commandFor(program);
    const LSTATUS written = RegSetValueExW(key, ValueName, 0, REG_SZ, reinterpret_cast<const BYTE *>(command.c_str()),
                                           DWORD((command.size() + 1) * sizeof(wchar_t)));
    RegCloseKey(key);
    return written == ERROR_SUCCESS ? std::string() : windowsErrorText(DWORD(written));
}

} // namespace quenza::platform
