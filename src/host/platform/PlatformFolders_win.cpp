/*
 * Asks the shell for the folder and copies the path out before the shell's buffer is freed; a
 * failing HRESULT becomes a message and leaves the path empty.
 */
#include "PlatformFolders.h"

#include "WindowsErrorText.h"

#include <windows.h>
#include <knownfolders.h>
#include <shlobj.h>

namespace quenza::platform {

FolderLookup roamingAppDataFolder()
{
    PWSTR raw = nullptr;
    const HRESULT hr = SHGetKnownFolderPath(FOLDERID_RoamingAppData, KF_FLAG_DEFAULT, nullptr, &raw);
    FolderLookup result;
    if (SUCCEEDED(hr))
        result.path = std::filesystem::path(raw);
    else
        result.error = windowsErrorText(static_cast<unsigned long>(hr));
    CoTaskMemFree(raw); // also required after a failure; null is allowed
    return result;
}

} // namespace quenza::platform
