#include "RegularFileRead.h"

#include <windows.h>

#include <algorithm>

namespace quenza::platform {

namespace {

RegularFileRead readOpenFile(HANDLE handle, std::size_t maxBytes)
{
    RegularFileRead read;
    // Pipes, consoles and other devices are not files on a disk; a volume opened as a
    // device is, but has no standard information. Neither is read.
    FILE_STANDARD_INFO standard = {};
    if (GetFileType(handle) != FILE_TYPE_DISK
        || !GetFileInformationByHandleEx(handle, FileStandardInfo, &standard, sizeof standard) || standard.Directory) {
        read.outcome = RegularFileRead::Outcome::NotRegular;
        return read;
    }
    if (standard.EndOfFile.QuadPart < 0 || static_cast<unsigned long long>(standard.EndOfFile.QuadPart) > maxBytes) {
        read.outcome = RegularFileRead::Outcome::TooLarge;
        return read;
    }
    // One byte more than allowed tells a file that grew past the limit from one that fits.
    const std::size_t limit = maxBytes + 1;
    std::string bytes(std::min(static_cast<std::size_t>(standard.EndOfFile.QuadPart) + 1, limit), '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == bytes.size()) {
            if (bytes.size() == limit)
                break;
            bytes.resize(std::min(bytes.size() * 2, limit));
        }
        const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(bytes.size() - used, 1u << 30));
        DWORD got = 0;
        if (!ReadFile(handle, bytes.data() + used, chunk, &got, nullptr)) {
            read.outcome = RegularFileRead::Outcome::ReadFailed;
            return read;
        }
        if (got == 0)
            break;
        used += got;
    }
    if (used > maxBytes) {
        read.outcome = RegularFileRead::Outcome::TooLarge;
        return read;
    }
    bytes.resize(used);
    read.outcome = RegularFileRead::Outcome::Read;
    read.bytes = std::move(bytes);
    return read;
}

} // namespace

RegularFileRead readRegularFile(const std::filesystem::path &file, std::size_t maxBytes)
{
    // Opening does not wait: a busy pipe fails at once, and a folder is refused without
    // FILE_FLAG_BACKUP_SEMANTICS. Others may keep writing, renaming or deleting the file.
    const HANDLE handle = CreateFileW(file.c_str(), GENERIC_READ,
                                      FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
        return {};
    RegularFileRead read = readOpenFile(handle, maxBytes);
    CloseHandle(handle);
    return read;
}

} // namespace quenza::platform
