#pragma once

#include "views/style/FontFamilies.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVector4D>
#include <QtQml/qqmlregistration.h>

class QQmlEngine;
class QJSEngine;

namespace quenza {

// The color tokens of the light and dark themes with the accent and the
// tints derived from it, plus radii, shadows, type faces and transition
// times. QML reaches the one instance C++ made (see setQmlInstance).
// setTheme/setAccent apply at once; the deck stores the values on the
// themeChanged/accentChanged signals.
class Theme : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

    Q_PROPERTY(QString theme READ theme NOTIFY themeChanged)
    Q_PROPERTY(bool dark READ dark NOTIFY themeChanged)
    Q_PROPERTY(QString accentText READ accentText NOTIFY accentChanged)

    Q_PROPERTY(QColor bg READ bg NOTIFY paletteChanged)
    Q_PROPERTY(QColor surface READ surface NOTIFY paletteChanged)
    Q_PROPERTY(QColor surface2 READ surface2 NOTIFY paletteChanged)
    Q_PROPERTY(QColor cream READ cream NOTIFY paletteChanged)
    Q_PROPERTY(QColor text READ text NOTIFY paletteChanged)
    Q_PROPERTY(QColor textDim READ textDim NOTIFY paletteChanged)
    Q_PROPERTY(QColor textFaint READ textFaint NOTIFY paletteChanged)
    Q_PROPERTY(QColor invert READ invert NOTIFY paletteChanged)
    Q_PROPERTY(QColor onInvert READ onInvert NOTIFY paletteChanged)
    Q_PROPERTY(QColor hair READ hair NOTIFY paletteChanged)
    Q_PROPERTY(QColor hairStrong READ hairStrong NOTIFY paletteChanged)
    Q_PROPERTY(QColor tintbase READ tintbase NOTIFY paletteChanged)
    Q_PROPERTY(QColor accent READ accent NOTIFY paletteChanged)
    Q_PROPERTY(QColor onAccent READ onAccent NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentSoft READ accentSoft NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentSoft2 READ accentSoft2 NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentEdge READ accentEdge NOTIFY paletteChanged)
    Q_PROPERTY(QColor accentDeep READ accentDeep NOTIFY paletteChanged)
    // The accent and the danger color where they color text on the theme's surfaces
    // (danger text also on dangerTint, the hover fill of a destructive menu item).
    Q_PROPERTY(QColor accentInk READ accentInk NOTIFY paletteChanged)
    Q_PROPERTY(QColor dangerInk READ dangerInk NOTIFY paletteChanged)
    Q_PROPERTY(QColor dangerTint READ dangerTint NOTIFY paletteChanged)
    // The fill of a destructive button, as deep as white text (onDanger) needs on it.
    Q_PROPERTY(QColor dangerFill READ dangerFill NOTIFY paletteChanged)
    Q_PROPERTY(QColor onDanger READ onDanger CONSTANT)
    Q_PROPERTY(QColor surfaceLocked READ surfaceLocked NOTIFY paletteChanged)
    // The names and key texts of locked entries: dimmed, yet readable on surfaceLocked.
    Q_PROPERTY(QColor lockedInk READ lockedInk NOTIFY paletteChanged)
    Q_PROPERTY(QColor danger READ danger CONSTANT)
    Q_PROPERTY(QColor warn READ warn CONSTANT)
    Q_PROPERTY(QColor warnDeep READ warnDeep CONSTANT)
    // The window surface's highlight: mix(accent 9.1%, bg), centred at
    // (glowCenterX, glowCenterY) of the window, radii glowRadiusX/Y of its
    // size, fading to nothing at glowFadeAt of the radius.
    Q_PROPERTY(QColor glow READ glow NOTIFY paletteChanged)
    Q_PROPERTY(qreal glowCenterX MEMBER glowCenterX CONSTANT)
    Q_PROPERTY(qreal glowCenterY MEMBER glowCenterY CONSTANT)
    Q_PROPERTY(qreal glowRadiusX MEMBER glowRadiusX CONSTANT)
    Q_PROPERTY(qreal glowRadiusY MEMBER glowRadiusY CONSTANT)
    Q_PROPERTY(qreal glowFadeAt MEMBER glowFadeAt CONSTANT)

    Q_PROPERTY(int radiusLarge MEMBER radiusLarge CONSTANT)
    Q_PROPERTY(int radiusMedium MEMBER radiusMedium CONSTANT)
    Q_PROPERTY(int radiusSmall MEMBER radiusSmall CONSTANT)
    // Each shadow is a list of layers {x, y, blur, spread, color}, drawn in order.
    Q_PROPERTY(QVariantList shadowSoft READ shadowSoft NOTIFY paletteChanged)
    Q_PROPERTY(QVariantList shadowFloat READ shadowFloat NOTIFY paletteChanged)
    Q_PROPERTY(QVariantList shadowApp READ shadowApp NOTIFY paletteChanged)

