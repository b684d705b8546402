#pragma once

#include <QObject>
#include <QString>

#include <optional>

// How often a cycle plays: a counted number of passes, or until it is stopped (the
// continuous loop, and cycles stored so).
namespace quenza::PlayMode {
Q_NAMESPACE

enum Mode : int {
    Times, // `times` passes; the cycle is shown among the actions
    Loop,  // until stopped
};
Q_ENUM_NS(Mode)

// The mode as stored in a cycle's "playMode" ("times", "loop"), and back: any other
// text names no mode.
QString text(Mode mode);
std::optional<Mode> fromText(const QString &text);

} // namespace quenza::PlayMode
