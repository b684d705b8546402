#include "DeckStore.h"

namespace quenza {

void DeckStore::setScanningState(bool scanning)
{
    if (m_scanning == scanning)
        return;
    m_scanning = scanning;
    announce(Field::Scanning);
}

void DeckStore::setHotkeyMark(const QString &hotkeyId, bool on)
{
    for (DeckHotkey &hotkey : m_hotkeys) {
        if (hotkey.id != hotkeyId)
            continue;
        if (hotkey.enabled != on) {
            hotkey.enabled = on;
            announce(Field::Hotkeys);
        }
        return;
    }
}

} // namespace quenza
