#pragma once

#include "views/models/SyncedListModel.h"
#include "views/models/TabKind.h"

#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;

// One tab of the category row: "All", a category, or "Uncategorized".
struct CategoryTabRow {
    QString id; // the value setActiveTab receives: "all", a category id or "uncat"
    TabKind::Kind kind = TabKind::Category;
    QString name; // the category's name; QML translates the other two
    QString color;
    int count = 0; // hotkeys in the category (not shown on "All")
    bool operator==(const CategoryTabRow &) const = default;
};

class CategoryTabsModel : public SyncedListModel<CategoryTabRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
public:
    enum Role { IdRole = Qt::UserRole + 1, KindRole, NameRole, ColorRole, CountRole };
    Q_ENUM(Role)

    using SyncedListModel::SyncedListModel;
    QHash<int, QByteArray> roleNames() const override;

    // "All", every category in order, and "Uncategorized" while it has hotkeys.
    void sync(const DeckStore &store);

protected:
    QVariant roleValue(const CategoryTabRow &row, int role) const override;
};

} // namespace quenza
