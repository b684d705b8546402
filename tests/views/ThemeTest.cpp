#include "views/style/ColorMath.h"
#include "views/style/Theme.h"

#include <QSignalSpy>
#include <QTest>

using namespace quenza;

namespace {

bool near(const QColor &actual, const QColor &expected)
{
    return std::abs(actual.red() - expected.red()) <= 1 && std::abs(actual.green() - expected.green()) <= 1
           && std::abs(actual.blue() - expected.blue()) <= 1 && std::abs(actual.alpha() - expected.alpha()) <= 1;
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void onAccent_data()
    {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QString>("text");
        for (const char *swatch : {"#c4b5ff", "#ff8fd6", "#c6ef4e", "#f3f04a", "#8fd0ff", "#ff9e7a", "#8ff0c4"})
            QTest::newRow(swatch) << swatch << "#0c0c0d";
        QTest::newRow("white") << "#ffffff" << "#0c0c0d";
        QTest::newRow("dark text colour") << "#0c0c0d" << "#ffffff";
        QTest::newRow("black") << "#000000" << "#ffffff";
        QTest::newRow("violet") << "#6c5ce7" << "#ffffff";
        QTest::newRow("no hash, upper case") << "6C5CE7" << "#ffffff";
        QTest::newRow("three digits count as white") << "#000" << "#0c0c0d";
        QTest::newRow("not a colour counts as white") << "banana" << "#0c0c0d";
    }
    void onAccent()
    {
        QFETCH(QString, accent);
        QFETCH(QString, text);
        QCOMPARE(ColorMath::onAccent(accent), text);
    }

    void tieGivesWhite()
    {
        QCOMPARE(ColorMath::readableText(4.5, 4.5), QStringLiteral("#ffffff"));
        QCOMPARE(ColorMath::readableText(4.4, 4.5), QStringLiteral("#0c0c0d"));
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("light bg") << "light" << "bg" << QColor(0xf3, 0xf4, 0xf2);
        QTest::newRow("dark surface2") << "dark" << "surface2" << QColor(0x26, 0x28, 0x2e);
        QTest::newRow("light textDim") << "light" << "textDim" << QColor(114, 114, 115);
        QTest::newRow("dark textDim") << "dark" << "textDim" << QColor(159, 160, 159);
        QTest::newRow("light textFaint") << "light" << "textFaint" << QColor(138, 138, 139);
        QTest::newRow("light hair") << "light" << "hair" << QColor(12, 12, 13, 28);
        QTest::newRow("dark hairStrong") << "dark" << "hairStrong" << QColor(255, 255, 255, 51);
        QTest::newRow("light accentSoft") << "light" << "accentSoft" << QColor(243, 240, 255);
        QTest::newRow("dark accentSoft2") << "dark" << "accentSoft2" << QColor(84, 80, 107);
        QTest::newRow("light accentEdge") << "light" << "accentEdge" << QColor(221, 212, 255);
        QTest::newRow("accentDeep") << "dark" << "accentDeep" << QColor(144, 134, 187);
        QTest::newRow("dark surfaceLocked") << "dark" << "surfaceLocked" << QColor(41, 42, 45);
        QTest::newRow("light glow") << "light" << "glow" << QColor(239, 238, 243);
        QTest::newRow("dark onInvert") << "dark" << "onInvert" << QColor(0x0c, 0x0c, 0x0d);
        QTest::newRow("danger") << "dark" << "danger" << QColor(0xe5, 0x48, 0x4d);
    }
    void tokens()
    {
        QFETCH(QString, theme);
        QFETCH(QString, token);
        QFETCH(QColor, expected);
        Theme palette(FontFamilies{});
        palette.setTheme(theme);
        const QColor actual = palette.property(token.toLatin1()).value<QColor>();
        QVERIFY2(near(actual, expected), qPrintable(actual.name(QColor::HexArgb) + " vs " + expected.name(QColor::HexArgb)));
    }

    void setThemeAndAccentApplyAtOnce()
    {
        Theme palette(FontFamilies{});
        QSignalSpy themeChanged(&palette, &Theme::themeChanged);
        QSignalSpy accentChanged(&palette, &Theme::accentChanged);
        QSignalSpy paletteChanged(&palette, &Theme::paletteChanged);
        QCOMPARE(palette.theme(), QStringLiteral("light"));
        QCOMPARE(palette.accentText(), QStringLiteral("#c4b5ff"));

        palette.setTheme(QStringLiteral("dark"));
        QCOMPARE(themeChanged.count(), 1);
        QCOMPARE(themeChanged.first().first().toString(), QStringLiteral("dark"));
        QCOMPARE(palette.bg(), QColor(0x0c, 0x0c, 0x0e));
        // The derived on-accent holds in the dark theme too: dark text on lavender.
        QCOMPARE(palette.onAccent(), QColor(0x0c, 0x0c, 0x0d));

        palette.setAccent(QStringLiteral("#6c5ce7"));
        QCOMPARE(accentChanged.count(), 1);
        QCOMPARE(palette.accent(), QColor(0x6c, 0x5c, 0xe7));
        QCOMPARE(palette.onAccent(), QColor(Qt::white));
        QVERIFY(near(palette.accentSoft(), ColorMath::mix(QColor(0x6c, 0x5c, 0xe7), 0.2, QColor(0x1a, 0x1b, 0x1f))));
        QCOMPARE(paletteChanged.count(), 2);

        palette.setTheme(QStringLiteral("dark"));
        palette.setAccent(QStringLiteral("#6c5ce7"));
        QCOMPARE(paletteChanged.count(), 2);
    }

    // A bad accent text is kept as the accent but never leaves accent surfaces blank.
    void badAccent_data()
    {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QColor>("drawn");
        QTest::newRow("garbage") << "not-a-colour" << QColor(0xc4, 0xb5, 0xff);
        QTest::newRow("empty") << "" << QColor(0xc4, 0xb5, 0xff);
        QTest::newRow("colour name") << "navy" << QColor(0, 0, 128);
        QTest::newRow("six digits without hash") << "6c5ce7" << QColor(0x6c, 0x5c, 0xe7);
    }
    void badAccent()
    {
        QFETCH(QString, accent);
        QFETCH(QColor, drawn);
        Theme palette(FontFamilies{});
        palette.setAccent(accent);
        QCOMPARE(palette.accentText(), accent);
        QCOMPARE(palette.accent(), drawn);
        QCOMPARE(palette.onAccent(), QColor::fromString(ColorMath::onAccent(accent)));
    }

    void unknownThemeIsLight()
    {
        Theme palette(FontFamilies{});
        palette.setTheme(QStringLiteral("dark"));
        palette.setTheme(QStringLiteral("sepia"));
        QCOMPARE(palette.theme(), QStringLiteral("light"));
    }
};

QTEST_GUILESS_MAIN(ThemeTest)
#include "ThemeTest.moc"
