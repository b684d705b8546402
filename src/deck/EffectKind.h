#pragma once

#include <QString>

#include <optional>

namespace quenza {

// What pressing a hotkey does to its card.
enum class EffectKind {
    Expression,  // an expression VTube Studio keeps on until switched off, or for its set time
    ColorPreset, // one of the model's color presets: at most one is on
    OneShot,     // an animation or a move: on for a moment, then off by itself
    Toggle,      // everything else: each press flips it
};

EffectKind effectKind(const QString &hotkeyType);

// How long a card stays on before it switches itself off: one-shot effects after
// 1000 ms, expressions that VTube Studio will deactivate after their remaining
// seconds; none for everything else.
std::optional<qint64> autoOffDelay(EffectKind kind, double secondsRemaining = 0);

} // namespace quenza
