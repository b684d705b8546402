#pragma once

// Deliberately free of Qt: see PlatformFolders.h.

#include <filesystem>
#include <string>

namespace quenza::platform {

// Whether signing in starts the program, as a normal start with no arguments: the value
// "Quenza" under the user's HKCU\Software\Microsoft\Windows\CurrentVersion\Run key on
// Windows; elsewhere the XDG autostart entry quenza.desktop in $XDG_CONFIG_HOME/autostart
// (~/.config/autostart when XDG_CONFIG_HOME is not an absolute path).

// True when the entry is there, enabled, and starts this program.
bool startsAtLogin(const std::filesystem::path &program);

// Writes the entry for the program, or removes it. Empty on success, else the system's
// message (UTF-8).
std::string setStartsAtLogin(const std::filesystem::path &program, bool on);

} // namespace quenza::platform
