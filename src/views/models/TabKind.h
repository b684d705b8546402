#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a tab of the category row stands for (CategoryTabsModel).
namespace quenza::TabKind {
Q_NAMESPACE
QML_ELEMENT

enum Kind : int {
    All,           // every hotkey
    Category,      // one category
    Uncategorized, // the hotkeys without one
};
Q_ENUM_NS(Kind)

} // namespace quenza::TabKind
