#pragma once

#include <QString>

#include <optional>

namespace quenza {

// What a VTube Studio hotkey type does to a card: "vts-expression",
// "color-expression", "one-shot" or "toggle".
QString effectKind(const QString &hotkeyType);

// How long a card stays on before it switches itself off: one-shot effects after
// 1000 ms, expressions that VTube Studio will deactivate after their remaining
// seconds; none for everything else.
std::optional<qint64> autoOffDelay(const QString &effectKind, double secondsRemaining = 0);

} // namespace quenza
