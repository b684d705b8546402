#pragma once

// Deliberately free of Qt: see PlatformFolders.h. Windows only: elsewhere paths have no
// drive letters, and the model locator's other roots apply.

#include <string>

namespace quenza::platform {

// The letters C to Z that name a drive in this session (local, removable, network or
// substituted), in alphabetical order. A and B, the floppy letters, are never listed.
std::string driveLetters();

} // namespace quenza::platform
