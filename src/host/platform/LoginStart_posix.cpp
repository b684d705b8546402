#include "LoginStart.h"

#include "DurableFiles.h"

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <system_error>

namespace quenza::platform {

namespace {

std::filesystem::path entryPath()
{
    if (const char *xdg = std::getenv("XDG_CONFIG_HOME"); xdg && xdg[0] == '/')
        return std::filesystem::path(xdg) / "autostart" / "quenza.desktop";
    const char *home = std::getenv("HOME");
    if (!home || home[0] == '\0')
        return {};
    return std::filesystem::path(home) / ".config" / "autostart" / "quenza.desktop";
}

// The Exec line for the program: its path as one quoted argument. Inside the quotes '"',
// '`', '$' and '\' take a backslash, and the entry's own escaping then doubles every
// backslash. Empty when the path holds a control character, which an entry cannot carry,
// or a '%': written "%%" as the format asks, GLib still looks for the program under
// the unexpanded name and ignores the entry.
std::string execLine(const std::filesystem::path &program)
{
    std::string line = "Exec=\"";
    for (const char c : program.string()) {
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f || c == '%')
            return {};
        if (c == '"' || c == '`' || c == '$' || c == '\\')
            line += "\\\\";
        line += c == '\\' ? std::string("\\\\") : std::string(1, c);
    }
    return line + '"';
}

} // namespace

bool startsAtLogin(const std::filesystem::path &program)
{
    const std::filesystem::path path = entryPath();
    const std::string exec = execLine(program);
    if (path.empty() || exec.empty())
        return false;
    std::ifstream entry(path);
    bool startsProgram = false;
    // A desktop that lets the user switch the entry off writes one of these into it.
    bool disabled = false;
    for (std::string line; std::getline(entry, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        startsProgram = startsProgram || line == exec;
        disabled = disabled || line == "Hidden=true" || line == "X-GNOME-Autostart-enabled=false";
    }
    return startsProgram && !disabled;
}

std::string setStartsAtLogin(const std::filesystem::path &program, bool on)
{
    const std::filesystem::path path = entryPath();
    if (path.empty())
        return "Neither XDG_CONFIG_HOME nor HOME names the user's configuration folder";
    std::error_code error;
    if (!on) {
        std::filesystem::remove(path, error);
        return error ? error.message() : std::string();
    }
    const std::string exec = execLine(program);
    if (exec.empty())
        return "The program's path cannot be written into an autostart entry";
    std::filesystem::create_directories(path.parent_path(), error);
    if (error)
        return error.message();
    std::ostringstream entry;
    entry << "[Desktop Entry]\n"
          << "Type=Application\n"
          << "Name=Quenza\n"
          << exec << '\n'
          << "Terminal=false\n"
          << "X-GNOME-Autostart-enabled=true\n";
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    if (std::string written = writeFileDurably(temporary, entry.str()); !written.empty())
        return written;
    return replaceFileAtomically(temporary, path);
}

} // namespace quenza::platform
