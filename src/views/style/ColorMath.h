#pragma once

#include <QColor>
#include <QString>

namespace quenza::ColorMath {

inline constexpr auto darkText = "#0c0c0d";
inline constexpr auto lightText = "#ffffff";

// Relative luminance of a colour text of three hexadecimal pairs, with or
// without "#"; any other text counts as white (1.0).
double luminance(const QString &colorText);
// (L1 + 0.05) / (L2 + 0.05) with L1 the larger luminance.
double contrast(const QString &a, const QString &b);
// "#ffffff" or "#0c0c0d", whichever reads better on the colour; a tie gives white.
QString onAccent(const QString &colorText);
// The choice onAccent makes from the colour's contrasts with white and with dark text.
QString readableText(double contrastWithWhite, double contrastWithDark);
// p (0..1) of a and (1 - p) of b, mixed per channel in sRGB, alpha included.
QColor mix(const QColor &a, double p, const QColor &b);
// a at p opacity (a mixed with transparent).
QColor fade(const QColor &a, double p);
// The six-digit colour of a text of three hexadecimal pairs, with or without
// "#"; an invalid QColor for anything else.
QColor parseSixDigit(const QString &colorText);

} // namespace quenza::ColorMath
