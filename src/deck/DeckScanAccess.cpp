#include "DeckScanAccess.h"

#include "deck/DeckStore.h"

namespace quenza {

nlohmann::ordered_json DeckScanAccess::scanConfig() const
{
    return m_store.scanConfig();
}

std::vector<ScanHotkey> DeckScanAccess::hotkeysInVtsOrder() const
{
    // The deck keeps its cards in VTube Studio's order; the user's order is hotkeyOrder.
    std::vector<ScanHotkey> list;
    list.reserve(m_store.hotkeys().size());
    for (const DeckHotkey &hotkey : m_store.hotkeys()) {
        // The scan runs the model's hotkeys; items come and go with the scene.
        if (!hotkey.item)
            list.push_back({hotkey.id, hotkey.type, hotkey.cat});
    }
    return list;
}

bool DeckScanAccess::scanning() const
{
    return m_store.scanning();
}

void DeckScanAccess::setScanningState(bool scanning)
{
    m_store.setScanningState(scanning);
}

void DeckScanAccess::setHotkeyMark(const QString &hotkeyId, bool on)
{
    m_store.setHotkeyMark(hotkeyId, on);
}

} // namespace quenza
