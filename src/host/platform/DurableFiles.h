#pragma once

// Deliberately free of Qt: see PlatformFolders.h.

#include <filesystem>
#include <string>
#include <string_view>

namespace quenza::platform {

// Creates or truncates the file, readable and writable by its owner only where the
// platform has such permissions, writes all bytes and flushes them to stable storage
// (fsync / FlushFileBuffers) before it returns. Empty on success, else the system's message.
std::string writeFileDurably(const std::filesystem::path &file, std::string_view bytes);

// Moves `from` over `to` in one atomic step, replacing an existing `to`, and makes
// the move itself durable. Empty on success, else the system's message.
std::string replaceFileAtomically(const std::filesystem::path &from, const std::filesystem::path &to);

} // namespace quenza::platform
