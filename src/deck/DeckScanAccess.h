#pragma once

#include "motion/ScanDeck.h"

namespace quenza {

class DeckStore;

// The scan runner's view of DeckStore: the stored scan settings, the hotkeys in
// VTube Studio's order, `scanning` and the in-memory on/off marks.
class DeckScanAccess final : public ScanDeck {
public:
    explicit DeckScanAccess(DeckStore &store) : m_store(store) {}

    nlohmann::ordered_json scanConfig() const override;
    std::vector<ScanHotkey> hotkeysInVtsOrder() const override;
    bool scanning() const override;
    void setScanningState(bool scanning) override;
    void setHotkeyMark(const QString &hotkeyId, bool on) override;

private:
    DeckStore &m_store;
};

} // namespace quenza
