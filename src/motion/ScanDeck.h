#pragma once

#include "motion/ScanHotkey.h"

#include <nlohmann/json.hpp>

#include <vector>

namespace quenza {

// The part of the deck state the scan reads and changes. DeckStore provides it.
class ScanDeck {
public:
    virtual ~ScanDeck() = default;

    // The stored scan settings record, as it is.
    virtual nlohmann::ordered_json scanConfig() const = 0;
    // The current model's hotkeys in the order VTube Studio lists them.
    virtual std::vector<ScanHotkey> hotkeysInVtsOrder() const = 0;
    virtual bool scanning() const = 0;
    virtual void setScanningState(bool scanning) = 0;
    // Sets a hotkey's on/off mark in memory only; the profile is not saved.
    virtual void setHotkeyMark(const QString &hotkeyId, bool on) = 0;
};

} // namespace quenza
