#pragma once

#include "views/models/HotkeyCardsModel.h"
#include "views/models/LineKind.h"

#include <QPointer>

namespace quenza {

// One row of the toggles section's scrolling list: a divider before a group, a
// group's header, or one line of up to `columns` cards of a group.
struct HotkeyLineRow {
    QString id; // "divider:<group>", "header:<group>" or "line:<group>:<n>"
    LineKind::Kind kind = LineKind::Line;
    QString groupId; // the category key, or SingleGroupId
    QString name;    // header: the category's name; empty for "Uncategorized", which QML translates
    bool uncategorized = false;
    bool lastInGroup = false;         // line: no row gap below the group's last line
    int firstPlace = 0;               // line: the place of its first card in the group (line number × columns)
    QPointer<HotkeyCardsModel> cards; // the cards of its place, updated in place; empty unless a line

    bool operator==(const HotkeyLineRow &other) const
    {
        return id == other.id && kind == other.kind && groupId == other.groupId && name == other.name
            && uncategorized == other.uncategorized && lastInGroup == other.lastInGroup
            && firstPlace == other.firstPlace && cards == other.cards;
    }
};

// The toggles section flattened into rows for one virtualised list: in the "All"
// view every category group gets a header (and a divider after the first group),
// then its cards broken into lines of `columns`; any other tab is one group of
// lines without a header. Rows and cards are kept by place, not by id: every place
// of the list owns a small cards model, and a new layout (another model, tab or
// search) rebinds the delegates in view to the rows now at their places instead of
// destroying and rebuilding them. A change to one hotkey emits dataChanged for that
// card alone, and the list creates delegates only for the lines in view.
class HotkeyLinesModel : public SyncedListModel<HotkeyLineRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
    // Cards per line: the grid's or the list's column count for the width in view.
    Q_PROPERTY(int columns READ columns WRITE setColumns NOTIFY columnsChanged)
public:
    static inline const QString SingleGroupId = QStringLiteral("__single");

    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        GroupIdRole,
        NameRole,
        UncategorizedRole,
        LastInGroupRole,
        FirstPlaceRole,
        CardsRole,
    };
    Q_ENUM(Role)

    using SyncedListModel::SyncedListModel;
    QHash<int, QByteArray> roleNames() const override;

    int columns() const { return m_columns; }
    void setColumns(int columns);

    // Rebuilds the groups from the store (which hotkeys are listed, in which order
    // and groups) and lays them out in lines.
    void sync(const DeckStore &store, qint64 nowMs);
    // How many cards all lines list together.
    int cardCount() const { return m_cardCount; }

signals:
    void columnsChanged();

protected:
    QVariant roleValue(const HotkeyLineRow &row, int role) const override;

private:
    struct Group {
        QString id;
        QString name;
        bool uncategorized = false;
        std::vector<HotkeyCardRow> cards;
    };

    void layOut();
    HotkeyCardsModel *cardsAt(size_t place);

    std::vector<Group> m_groups;
    bool m_showHeaders = false;
    int m_columns = 3;
    int m_cardCount = 0;
    std::vector<HotkeyCardsModel *> m_placeCards;
};

} // namespace quenza
