#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <vector>

namespace quenza {

class DeckStore;
struct DeckHotkey;

// The derived values the deck views share, computed from DeckStore's state.
namespace deckviews {

inline const QString AllTab = QStringLiteral("all");
inline const QString UncategorizedTab = QStringLiteral("uncat");

// The hotkey's category key: its category, or "uncat" without one.
QString categoryKey(const DeckHotkey &hotkey);

// Each id's index in an order list, built once per change and used for every comparison.
QHash<QString, int> orderIndex(const QStringList &order);
// The index of an id missing from the order list: after all others.
constexpr int UnorderedIndex = 9999;

// The hotkeys the toggles section lists, in order: filtered by tab and search,
// sorted by the hotkey order (stable, ids without a place last).
std::vector<const DeckHotkey *> visibleHotkeys(const DeckStore &store);

// The quick panel's mini tiles, in order: filtered by tab only (the compact window has
// no search), sorted as the toggles section sorts.
std::vector<const DeckHotkey *> quickPanelHotkeys(const DeckStore &store);

} // namespace deckviews
} // namespace quenza
