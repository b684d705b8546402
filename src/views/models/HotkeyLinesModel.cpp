/*
 * Lays the visible hotkeys out as list rows: dividers, headers and lines of cards. sync reads the
 * store into m_groups, and layOut cuts these groups into rows of m_columns cards; setColumns
 * repeats only the second step, so a change of width needs no store. Each list position has its
 * own HotkeyCardsModel, which is refilled and reused as long as the position exists.
 */
#include "views/models/HotkeyLinesModel.h"

#include "deck/DeckStore.h"
#include "views/DeckViewRules.h"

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
    case KindRole: return int(row.kind);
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
    // At least one: layOut steps through the cards by this number and would never end with 0.
    columns = std::max(1, columns);
    if (columns == m_columns)
        return;
    m_columns = columns;
    // Done before the signal, so that its receivers find the rows already in the new layout.
    layOut();
    emit columnsChanged();
}

void HotkeyLinesModel::sync(const DeckStore &store, qint64 nowMs)
{
    // Pointers to the store's hotkeys, used only during this call; the groups keep copied rows.
    const std::vector<const DeckHotkey *> visible = deckviews::visibleHotkeys(store);
    m_cardCount = int(visible.size());
    m_showHeaders = store.activeTab() == deckviews::AllTab;

    QHash<QString, QString> categoryNames;
    for (const HotkeyCategory &category : store.categories())
        categoryNames.insert(category.id, category.name);

    // Groups in the order in which their keys first occur in the ordered list.
    m_groups.clear();
    // Holds indexes and not pointers, because m_groups may move its elements as it grows. Hotkeys
    // with the keys a, b, a give group a with the first and third card, then group b with the
    // second.
    QHash<QString, size_t> groupAt;
    for (const DeckHotkey *hotkey : visible) {
        // On a single tab all cards go into one group, whatever their categories.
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

// Makes the missing models up to this place. This object is their parent and so deletes those
// still left at its own end.
HotkeyCardsModel *HotkeyLinesModel::cardsAt(size_t place)
{
    while (m_placeCards.size() <= place)
        m_placeCards.push_back(new HotkeyCardsModel(this));
    return m_placeCards[place];
}

void HotkeyLinesModel::layOut()
{
    std::vector<HotkeyLineRow> next;
    // Runs parallel to next: each row added there needs one entry here, empty for dividers and
    // headers, or the cards would land on the wrong rows.
    std::vector<std::vector<HotkeyCardRow>> nextCards;
    for (size_t g = 0; g < m_groups.size(); ++g) {
        const Group &group = m_groups[g];
        HotkeyLineRow head;
        head.groupId = group.id;
        head.name = group.name;
        head.uncategorized = group.uncategorized;
        if (m_showHeaders) {
            // Dividers stand between groups, so the first group has none.
            if (g > 0) {
                HotkeyLineRow divider = head;
                divider.id = QStringLiteral("divider:") + group.id;
                divider.kind = LineKind::Divider;
                next.push_back(std::move(divider));
                nextCards.emplace_back();
            }
            HotkeyLineRow header = head;
            header.id = QStringLiteral("header:") + group.id;
            header.kind = LineKind::Header;
            next.push_back(std::move(header));
            nextCards.emplace_back();
        }
        const int count = int(group.cards.size());
        // Seven cards in three columns give lines with firstPlace 0, 3 and 6, holding 3, 3 and 1
        // cards; the third is lastInGroup, as 6 + 3 reaches 7.
        for (int first = 0, n = 0; first < count; first += m_columns, ++n) {
            HotkeyLineRow line = head;
            // Made from the group and the line's number, not from its cards, so the id stays the
            // same when cards move within the group.
            line.id = QStringLiteral("line:%1:%2").arg(group.id).arg(n);
            line.kind = LineKind::Line;
            line.lastInGroup = first + m_columns >= count;
            line.firstPlace = first;
            const auto begin = group.cards.begin() + first;
            next.push_back(std::move(line));
            nextCards.emplace_back(begin, begin + std::min(m_columns, count - first));
        }
    }
    // The cards first, so that a line delegate rebound to another kind of row finds
    // its cards already right.
    for (size_t place = 0; place < next.size(); ++place) {
        next[place].cards = cardsAt(place);
        next[place].cards->applyInPlace(std::move(nextCards[place]));
    }
    applyInPlace(std::move(next));

    // Models of places past the end go once their rows are gone.
    const size_t places = size_t(rowCount());
    // deleteLater waits for the event loop, so a delegate that is still being taken down does not
    // lose its model in the middle of this call.
    for (size_t place = places; place < m_placeCards.size(); ++place)
        m_placeCards[place]->deleteLater();
    // Forgets the models just given up, so that cardsAt makes new ones when the list grows again;
    // min keeps resize from adding null entries.
    m_placeCards.resize(std::min(m_placeCards.size(), places));
}

} // namespace quenza
