#pragma once

#include <QObject>

// What a context menu is about, and so which items it offers. A dialog opened from a
// context menu keeps it, to know what its target names.
namespace quenza::MenuKind {
Q_NAMESPACE

enum Kind : int {
    Hotkey, // a hotkey's card or row
    Pin,    // a pinned hotkey's tile
    Combo,
    Cycle,
};
Q_ENUM_NS(Kind)

} // namespace quenza::MenuKind
