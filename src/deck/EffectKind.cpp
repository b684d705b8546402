/*
 * Turns a hotkey's type string into an effect kind, and a kind into the delay before its card goes
 * off. Types match exactly, case included.
 */
#include "EffectKind.h"

#include <cmath>

namespace quenza {

EffectKind effectKind(const QString &hotkeyType)
{
    if (hotkeyType == QLatin1String("ToggleExpression"))
        return EffectKind::Expression;
    if (hotkeyType == QLatin1String("ArtMeshColorPreset"))
        return EffectKind::ColorPreset;
    if (hotkeyType == QLatin1String("TriggerAnimation") || hotkeyType == QLatin1String("MoveModel"))
        return EffectKind::OneShot;
    return EffectKind::Toggle;
}

std::optional<qint64> autoOffDelay(EffectKind kind, double secondsRemaining)
{
    if (kind == EffectKind::OneShot)
        return 1000;
    // 2.5 seconds give 2500 ms; zero, negative, NaN or infinite times give none.
    if (kind == EffectKind::Expression && std::isfinite(secondsRemaining) && secondsRemaining > 0)
        return qint64(std::llround(secondsRemaining * 1000.0));
    return std::nullopt;
}

} // namespace quenza
