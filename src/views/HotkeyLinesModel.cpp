/*
 * Lays the toggles section out as one flat list of dividers, headers and lines of cards. It works
 * in two stages: sync() reads the store into m_groups, and layOut() cuts those groups into lines
 * of m_columns cards. setColumns() repeats only the second stage, so a new width needs no store
 * access. Each line has a cards model found by the line's id, which is reused as long as that line
 * exists.
 */
#include "views/HotkeyLinesModel.h"

#include "deck/DeckStore.h"
#include "views/DeckViewRules.h"

#include <QSet>

#include <algorithm>

namespace quenza {

QHash<int, QByteArray> HotkeyLinesModel::roleNames() const
{
    return {
        {IdRole, "lineId"},
        {KindRole, "kind"},
        {GroupIdRole, "groupId"},
        {NameRole, "name"},
        {UncategorizedRole, "uncategorized"},
        {LastInGroupRole, "lastInGroup"},
        {FirstPlaceRole, "firstPlace"},
        {CardsRole, "cards"},
    };
}

QVariant HotkeyLinesModel::roleValue(const HotkeyLineRow &row, int role) const
{
    switch (role) {
    case IdRole: return row.id;
    case KindRole: return row.kind;
    case GroupIdRole: return row.groupId;
    case NameRole: return row.name;
    case UncategorizedRole: return row.uncategorized;
    case LastInGroupRole: return row.lastInGroup;
    case FirstPlaceRole: return row.firstPlace;
    case CardsRole: return QVariant::fromValue<QObject *>(row.cards.data());
    default: return {};
    }
}

void HotkeyLinesModel::setColumns(int columns)
{
    // At least one column is needed, because layOut() steps by this number and would never end
    // with 0.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    layOut();
    emit columnsChanged();
}

void HotkeyLinesModel::sync(const DeckStore &store, qint64 nowMs)
{
    const std::vector<const DeckHotkey *> visible = deckviews::visibleHotkeys(store);
    m_cardCount = int(visible.size());
    // Kept in a member because layOut() also runs from setColumns(), where no store is at hand.
    m_showHeaders = store.activeTab() == deckviews::AllTab;

    QHash<QString, QString> categoryNames;
    for (const HotkeyCategory &category : store.categories())
        categoryNames.insert(category.id, category.name);

    // Groups in the order in which their keys first occur in the ordered list.
    m_groups.clear();
    // Holds positions rather than pointers, since m_groups may move its elements as it grows.
    QHash<QString, size_t> groupAt;
    for (const DeckHotkey *hotkey : visible) {
        const QString groupId = m_showHeaders ? deckviews::categoryKey(*hotkey) : SingleGroupId;
        auto it = groupAt.find(groupId);
        if (it == groupAt.end()) {
            Group group;
            group.id = groupId;
            // A key with no category behind it is shown as "Uncategorized" too.
            group.uncategorized = !categoryNames.contains(groupId);
            group.name = group.uncategorized ? QString() : categoryNames.value(groupId);
            m_groups.push_back(std::move(group));
            it = groupAt.insert(groupId, m_groups.size() - 1);
        }
        m_groups[*it].cards.push_back(HotkeyCardRow::from(store, *hotkey, nowMs));
    }
    layOut();
}

HotkeyCardsModel *HotkeyLinesModel::cardsFor(const QString &lineId)
{
    // A reference into the hash, so a newly made model is stored by the assignment.
    HotkeyCardsModel *&cards = m_lineCards[lineId];
    if (!cards)
        cards = new HotkeyCardsModel(this);
    return cards;
}

void HotkeyLinesModel::layOut()
{
    std::vector<HotkeyLineRow> next;
    QSet<QString> lineIds;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group &group = m_groups[g];
        HotkeyLineRow head;
        head.groupId = group.id;
        head.name = group.name;
        head.uncategorized = group.uncategorized;
        if (m_showHeaders) {
            // Dividers stand between groups, so the first group gets none.
            if (g > 0) {
                HotkeyLineRow divider = head;
                divider.id = QStringLiteral("divider:") + group.id;
                divider.kind = QStringLiteral("divider");
                next.push_back(std::move(divider));
            }
            HotkeyLineRow header = head;
            // The prefix keeps the ids of one group's divider, header and lines apart.
            header.id = QStringLiteral("header:") + group.id;
            header.kind = QStringLiteral("header");
            next.push_back(std::move(header));
        }
        const int count = int(group.cards.size());
        // With 3 columns, 7 cards give lines starting at 0, 3 and 6, numbered 0 to 2. The last
        // holds one card and is the one marked lastInGroup, as 6 + 3 reaches 7. A line's id
        // depends on its number, not on its cards, so a reordered group reuses its models.
        for (int first = 0, n = 0; first < count; first += m_columns, ++n) {
            HotkeyLineRow line = head;
            line.id = QStringLiteral("line:%1:%2").arg(group.id).arg(n);
            line.kind = QStringLiteral("line");
            line.lastInGroup = first + m_columns >= count;
            line.firstPlace = first;
            line.cards = cardsFor(line.id);
            const auto begin = group.cards.begin() + first;
            // The cards are copied, not moved: m_groups must stay whole for the next change of
            // columns. The min() keeps a short last line within the group.
            line.cards->apply({begin, begin + std::min(m_columns, count - first)});
            lineIds.insert(line.id);
            next.push_back(std::move(line));
        }
    }
    apply(std::move(next));

    // Models of lines that left go once their rows are gone.
    for (auto it = m_lineCards.begin(); it != m_lineCards.end();) {
        if (lineIds.contains(it.key())) {
            ++it;
            continue;
        }
        // Deletion is put off to the event loop, while the hash forgets the model at once; should
        // the line return, cardsFor() makes a new one.
        it.value()->deleteLater();
        it = m_lineCards.erase(it);
    }
}

} // namespace quenza
