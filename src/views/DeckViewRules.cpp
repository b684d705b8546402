/*
 * Derives the ordered hotkey lists of the deck views from the store. Both public lists go through
 * hotkeysOnTab(), which filters by the active tab and an optional search text and then sorts by
 * the store's order; they differ only in whether the store's query is passed. The returned
 * pointers lead into the store's own hotkey list, so use them before that list changes.
 */
#include "views/DeckViewRules.h"

#include "deck/DeckStore.h"

#include <algorithm>

namespace quenza::deckviews {

QString categoryKey(const DeckHotkey &hotkey)
{
    return hotkey.cat && !hotkey.cat->isEmpty() ? *hotkey.cat : UncategorizedTab;
}

QHash<QString, int> orderIndex(const QStringList &order)
{
    // The order a, b, a gives a the index 0 and b the index 1.
    QHash<QString, int> index;
    index.reserve(order.size());
    for (int i = 0; i < order.size(); ++i)
        if (!index.contains(order[i])) // a repeated id keeps its first place
            index.insert(order[i], i);
    return index;
}

namespace {

std::vector<const DeckHotkey *> hotkeysOnTab(const DeckStore &store, const QString &query)
{
    const QString &tab = store.activeTab();
    // A query of spaces alone counts as no search.
    const bool searching = !query.trimmed().isEmpty();
    const QString needle = query.toLower();

    // Each hotkey's place is looked up once, not at every comparison of the sort.
    const QHash<QString, int> index = orderIndex(store.hotkeyOrder());
    std::vector<std::pair<int, const DeckHotkey *>> placed;
    placed.reserve(store.hotkeys().size());
    for (const DeckHotkey &hotkey : store.hotkeys()) {
        if (tab != AllTab && categoryKey(hotkey) != tab)
            continue;
        if (searching && !hotkey.name.toLower().contains(needle) && !hotkey.key.toLower().contains(needle))
            continue;
        // Ids without a place share UnorderedIndex, and the stable sort leaves them in the store's
        // order among themselves.
        placed.emplace_back(index.value(hotkey.id, UnorderedIndex), &hotkey);
    }
    std::stable_sort(placed.begin(), placed.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    std::vector<const DeckHotkey *> out;
    out.reserve(placed.size());
    for (const auto &entry : placed)
        out.push_back(entry.second);
    return out;
}

} // namespace

std::vector<const DeckHotkey *> visibleHotkeys(const DeckStore &store)
{
    return hotkeysOnTab(store, store.searchQuery());
}

std::vector<const DeckHotkey *> quickPanelHotkeys(const DeckStore &store)
{
    return hotkeysOnTab(store, QString());
}

} // namespace quenza::deckviews
