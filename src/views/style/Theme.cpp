/*
 * Supplies the colors and shadows that QML binds to. Plain tokens and tints are worked out at each
 * read from m_dark and m_accent, while the inks that must stay readable are kept ready in m_ink.
 * After construction the state changes only through setTheme and setAccent: each stores its value,
 * calls mixInks, and then emits paletteChanged ahead of its own signal, so a listener to either
 * one finds finished colors.
 */
#include "views/style/Theme.h"

#include "views/QmlInstance.h"
#include "views/style/ColorMath.h"

#include <QVariantMap>

namespace quenza {
namespace {

QColor hex(const char *text)
{
    return QColor::fromString(QLatin1String(text));
}

// The keys are the names a reader looks the values up by, so renaming one breaks that reader
// without a compile error.
QVariantMap layer(int x, int y, int blur, int spread, const QColor &color)
{
    return {{QStringLiteral("x"), x},
            {QStringLiteral("y"), y},
            {QStringLiteral("blur"), blur},
            {QStringLiteral("spread"), spread},
            {QStringLiteral("color"), color}};
}

} // namespace

using ColorMath::fade;
using ColorMath::mix;

Theme::Theme(FontFamilies fonts, QObject *parent) : QObject(parent), m_fonts(std::move(fonts))
{
    // m_accent is still invalid here, so setAccent cannot return early and this first call fills
    // m_accent, m_onAccent and m_ink.
    setAccent(QString::fromLatin1(defaultAccent));
}

void Theme::setQmlInstance(Theme *instance)
{
    QmlInstance<Theme>::set(instance);
}

Theme *Theme::create(QQmlEngine *, QJSEngine *)
{
    return QmlInstance<Theme>::forQml();
}

void Theme::setTheme(const QString &theme)
{
    // The match is exact: "Dark" selects the light theme.
    const bool dark = theme == QLatin1String("dark");
    if (dark == m_dark)
        return;
    m_dark = dark;
    // mixInks reads m_dark through the getters, so it has to follow the assignment and precede the
    // signals; otherwise bindings would pick up the inks of the previous theme.
    mixInks();
    emit paletteChanged();
    // Sends the normalized name, not the argument: going from dark to "blue" emits "light".
    emit themeChanged(this->theme());
}

void Theme::setAccent(const QString &accent)
{
    // Texts are compared, not colors, so the same color in another spelling still counts as a
    // change and emits both signals.
    if (accent == m_accentText && m_accent.isValid())
        return;
    m_accentText = accent;
    // Six digits without "#" are no color to QColor, hence this parser first; what it turns down
    // goes to fromString, which knows names such as "red".
    QColor color = ColorMath::parseSixDigit(accent);
    if (!color.isValid())
        color = QColor::fromString(accent);
    // A text that names no color would leave every accent surface blank.
    m_accent = color.isValid() ? color : hex(defaultAccent);
    m_onAccent = QColor::fromString(onAccentFor(accent));
    mixInks();
    emit paletteChanged();
    // Carries the text as given, even when the default accent is drawn in its place.
    emit accentChanged(m_accentText);
}

QString Theme::onAccentFor(const QString &colorText)
{
    return ColorMath::onAccent(colorText);
}

QColor Theme::bg() const
{
    return m_dark ? hex("#0c0c0e") : hex("#f3f4f2");
}
QColor Theme::surface() const
{
    return m_dark ? hex("#1a1b1f") : hex("#ffffff");
}
QColor Theme::surface2() const
{
    return m_dark ? hex("#26282e") : hex("#f7f7f8");
}
QColor Theme::cream() const
{
    return m_dark ? hex("#212329") : hex("#f7f7f8");
}
QColor Theme::text() const
{
    return m_dark ? hex("#f1f1ee") : hex("#0c0c0d");
}
QColor Theme::textDim() const
{
    return m_ink.textDim;
}
QColor Theme::textFaint() const
{
    return m_ink.textFaint;
}
QColor Theme::invert() const
{
    return m_dark ? hex("#f1f1ee") : hex("#0c0c0d");
}
QColor Theme::onInvert() const
{
    return m_dark ? hex("#0c0c0d") : hex("#f6f7f4");
}
QColor Theme::hair() const
{
    return m_dark ? fade(hex("#ffffff"), 0.11) : fade(hex("#0c0c0d"), 0.11);
}
QColor Theme::hairStrong() const
{
    return m_dark ? fade(hex("#ffffff"), 0.20) : fade(hex("#0c0c0d"), 0.18);
}
// Holds the same values as surface() in both themes. The three accent tints are mixed over it, and
// accentSoft is also a text ground, so a change here shifts the inks too.
QColor Theme::tintbase() const
{
    return m_dark ? hex("#1a1b1f") : hex("#ffffff");
}
QColor Theme::accentSoft() const
{
    return mix(m_accent, 0.20, tintbase());
}
QColor Theme::accentSoft2() const
{
    return mix(m_accent, 0.34, tintbase());
}
QColor Theme::accentEdge() const
{
    return mix(m_accent, 0.58, tintbase());
}
QColor Theme::accentDeep() const
{
    return m_ink.accentDeep;
}
QColor Theme::accentInk() const
{
    return m_ink.accent;
}
QColor Theme::dangerInk() const
{
    return m_ink.danger;
}
QColor Theme::dangerTint() const
{
    return mix(danger(), 0.10, surface());
}
QColor Theme::dangerFill() const
{
    return m_ink.dangerFill;
}
QColor Theme::onDanger() const
{
    return hex("#ffffff");
}
QColor Theme::surfaceLocked() const
{
    return mix(text(), 0.07, surface());
}
QColor Theme::lockedInk() const
{
    return m_ink.locked;
}
// Declared CONSTANT to QML, like onDanger, warn and warnDeep, so it must not depend on m_dark:
// bindings would not be told of the change.
QColor Theme::danger() const
{
    return hex("#e5484d");
}
QColor Theme::warn() const
{
    return hex("#f59e0b");
}
QColor Theme::warnDeep() const
{
    return hex("#b45309");
}
// Glow factor 0.7 × 13%, the same in both themes.
QColor Theme::glow() const
{
    return mix(m_accent, 0.7 * 0.13, bg());
}

// glow() and accentSoft() contain the accent, which is why even the gray inks are mixed again when
// only the accent changes.
QList<QColor> Theme::textGrounds() const
{
    return {bg(), glow(), surface(), surface2(), cream(), accentSoft()};
}

// cream() and accentSoft() are absent, so accentInk and dangerInk are not fitted to them;
// accentDeep is.
QList<QColor> Theme::statusGrounds() const
{
    return {bg(), glow(), surface(), surface2()};
}

// Each text color starts from its mix and takes as much more of the text color
// as it needs to stay readable on every ground. Worked out once per change of
// theme or accent: QML reads these on every binding.
void Theme::mixInks()
{
    const QList<QColor> grounds = textGrounds();
    const QList<QColor> statuses = statusGrounds();
    // Pulls toward text(), which lightens inks in the dark theme and darkens them in the light
    // one. dangerFill goes without this helper, because a light text() would move the red toward
    // its white label.
    const auto readable = [&](const QColor &color, const QList<QColor> &on) {
        return ColorMath::readableOn(color, on, text());
    };
    m_ink.textDim = readable(m_dark ? mix(hex("#f1f1ee"), 0.62, surface()) : mix(hex("#0c0c0d"), 0.58, surface()),
                             grounds);
    m_ink.textFaint = readable(mix(text(), 0.48, surface()), grounds);
    m_ink.accentDeep = readable(mix(m_accent, 0.72, hex("#0c0c0d")), grounds);
    m_ink.accent = readable(m_accent, statuses);
    m_ink.danger = readable(danger(), QList<QColor>(statuses) << dangerTint());
    // The button keeps white text and its red: the red takes what dark it needs.
    m_ink.dangerFill = ColorMath::readableOn(danger(), {onDanger()}, hex("#0c0c0d"));
    // A locked name starts from the text at 40% on its fill, as its icon is dimmed.
    m_ink.locked = readable(mix(text(), 0.40, surfaceLocked()), {surfaceLocked()});
}

QVector4D Theme::premultiplied(const QColor &color)
{
    // White at alpha 0.5 becomes (0.5, 0.5, 0.5, 0.5); a blend that expects premultiplied input
    // would draw unscaled channels too bright.
    const float alpha = color.alphaF();
    return {color.redF() * alpha, color.greenF() * alpha, color.blueF() * alpha, alpha};
}

QVariantList Theme::shadowSoft() const
{
    return {layer(0, 1, 0, 0, hair())};
}

QVariantList Theme::shadowFloat() const
{
    if (m_dark)
        return {layer(0, 22, 48, -20, fade(Qt::black, 0.60)), layer(0, 2, 10, -4, fade(Qt::black, 0.40))};
    return {layer(0, 18, 40, -22, fade(hex("#0c0c0d"), 0.60)), layer(0, 2, 8, -4, fade(hex("#0c0c0d"), 0.40))};
}

QVariantList Theme::shadowApp() const
{
    if (m_dark)
        return {layer(0, 5, 18, -7, fade(Qt::black, 0.55)), layer(0, 1, 4, -2, fade(Qt::black, 0.40))};
    return {layer(0, 5, 18, -8, fade(hex("#0c0c0d"), 0.26)), layer(0, 1, 4, -2, fade(hex("#0c0c0d"), 0.16))};
}

} // namespace quenza
