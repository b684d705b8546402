#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

// What a row of the toggles section's list is (HotkeyLinesModel).
namespace quenza::LineKind {
Q_NAMESPACE
QML_ELEMENT

enum Kind : int {
    Divider, // the rule before a group
    Header,  // a group's name
    Line,    // one line of a group's cards
};
Q_ENUM_NS(Kind)

} // namespace quenza::LineKind
