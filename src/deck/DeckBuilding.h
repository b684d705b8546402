#pragma once

#include "deck/DeckHotkey.h"
#include "deck/HotkeyCategory.h"

#include <QHash>

#include <functional>
#include <optional>
#include <vector>

// The steps that turn VTube Studio's hotkey list into the deck's cards and orders.
namespace quenza::deck {

// The key binding of a VTube Studio hotkey: "—" when it has none.
QString keyComboText(const Json &vtsHotkey);
// What a screen reader calls a hotkey: its name, or for one without a name the key text
// its card shows in its place; empty where that is the dash of no keys, which a reader
// would pass over in silence.
QString spokenHotkeyName(const QString &name, const QString &keyText);
// The category named by a leading 【…】 or […] of a hotkey name, trimmed.
std::optional<QString> categoryPrefix(const QString &name);
// One category per distinct name prefix, in order of first appearance.
std::vector<HotkeyCategory> prefixCategories(const Json &vtsHotkeys);
// One card per VTube Studio hotkey, in VTube Studio's order.
std::vector<DeckHotkey> buildDeckHotkeys(const Json &vtsHotkeys, const QHash<QString, HotkeyMeta> &meta,
                                         const QStringList &pinnedIds);
// The hotkey ids of a VTube Studio list, in its order.
QStringList hotkeyIds(const Json &vtsHotkeys);
// The stored ids still current (first occurrences, stored order), then the new ones.
QStringList mergeOrder(const std::optional<QStringList> &stored, const QStringList &current);
// The pins to store: a stored pin of a hotkey the deck does not list keeps its place;
// the places of the listed ones go to the deck's pins (those it lists) in their order,
// and the rest of the deck's pins follow.
QStringList mergePins(const QStringList &stored, const QStringList &deckPins,
                      const std::function<bool(const QString &)> &isListed);
// Takes moved out and puts it where target was; false (list unchanged) when either is missing.
bool moveOnto(QStringList &ids, const QString &moved, const QString &target);
// Where the element at place `index` stands once the element at `from` has been moved
// onto place `to` by moveOnto: moved down, the ones between move up a place; moved up,
// they move down a place. A reordering list draws its elements there while one is dragged.
int placeAfterMove(int index, int from, int to);
// The category tab to show with these hotkeys and categories: activeTab while
// they still list it ("all" always; "uncat" while a hotkey has no category; a
// category id while that category exists), else "all".
QString listedTab(const QString &activeTab, const std::vector<DeckHotkey> &hotkeys,
                  const std::vector<HotkeyCategory> &categories);

} // namespace quenza::deck
