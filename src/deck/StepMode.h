#pragma once

#include <QObject>
#include <QString>

#include <optional>

// How a hotkey step of a cycle switches its hotkey. Registered for QML in the views,
// so the step editor offers and compares `StepMode.SetOn`.
namespace quenza::StepMode {
Q_NAMESPACE

enum Mode : int {
    Toggle, // whatever the hotkey's state
    SetOn,  // only when it is off
    SetOff, // only when it is on
};
Q_ENUM_NS(Mode)

// The mode as stored in a step's "mode" ("toggle", "set on", "set off"), and back:
// any other text names no mode.
QString text(Mode mode);
std::optional<Mode> fromText(const QString &text);

} // namespace quenza::StepMode
