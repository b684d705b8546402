/*
 * Stores the scanning flag and hotkey marks; an unchanged flag, or setMark returning false,
 * announces nothing.
 */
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
    if (m_cards.setMark(hotkeyId, on))
        announce(Field::Hotkeys);
}

} // namespace quenza
