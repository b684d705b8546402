#pragma once

// Deliberately free of Qt: see PlatformFolders.h.

namespace quenza::platform {

// Whether the desktop asks programs to keep animation to a minimum: client-area
// animations switched off on Windows; elsewhere GTK's "gtk-enable-animations=false" in
// the user's gtk-3.0 or gtk-4.0 settings.ini (which GNOME keeps in step with its own
// switch). False when nothing says so or the setting cannot be read.
bool systemPrefersReducedMotion();

} // namespace quenza::platform
