#include "ModelSearchRoots.h"

namespace quenza {

// Without drive letters only the home folders apply, followed by the places
// Steam for Linux installs to (native, and the Flatpak package).
ModelSearchRoots ModelSearchRoots::system()
{
    ModelSearchRoots roots;
    roots.home = qEnvironmentVariable("USERPROFILE");
    if (roots.home.isEmpty())
        roots.home = qEnvironmentVariable("HOME");
    if (!roots.home.isEmpty()) {
        roots.extraSteamRoots = {
            roots.home + QStringLiteral("/.steam/steam"),
            roots.home + QStringLiteral("/.local/share/Steam"),
            roots.home + QStringLiteral("/.var/app/com.valvesoftware.Steam/.local/share/Steam"),
        };
    }
    return roots;
}

} // namespace quenza
