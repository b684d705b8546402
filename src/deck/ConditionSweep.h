#pragma once

#include "deck/Combo.h"
#include "deck/DeckHotkey.h"

#include <vector>

namespace quenza::deck {

// Every condition holds against these marks; a condition on an id that names
// nothing holds.
bool conditionsHold(const std::vector<HotkeyCondition> &conditions, const std::vector<DeckHotkey> &hotkeys,
                    const std::vector<Combo> &combos);

// The hotkeys a condition sweep switches off, by their place in `hotkeys`, pass by
// pass: each pass takes the
// enabled hotkeys whose conditions no longer hold once the passes before it have
// switched theirs off (switching one off may break another's condition). At most
// `maxPasses`; the marks themselves are left as they are.
std::vector<std::vector<size_t>> sweepPasses(const std::vector<DeckHotkey> &hotkeys, const std::vector<Combo> &combos,
                                             int maxPasses);

} // namespace quenza::deck
