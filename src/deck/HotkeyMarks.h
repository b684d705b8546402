#pragma once

#include "deck/DeckHotkey.h"
#include "deck/ExclusiveGroup.h"

#include <vector>

namespace quenza::deck {

// The on/off marks after a press left the hotkey `on`, the one rule for the deck's own
// triggers and for presses made in VTube Studio itself. A colour preset switched on
// switches every other colour preset off, as VTube Studio shows one at a time. With a
// group (only the deck's own triggers pass one: its rules do not act on outside presses),
// a hotkey that is not one-shot, switched on, switches the group's other members off.
// False when no hotkey has that id.
bool markPressed(std::vector<DeckHotkey> &hotkeys, const QString &hotkeyId, bool on, const ExclusiveGroup *group);

} // namespace quenza::deck
