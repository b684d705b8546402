#pragma once

#include "deck/MenuKind.h"
#include "views/models/SyncedListModel.h"

#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;

// One entry of the actions section: a combo or a counted cycle.
struct ActionRow {
    QString id;
    MenuKind::Kind kind = MenuKind::Combo; // a combo or a cycle
    QString name;
    QString icon; // empty: link for combos, snooze for cycles
    bool locked = false;
    bool active = false;  // combos
    bool running = false; // cycles
    int memberCount = 0;
    int stepCount = 0;
    QString duration;
    int times = 1;
    bool operator==(const ActionRow &) const = default;
};

class ActionsModel : public SyncedListModel<ActionRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        KindRole,
        NameRole,
        IconRole,
        LockedRole,
        ActiveRole,
        RunningRole,
        MemberCountRole,
        StepCountRole,
        DurationRole,
        TimesRole,
    };
    Q_ENUM(Role)

    using SyncedListModel::SyncedListModel;
    QHash<int, QByteArray> roleNames() const override;

    // Every combo and every cycle played a number of times, in the action order.
    void sync(const DeckStore &store);

protected:
    QVariant roleValue(const ActionRow &row, int role) const override;
};

} // namespace quenza
