/*
 * Color arithmetic for legible text: parsing, luminance, contrast and mixing. The contrast
 * functions reduce both colors to a luminance, and readableOn and onAccent choose a color by
 * comparing those contrasts. The functions keep no state between calls.
 */
#include "views/style/ColorMath.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace quenza::ColorMath {
namespace {

// Undoes the sRGB transfer curve for a channel of 0 to 255. The curve is linear near black: 10
// gives 0.039 and is divided by 12.92, while 11 gives 0.043 and takes the power branch.
double linearChannel(int channel)
{
    const double s = channel / 255.0;
    return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
}

} // namespace

QColor parseSixDigit(const QString &colorText)
{
    static const QRegularExpression sixDigits(QStringLiteral("^#?([0-9a-fA-F]{6})$"));
    const auto match = sixDigits.match(colorText);
    if (!match.hasMatch())
        return {};
    // Only the digits are captured, so exactly one "#" is put back whether or not the text had
    // one.
    return QColor::fromString(u'#' + match.captured(1));
}

double luminance(const QString &colorText)
{
    const QColor color = parseSixDigit(colorText);
    return color.isValid() ? luminance(color) : 1.0;
}

double luminance(const QColor &color)
{
    return 0.2126 * linearChannel(color.red()) + 0.7152 * linearChannel(color.green())
        + 0.0722 * linearChannel(color.blue());
}

double contrast(const QColor &a, const QColor &b)
{
    // Sorting by luminance makes the argument order irrelevant; results run from 1 for equal
    // luminances to 21 for black and white (1.05 / 0.05).
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// At 0 percent the candidate is the color itself, so one that already reads keeps its hue. With no
// grounds the first candidate passes at once. The loop ends at 99 because 100 percent would be
// `towards`, which is returned untested.
QColor readableOn(const QColor &color, const QList<QColor> &grounds, const QColor &towards, double minimum)
{
    const auto reads = [&](const QColor &candidate) {
        return std::all_of(grounds.begin(), grounds.end(),
                           [&](const QColor &ground) { return contrast(candidate, ground) >= minimum; });
    };
    // Whole percent steps: the smallest change of hue and lightness that reads.
    for (int percent = 0; percent < 100; ++percent) {
        // Eight bits a channel, as every item that draws it keeps a color: a finer one
        // would differ from itself once handed to a Text.
        const QColor candidate = QColor::fromRgba(mix(towards, percent / 100.0, color).rgba());
        if (reads(candidate))
            return candidate;
    }
    return towards;
}

double contrast(const QString &a, const QString &b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QString readableText(double contrastWithWhite, double contrastWithDark)
{
    return QString::fromLatin1(contrastWithWhite >= contrastWithDark ? lightText : darkText);
}

QString onAccent(const QString &colorText)
{
    // A text that does not parse counts as white, so its contrast with white is 1 and the dark
    // text wins.
    return readableText(contrast(colorText, QString::fromLatin1(lightText)),
                        contrast(colorText, QString::fromLatin1(darkText)));
}

QColor mix(const QColor &a, double p, const QColor &b)
{
    const auto blend = [p](float x, float y) { return p * x + (1.0 - p) * y; };
    return QColor::fromRgbF(blend(a.redF(), b.redF()), blend(a.greenF(), b.greenF()), blend(a.blueF(), b.blueF()),
                            blend(a.alphaF(), b.alphaF()));
}

QColor fade(const QColor &a, double p)
{
    QColor faded = a;
    // Scales the alpha already there, so half opacity faded by 0.5 becomes 0.25. The color
    // channels stay as they are, whereas mixing with transparent black would darken them.
    faded.setAlphaF(a.alphaF() * p);
    return faded;
}

} // namespace quenza::ColorMath
