#pragma once

// Deliberately free of Qt: the Windows implementation is compiled on its own, with
// nothing but the Windows SDK, into a test program that runs under Wine on Linux
// (tests/host/platform/windows).

#include <filesystem>
#include <string>

namespace quenza::platform {

struct FolderLookup {
    std::filesystem::path path; // empty when the lookup failed
    std::string error;          // the system's message (UTF-8) when it failed
};

// The per-user roaming application-data folder: RoamingAppData on Windows,
// the XDG data home elsewhere.
FolderLookup roamingAppDataFolder();

} // namespace quenza::platform
