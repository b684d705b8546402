/*
 * Builds the category row's tabs with their hotkey counts. sync counts all hotkeys in one pass,
 * then lists the tabs in display order and hands them to the base class's apply.
 */
#include "views/models/CategoryTabsModel.h"

#include "deck/DeckStore.h"
#include "views/DeckViewRules.h"

namespace quenza {

QHash<int, QByteArray> CategoryTabsModel::roleNames() const
{
    return {{IdRole, "tabId"}, {KindRole, "kind"}, {NameRole, "name"}, {ColorRole, "tabColor"}, {CountRole, "count"}};
}

QVariant CategoryTabsModel::roleValue(const CategoryTabRow &row, int role) const
{
    switch (role) {
    case IdRole: return row.id;
    case KindRole: return int(row.kind);
    case NameRole: return row.name;
    case ColorRole: return row.color;
    case CountRole: return row.count;
    default: return {};
    }
}

void CategoryTabsModel::sync(const DeckStore &store)
{
    QHash<QString, int> counts;
    int uncategorized = 0;
    for (const DeckHotkey &hotkey : store.hotkeys()) {
        // An empty category id counts as none, just like an unset one.
        if (hotkey.cat && !hotkey.cat->isEmpty())
            ++counts[*hotkey.cat];
        else
            ++uncategorized;
    }

    std::vector<CategoryTabRow> next;
    next.reserve(store.categories().size() + 2);
    // With five hotkeys, three in category "a" and two in none, the tabs read 5, 3 and 2. A
    // category without hotkeys keeps its tab, since a missing count reads as 0.
    next.push_back({deckviews::AllTab, TabKind::All, {}, {}, int(store.hotkeys().size())});
    for (const HotkeyCategory &category : store.categories())
        next.push_back({category.id, TabKind::Category, category.name, category.color.value_or(QString()),
                        counts.value(category.id)});
    if (uncategorized > 0)
        next.push_back({deckviews::UncategorizedTab, TabKind::Uncategorized, {}, {}, uncategorized});
    apply(std::move(next));
}

} // namespace quenza
