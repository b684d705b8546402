#pragma once

// Deliberately free of Qt: see PlatformFolders.h.

#include <cstddef>
#include <filesystem>
#include <string>

namespace quenza::platform {

struct RegularFileRead {
    enum class Outcome {
        Read,
        CannotOpen, // missing, not allowed, or a folder
        NotRegular, // a pipe, a device, a socket: never read
        TooLarge,   // more than the bytes asked for
        ReadFailed,
    };
    Outcome outcome = Outcome::CannotOpen;
    std::string bytes; // the whole file when read
};

// The bytes of a regular file of at most maxBytes. Nothing else is read, and nothing
// waits on what it opened: the open does not block (on a pipe without a writer it
// would), the handle's type is checked before any read, and no more than maxBytes + 1
// bytes are read, so a file that grows meanwhile cannot take more.
RegularFileRead readRegularFile(const std::filesystem::path &file, std::size_t maxBytes);

} // namespace quenza::platform
