#include "DurableFiles.h"

#include "WindowsErrorText.h"

#include <windows.h>

#include <algorithm>

namespace quenza::platform {

std::string writeFileDurably(const std::filesystem::path &file, std::string_view bytes)
{
    // The new file inherits the folder's access list; the data folders are the user's own.
    HANDLE handle = CreateFileW(file.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return windowsErrorText(GetLastError());

    std::string error;
    size_t offset = 0;
    while (offset < bytes.size() && error.empty()) {
        const DWORD chunk = static_cast<DWORD>(std::min<size_t>(bytes.size() - offset, 1u << 30));
        DWORD written = 0;
        if (!WriteFile(handle, bytes.data() + offset, chunk, &written, nullptr))
            error = windowsErrorText(GetLastError());
        offset += written;
    }
    if (error.empty() && !FlushFileBuffers(handle))
        error = windowsErrorText(GetLastError());
    if (!CloseHandle(handle) && error.empty())
        error = windowsErrorText(GetLastError());
    return error;
}

std::string replaceFileAtomically(const std::filesystem::path &from, const std::filesystem::path &to)
{
    // Write-through: the call returns only when the move is on disk.
    if (!MoveFileExW(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
        return windowsErrorText(GetLastError());
    return {};
}

} // namespace quenza::platform
