/*
 * Turns a hotkey into the flat row a card shows and exposes that row to QML by role.
 * HotkeyCardRow::from copies the hotkey's settings and adds what the store works out at that
 * moment; the model itself has no sync, so its rows are handed in from outside, as
 * HotkeyLinesModel does. A new role needs an entry in roleNames, reboundRoles and roleValue alike.
 */
#include "views/models/HotkeyCardsModel.h"

#include "deck/DeckStore.h"
#include "views/DeckViewRules.h"

namespace quenza {

HotkeyCardRow HotkeyCardRow::from(const DeckStore &store, const DeckHotkey &hotkey, qint64 nowMs)
{
    HotkeyCardRow row;
    row.id = hotkey.id;
    row.name = hotkey.name;
    row.keyText = hotkey.key;
    row.icon = hotkey.icon.value_or(QString());
    row.categoryKey = deckviews::categoryKey(hotkey);
    row.on = hotkey.enabled;
    row.locked = hotkey.locked;
    row.pinned = hotkey.pinned;
    // True only while the end lies after nowMs: an end of 5000 is cooling at 4999 and no longer at
    // 5000. The row stores the answer and not the time, so it has to be built again for the card
    // to leave this state.
    row.cooling = hotkey.cooldownUntil && *hotkey.cooldownUntil > nowMs;
    // Tells that a cooldown is set, whether or not one is running now.
    row.hasCooldown = hotkey.cooldown > 0;
    row.hasConditions = !hotkey.conditions.empty();
    row.hasAutorevert = hotkey.autorevert > 0;
    row.conditionsMet = store.conditionsHold(hotkey.conditions);
    row.refusalKey = store.refusalReason(hotkey.id).value_or(QString());
    row.fromItem = hotkey.item.has_value();
    return row;
}

QHash<int, QByteArray> HotkeyCardsModel::roleNames() const
{
    return {
        {IdRole, "hotkeyId"},
        {NameRole, "name"},
        {KeyTextRole, "keyText"},
        {IconRole, "icon"},
        {CategoryKeyRole, "categoryKey"},
        {OnRole, "on"},
        {LockedRole, "locked"},
        {PinnedRole, "pinned"},
        {CoolingRole, "cooling"},
        {HasCooldownRole, "hasCooldown"},
        {HasConditionsRole, "hasConditions"},
        {HasAutorevertRole, "hasAutorevert"},
        {ConditionsMetRole, "conditionsMet"},
        {RefusalKeyRole, "refusalKey"},
        {FromItemRole, "fromItem"},
    };
}

// The id first: a card that now shows another hotkey drops what it was doing for the
// one before (shake, ripple, drag) and takes the new values without animating to them.
QList<int> HotkeyCardsModel::reboundRoles() const
{
    // Holds all fifteen roles, since any value may differ once the row stands for another hotkey.
    return {IdRole,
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
            FromItemRole};
}

QVariant HotkeyCardsModel::roleValue(const HotkeyCardRow &row, int role) const
{
    switch (role) {
    case IdRole: return row.id;
    case NameRole: return row.name;
    case KeyTextRole: return row.keyText;
    case IconRole: return row.icon;
    case CategoryKeyRole: return row.categoryKey;
    case OnRole: return row.on;
    case LockedRole: return row.locked;
    case PinnedRole: return row.pinned;
    case CoolingRole: return row.cooling;
    case HasCooldownRole: return row.hasCooldown;
    case HasConditionsRole: return row.hasConditions;
    case HasAutorevertRole: return row.hasAutorevert;
    case ConditionsMetRole: return row.conditionsMet;
    case RefusalKeyRole: return row.refusalKey;
    case FromItemRole: return row.fromItem;
    // A role without a case reads as an invalid QVariant, undefined in QML.
    default: return {};
    }
}

} // namespace quenza
