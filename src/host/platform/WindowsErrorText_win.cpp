/*
 * Formats a system error code as UTF-8, falling back to text such as "Windows error 1234" when the
 * system has no message for it.
 */
#include "WindowsErrorText.h"

#include <windows.h>

namespace quenza::platform {

std::string windowsErrorText(unsigned long code)
{
    // With ALLOCATE_BUFFER the system allocates the text and stores its address here, hence the
    // cast; LocalFree() releases it and accepts null.
    wchar_t *buffer = nullptr;
    const DWORD length = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM
                                            | FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<LPWSTR>(&buffer), 0, nullptr);
    std::wstring text = length ? std::wstring(buffer, length) : std::wstring();
    LocalFree(buffer);
    while (!text.empty() && (text.back() == L'\r' || text.back() == L'\n' || text.back() == L' '))
        text.pop_back();
    if (text.empty())
        return "Windows error " + std::to_string(code);

    // The first call only measures. The length is passed explicitly, so no terminating zero is
    // counted or written.
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
    std::string utf8(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), utf8.data(), size, nullptr, nullptr);
    return utf8;
}

} // namespace quenza::platform
