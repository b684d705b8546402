#pragma once

#include <QString>

#include <optional>

namespace quenza {

// What the scan needs to know of one deck hotkey.
struct ScanHotkey {
    QString id;
    QString type;                    // VTube Studio's hotkey type
    std::optional<QString> category; // category id; none when uncategorised
};

} // namespace quenza
