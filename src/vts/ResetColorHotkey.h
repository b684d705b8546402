#pragma once

#include <QString>

namespace quenza {

// Whether a hotkey looks like one that brings the model's colours back to normal:
// a colour or tint type whose name says reset, default, clear and the like.
bool isResetColourHotkey(const QString &type, const QString &name);

} // namespace quenza
