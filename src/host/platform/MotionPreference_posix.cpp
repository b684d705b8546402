/*
 * Looks up the GTK animation switch in the user's settings.ini files and returns its inverse.
 * configHome() finds the folder, animationsEnabledIn() reads one file, and the first file that
 * sets the key decides. A missing folder, file or key falls through to false.
 */
#include "MotionPreference.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace quenza::platform {

namespace {

std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos)
        return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The value of gtk-enable-animations in one settings.ini, when the file sets it.
std::optional<bool> animationsEnabledIn(const std::filesystem::path &file)
{
    std::ifstream in(file);
    std::optional<bool> enabled;
    // A file that cannot be opened yields no lines, hence no value. When the key occurs twice, the
    // later line wins.
    for (std::string line; std::getline(in, line);) {
        const auto equals = line.find('=');
        if (equals == std::string::npos || trimmed(line.substr(0, equals)) != "gtk-enable-animations")
            continue;
        std::string value = trimmed(line.substr(equals + 1));
        std::transform(value.begin(), value.end(), value.begin(), [](unsigned char c) { return std::tolower(c); });
        // Anything but these three words counts as enabled: "False" turns animations off, while
        // "1" or an empty value leaves them on.
        enabled = !(value == "false" || value == "0" || value == "no");
    }
    return enabled;
}

std::filesystem::path configHome()
{
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return xdg;
    if (const char *home = std::getenv("HOME"); home && home[0] != '\0')
        return std::filesystem::path(home) / ".config";
    return {};
}

} // namespace

bool systemPrefersReducedMotion()
{
    const std::filesystem::path config = configHome();
    if (config.empty())
        return false;
    // An explicit true in the gtk-4.0 file ends the search, whatever gtk-3.0 says.
    for (const char *gtk : {"gtk-4.0", "gtk-3.0"}) {
        if (const std::optional<bool> enabled = animationsEnabledIn(config / gtk / "settings.ini"))
            return !*enabled;
    }
    return false;
}

} // namespace quenza::platform
