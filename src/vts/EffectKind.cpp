/*
 * Maps a hotkey type to a card's effect kind, and that kind to an automatic switch-off delay in
 * milliseconds. The kind strings returned by the first function are the ones the second compares
 * against.
 */
#include "EffectKind.h"

#include <cmath>

namespace quenza {

QString effectKind(const QString &hotkeyType)
{
    if (hotkeyType == QLatin1String("ToggleExpression"))
        return QStringLiteral("vts-expression");
    if (hotkeyType == QLatin1String("ArtMeshColorPreset"))
        return QStringLiteral("color-expression");
    if (hotkeyType == QLatin1String("TriggerAnimation") || hotkeyType == QLatin1String("MoveModel"))
        return QStringLiteral("one-shot");
    // Unknown and empty types land here too.
    return QStringLiteral("toggle");
}

std::optional<qint64> autoOffDelay(const QString &effectKind, double secondsRemaining)
{
    if (effectKind == QLatin1String("one-shot"))
        return 1000;
    // Zero, negative, infinite or NaN seconds give no delay; 2.5 gives 2500 ms.
    if (effectKind == QLatin1String("vts-expression") && std::isfinite(secondsRemaining) && secondsRemaining > 0)
        return qint64(std::llround(secondsRemaining * 1000.0));
    return std::nullopt;
}

} // namespace quenza
