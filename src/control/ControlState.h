#pragma once

#include "deck/Json.h"

namespace quenza {

class DeckStore;
struct Combo;
struct DeckHotkey;
struct InstanceEntry;
struct Schedule;

// The deck as the control API shows it: what the window shows, never a token.
namespace controlstate {

Json ofDeck(const DeckStore &deck, qint64 nowEpochMs);
Json ofHotkey(const DeckStore &deck, const DeckHotkey &hotkey, qint64 nowEpochMs);
Json ofCombo(const Combo &combo);
Json ofCycle(const DeckStore &deck, const Schedule &cycle);
Json ofLoop(const DeckStore &deck);
Json ofConnection(const InstanceEntry &entry);
Json ofModel(const DeckStore &deck);

} // namespace controlstate

} // namespace quenza
