#pragma once

#include <QColor>
#include <QList>
#include <QString>

namespace quenza::ColorMath {

inline constexpr auto darkText = "#0c0c0d";
inline constexpr auto lightText = "#ffffff";

// Relative luminance of a color text of three hexadecimal pairs, with or
// without "#"; any other text counts as white (1.0).
double luminance(const QString &colorText);
// (L1 + 0.05) / (L2 + 0.05) with L1 the larger luminance.
double contrast(const QString &a, const QString &b);
// "#ffffff" or "#0c0c0d", whichever reads better on the color; a tie gives white.
QString onAccent(const QString &colorText);
// The choice onAccent makes from the color's contrasts with white and with dark text.
QString readableText(double contrastWithWhite, double contrastWithDark);
// p (0..1) of a and (1 - p) of b, mixed per channel in sRGB, alpha included.
QColor mix(const QColor &a, double p, const QColor &b);
// a at p opacity (a mixed with transparent).
QColor fade(const QColor &a, double p);
// Relative luminance and contrast of drawn colors (alpha ignored).
double luminance(const QColor &color);
double contrast(const QColor &a, const QColor &b);
// The WCAG AA contrast every text needs against its background.
inline constexpr double readableContrast = 4.5;
// `color`, or the least mix of it towards `towards` that reaches `minimum`
// contrast against every one of `grounds`; `towards` itself when none does.
QColor readableOn(const QColor &color, const QList<QColor> &grounds, const QColor &towards,
                  double minimum = readableContrast);
// The six-digit color of a text of three hexadecimal pairs, with or without
// "#"; an invalid QColor for anything else.
QColor parseSixDigit(const QString &colorText);

} // namespace quenza::ColorMath
