#pragma once

#include "views/HotkeyCardsModel.h"

#include <QPointer>

namespace quenza {

// One group of the toggles section: a category in the "All" view, or the single
// list of any other tab (then without a header).
struct HotkeyGroupRow {
    QString id; // the category key, or SingleGroupId
    QString name; // empty for "Uncategorized", which QML translates
    bool showHeader = false;
    bool uncategorized = false;
    QPointer<HotkeyCardsModel> cards;

    bool operator==(const HotkeyGroupRow &other) const
    {
        return id == other.id && name == other.name && showHeader == other.showHeader
            && uncategorized == other.uncategorized && cards == other.cards;
    }
};

// The groups of the toggles section, each with its own cards model that is
// updated in place, so a click on one card touches one row of one group.
class HotkeyGroupsModel : public SyncedListModel<HotkeyGroupRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
public:
    static inline const QString SingleGroupId = QStringLiteral("__single");

    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        ShowHeaderRole,
        UncategorizedRole,
        CardsRole,
    };
    Q_ENUM(Role)

    using SyncedListModel::SyncedListModel;
    QHash<int, QByteArray> roleNames() const override;

    // Rebuilds the groups from the store (algorithm of the toggles section).
    void sync(const DeckStore &store, qint64 nowMs);
    // How many cards all groups list together.
    int cardCount() const { return m_cardCount; }

protected:
    QVariant roleValue(const HotkeyGroupRow &row, int role) const override;

private:
    HotkeyCardsModel *cardsFor(const QString &groupId);

    QHash<QString, HotkeyCardsModel *> m_cards;
    int m_cardCount = 0;
};

} // namespace quenza
