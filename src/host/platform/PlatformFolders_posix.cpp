#include "PlatformFolders.h"

#include <cstdlib>

namespace quenza::platform {

// The XDG data home: $XDG_DATA_HOME when it is an absolute path, else ~/.local/share.
FolderLookup roamingAppDataFolder()
{
    FolderLookup result;
    if (const char *xdg = std::getenv("XDG_DATA_HOME"); xdg && xdg[0] == '/') {
        result.path = xdg;
    } else if (const char *home = std::getenv("HOME"); home && home[0] != '\0') {
        result.path = std::filesystem::path(home) / ".local" / "share";
    } else {
        result.error = "Neither XDG_DATA_HOME nor HOME names the user's data folder";
    }
    return result;
}

} // namespace quenza::platform
