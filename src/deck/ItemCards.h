#pragma once

#include "deck/DeckHotkey.h"
#include "deck/HotkeyCategory.h"
#include "vts/VtsReplies.h"

#include <vector>

// The cards and category tabs of the Live2D items loaded into VTube Studio's scene.
namespace quenza::deck {

// A card id for each hotkey of each item instance: two instances of one item file
// list the same hotkey IDs, and VTube Studio needs both to trigger one.
QString itemCardId(const QString &instanceId, const QString &hotkeyId);
// One category per item instance, in scene order, named after the item's file
// without its extension; instances of one file are numbered ("witch_hat (1)",
// "witch_hat (2)") so their tabs can be told apart.
std::vector<HotkeyCategory> itemCategories(const std::vector<SceneItem> &items);
// One card per hotkey of each item, in scene order, in its item's category, with an
// automatic icon chosen from its name.
std::vector<DeckHotkey> itemCards(int port, const std::vector<SceneItem> &items);

} // namespace quenza::deck
