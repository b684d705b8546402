#pragma once

#include <QObject>

// The dialogs the views can be asked to show. Registered for QML in the views, so a
// dialog's view compares `DialogKind.Cooldown` and C++ switches over every kind.
namespace quenza::DialogKind {
Q_NAMESPACE

enum Kind : int {
    Combo,         // the combo editor, new or of the target
    Icon,          // the icon picker of a hotkey or a cycle
    Cooldown,      // the hotkey's cooldown seconds
    AutoRevert,    // the hotkey's auto-revert seconds
    Conditions,    // the hotkey's conditions
    ConfirmDelete, // "delete this combo or cycle?"
    ClearAll,      // "clear the current model's settings?"
    Accent,        // the accent color
    Cycle,         // the cycle editor, of a new cycle or a stored one
    Loop,          // the continuous loop editor
    Scan,          // the scan settings
    ControlApi,    // the control API's settings
};
Q_ENUM_NS(Kind)

} // namespace quenza::DialogKind
