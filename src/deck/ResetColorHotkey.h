#pragma once

#include <QString>

namespace quenza {

// Whether a hotkey looks like one that brings the model's colors back to normal:
// a color or tint type whose name says reset, default, clear and the like.
bool isResetColorHotkey(const QString &type, const QString &name);

} // namespace quenza
