#pragma once

#include <QObject>
#include <QString>

#include <optional>

// What a step of a cycle does. Registered for QML in the views, so the step editor
// compares `StepAction.Gap` and C++ switches over every action.
namespace quenza::StepAction {
Q_NAMESPACE

enum Action : int {
    Hotkey, // switches a hotkey
    Combo,  // switches a combo
    Cycle,  // starts a cycle
    Gap,    // waits
};
Q_ENUM_NS(Action)

// The action as stored in a step's "action" ("hotkey", "combo", "schedule", "gap"),
// and back: any other text names no action.
QString text(Action action);
std::optional<Action> fromText(const QString &text);

} // namespace quenza::StepAction
