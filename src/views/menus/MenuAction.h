#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What an item of a context menu does to the menu's target; QML hands it back to
// DeckMenus::activate as it was given.
namespace quenza::MenuAction {
Q_NAMESPACE
QML_ELEMENT

enum Action : int {
    Pin,         // pins or unpins the hotkey
    Lock,        // locks or unlocks the hotkey, combo or cycle
    Icon,        // opens the icon picker
    Cooldown,    // opens the cooldown seconds
    Conditions,  // opens the conditions
    AutoRevert,  // opens the auto-revert seconds
    EditCombo,   // opens the combo editor
    EditCycle,   // opens the cycle editor
    Delete,      // asks whether to delete the combo or cycle
    GroupMember, // puts the hotkey into the item's exclusive group, or takes it out
};
Q_ENUM_NS(Action)

} // namespace quenza::MenuAction
