#pragma once

#include "views/models/SyncedListModel.h"

#include <QtQml/qqmlregistration.h>

namespace quenza {

class DeckStore;
struct DeckHotkey;

// One hotkey as a card, row or pin tile shows it.
struct HotkeyCardRow {
    QString id;
    QString name;
    QString keyText;
    QString icon; // icon reference; empty = the bolt placeholder
    QString categoryKey;
    bool on = false;
    bool locked = false;
    bool pinned = false;
    bool cooling = false;
    bool hasCooldown = false;
    bool hasConditions = false;
    bool hasAutorevert = false;
    bool conditionsMet = true;
    // Text key of why VTube Studio just refused the card's trigger; empty when it did not.
    QString refusalKey;
    // A hotkey of an item in VTube Studio's scene: it takes clicks but no settings.
    bool fromItem = false;

    static HotkeyCardRow from(const DeckStore &store, const DeckHotkey &hotkey, qint64 nowMs);
    bool operator==(const HotkeyCardRow &) const = default;
};

// Hotkeys as cards: the toggles section's groups and the pinned section.
class HotkeyCardsModel : public SyncedListModel<HotkeyCardRow> {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by DeckView")
public:
    enum Role {
        IdRole = Qt::UserRole + 1,
        NameRole,
        KeyTextRole,
        IconRole,
        CategoryKeyRole,
        OnRole,
        LockedRole,
        PinnedRole,
        CoolingRole,
        HasCooldownRole,
        HasConditionsRole,
        HasAutorevertRole,
        ConditionsMetRole,
        RefusalKeyRole,
        FromItemRole,
    };
    Q_ENUM(Role)

    using SyncedListModel::SyncedListModel;
    QHash<int, QByteArray> roleNames() const override;

protected:
    QVariant roleValue(const HotkeyCardRow &row, int role) const override;
    QList<int> reboundRoles() const override;
};

} // namespace quenza