    Q_PROPERTY(QString headingFamily READ headingFamily CONSTANT)
    Q_PROPERTY(QString bodyFamily READ bodyFamily CONSTANT)
    Q_PROPERTY(QString monoFamily READ monoFamily CONSTANT)

    // Color changes of a theme switch: text fades over 350 ms, surfaces over 300 ms.
    Q_PROPERTY(int textFadeMs MEMBER textFadeMs CONSTANT)
    Q_PROPERTY(int surfaceFadeMs MEMBER surfaceFadeMs CONSTANT)

public:
    static constexpr auto defaultAccent = "#c4b5ff";
    static constexpr qreal glowCenterX = 0.92;
    static constexpr qreal glowCenterY = -0.18;
    static constexpr qreal glowRadiusX = 1.10;
    static constexpr qreal glowRadiusY = 0.80;
    static constexpr qreal glowFadeAt = 0.5;
    static constexpr int radiusLarge = 18;
    static constexpr int radiusMedium = 14;
    static constexpr int radiusSmall = 10;
    static constexpr int textFadeMs = 350;
    static constexpr int surfaceFadeMs = 300;

    // Light theme with the default accent.
    explicit Theme(FontFamilies fonts, QObject *parent = nullptr);

    static void setQmlInstance(Theme *instance);
    static Theme *create(QQmlEngine *qmlEngine, QJSEngine *jsEngine);

    // "dark" selects the dark column; any other text the light one.
    Q_INVOKABLE void setTheme(const QString &theme);
    // Any text becomes the accent. A six-digit color (with or without "#")
    // or a color name QColor knows is drawn as given; anything else is drawn
    // with the default accent. The on-accent color follows onAccent(text).
    Q_INVOKABLE void setAccent(const QString &accent);
    Q_INVOKABLE static QString onAccentFor(const QString &colorText);
    // A color as the shaders take it: premultiplied red, green, blue and alpha.
    Q_INVOKABLE static QVector4D premultiplied(const QColor &color);

    QString theme() const { return m_dark ? QStringLiteral("dark") : QStringLiteral("light"); }
    bool dark() const { return m_dark; }
    QString accentText() const { return m_accentText; }

    QColor bg() const;
    QColor surface() const;
    QColor surface2() const;
    QColor cream() const;
    QColor text() const;
    QColor textDim() const;
    QColor textFaint() const;
    QColor invert() const;
    QColor onInvert() const;
    QColor hair() const;
    QColor hairStrong() const;
    QColor tintbase() const;
    QColor accent() const { return m_accent; }
    QColor onAccent() const { return m_onAccent; }
    QColor accentSoft() const;
    QColor accentSoft2() const;
    QColor accentEdge() const;
    QColor accentDeep() const;
    QColor accentInk() const;
    QColor dangerInk() const;
    QColor dangerTint() const;
    QColor dangerFill() const;
    QColor onDanger() const;
    QColor surfaceLocked() const;
    QColor lockedInk() const;
    QColor danger() const;
    QColor warn() const;
    QColor warnDeep() const;
    QColor glow() const;
    QVariantList shadowSoft() const;
    QVariantList shadowFloat() const;
    QVariantList shadowApp() const;

    QString headingFamily() const { return m_fonts.heading; }
    QString bodyFamily() const { return m_fonts.body; }
    QString monoFamily() const { return m_fonts.mono; }

signals:
    void themeChanged(const QString &theme);
    void accentChanged(const QString &accent);
    void paletteChanged();

private:
    // The fills text stands on: the window, the surfaces and the tint of cards that
    // are on (not locked entries, whose text has an ink of its own). Dim, faint and
    // deep accent text reach the AA contrast on all of them.
    QList<QColor> textGrounds() const;
    // The fills the accent and the danger color stand on as text (statuses and
    // counts on the window and the surfaces).
    QList<QColor> statusGrounds() const;
    void mixInks();

    struct Inks {
        QColor textDim;
        QColor textFaint;
        QColor accentDeep;
        QColor accent;
        QColor danger;
        QColor dangerFill;
        QColor locked;
    };

    FontFamilies m_fonts;
    bool m_dark = false;
    QString m_accentText;
    QColor m_accent;
    QColor m_onAccent;
    Inks m_ink;
};

} // namespace quenza
