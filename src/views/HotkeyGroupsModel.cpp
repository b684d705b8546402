/*
 * Splits the visible hotkeys into groups and gives each group a cards model of its own. sync()
 * collects the card rows by group, fills the cards models, publishes the group rows that point to
 * them, and last removes the models no group uses any more. A cards model is kept by group id from
 * one sync to the next, so a group that stays keeps the same object.
 */
#include "views/HotkeyGroupsModel.h"

#include "deck/DeckStore.h"
#include "views/DeckViewRules.h"

namespace quenza {

QHash<int, QByteArray> HotkeyGroupsModel::roleNames() const
{
    return {
        {IdRole, "groupId"},
        {NameRole, "name"},
        {ShowHeaderRole, "showHeader"},
        {UncategorizedRole, "uncategorized"},
        {CardsRole, "cards"},
    };
}

QVariant HotkeyGroupsModel::roleValue(const HotkeyGroupRow &row, int role) const
{
    switch (role) {
    case IdRole: return row.id;
    case NameRole: return row.name;
    case ShowHeaderRole: return row.showHeader;
    case UncategorizedRole: return row.uncategorized;
    case CardsRole: return QVariant::fromValue<QObject *>(row.cards.data());
    default: return {};
    }
}

HotkeyCardsModel *HotkeyGroupsModel::cardsFor(const QString &groupId)
{
    // A reference into the hash, so the assignment below also stores the new model. This model is
    // its parent and deletes it at the latest with itself.
    HotkeyCardsModel *&cards = m_cards[groupId];
    if (!cards)
        cards = new HotkeyCardsModel(this);
    return cards;
}

void HotkeyGroupsModel::sync(const DeckStore &store, qint64 nowMs)
{
    const std::vector<const DeckHotkey *> visible = deckviews::visibleHotkeys(store);
    m_cardCount = int(visible.size());
    const bool allView = store.activeTab() == deckviews::AllTab;

    // Groups in the order in which their keys first occur in the ordered list.
    QStringList groupIds;
    QHash<QString, std::vector<HotkeyCardRow>> groupRows;
    for (const DeckHotkey *hotkey : visible) {
        // In the "All" view, hotkeys with the keys b, a, b give group b with two cards, then group
        // a with one.
        const QString groupId = allView ? deckviews::categoryKey(*hotkey) : SingleGroupId;
        auto it = groupRows.find(groupId);
        if (it == groupRows.end()) {
            groupIds.append(groupId);
            it = groupRows.insert(groupId, {});
        }
        it->push_back(HotkeyCardRow::from(store, *hotkey, nowMs));
    }

    QHash<QString, QString> categoryNames;
    for (const HotkeyCategory &category : store.categories())
        categoryNames.insert(category.id, category.name);

    std::vector<HotkeyGroupRow> next;
    next.reserve(size_t(groupIds.size()));
    for (const QString &groupId : groupIds) {
        HotkeyCardsModel *cards = cardsFor(groupId);
        // Each id occurs once in groupIds, so its rows can be moved out.
        cards->apply(std::move(groupRows[groupId]));
        HotkeyGroupRow row;
        row.id = groupId;
        row.showHeader = allView;
        // A key with no category behind it is shown as "Uncategorized" too.
        row.uncategorized = !categoryNames.contains(groupId);
        row.name = row.uncategorized ? QString() : categoryNames.value(groupId);
        row.cards = cards;
        next.push_back(std::move(row));
    }
    apply(std::move(next));

    // Models of groups that left go once their rows are gone.
    for (auto it = m_cards.begin(); it != m_cards.end();) {
        if (groupIds.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion waits for the event loop, so code still holding the model in this call keeps a
        // valid object.
        it.value()->deleteLater();
        it = m_cards.erase(it);
    }
}

} // namespace quenza
