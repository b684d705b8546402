/*
 * Checks the color arithmetic in ColorMath and the palette that Theme derives from a theme name
 * and an accent text. Where a slot has a partner ending in _data, Qt Test runs it once per row of
 * that partner, and QFETCH finds a value by its column name. Theme tests build their own Theme,
 * set theme and accent, and read the derived colors straight back, so no test leans on state
 * another one left. Mixed colors are compared through near, fixed ones mostly exactly, and text
 * colors by their contrast ratio of at least 4.5.
 */
#include "views/style/ColorMath.h"
#include "views/style/Theme.h"

#include <QSignalSpy>
#include <QTest>

using namespace quenza;

namespace {

// Allows each channel to be off by one, because a mixed color depends on how its fractions are
// rounded. An expected red of 42 accepts 41 to 43.
bool near(const QColor &actual, const QColor &expected)
{
    // Alpha counts as well, so a translucent token such as hair (alpha 28) cannot pass as an
    // opaque color of the same red, green and blue.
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
        // These seven swatches also open the accent list of textIsReadable_data; a swatch added to
        // one list belongs in the other.
        for (const char *swatch : {"#c4b5ff", "#ff8fd6", "#c6ef4e", "#f3f04a", "#8fd0ff", "#ff9e7a", "#8ff0c4"})
            QTest::newRow(swatch) << swatch << "#0c0c0d";
        QTest::newRow("white") << "#ffffff"
                               << "#0c0c0d";
        // The dark text color used as an accent must get white, or the text would vanish into its
        // own fill.
        QTest::newRow("dark text color") << "#0c0c0d"
                                         << "#ffffff";
        QTest::newRow("black") << "#000000"
                               << "#ffffff";
        // The closest call among these rows: on #6c5ce7 white reaches about 4.9:1 and the dark
        // text about 4.0:1, so white wins.
        QTest::newRow("violet") << "#6c5ce7"
                                << "#ffffff";
        // The same color as the row above in another spelling, so neither the hash nor the letter
        // case may change the answer.
        QTest::newRow("no hash, upper case") << "6C5CE7"
                                             << "#ffffff";
        // Read as black, #000 would get white text like #000000 does. The dark text expected here
        // shows that the short form is not parsed.
        QTest::newRow("three digits count as white") << "#000"
                                                     << "#0c0c0d";
        QTest::newRow("not a color counts as white") << "banana"
                                                     << "#0c0c0d";
    }
    void onAccent()
    {
        QFETCH(QString, accent);
        QFETCH(QString, text);
        QCOMPARE(ColorMath::onAccent(accent), text);
    }

    void tieGivesWhite()
    {
        // The first ratio belongs to white and the second to the dark text. At 4.5 against 4.5
        // white is taken; at 4.4 against 4.5 the dark text has more contrast and wins.
        QCOMPARE(ColorMath::readableText(4.5, 4.5), QStringLiteral("#ffffff"));
        QCOMPARE(ColorMath::readableText(4.4, 4.5), QStringLiteral("#0c0c0d"));
    }

    void tokens_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("token");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("light bg") << "light"
                                  << "bg" << QColor(0xf3, 0xf4, 0xf2);
        QTest::newRow("dark surface2") << "dark"
                                       << "surface2" << QColor(0x26, 0x28, 0x2e);
        // Dim and faint text take more of the text color than their mixes (114 and 138
        // in the light theme, 159 in the dark) until they read on every fill.
        QTest::newRow("light textDim") << "light"
                                       << "textDim" << QColor(108, 108, 109);
        QTest::newRow("dark textDim") << "dark"
                                      << "textDim" << QColor(166, 166, 166);
        // The same value as textDim in the light theme: both are darkened just until they read,
        // and they meet at that limit.
        QTest::newRow("light textFaint") << "light"
                                         << "textFaint" << QColor(108, 108, 109);
        // The dark text color at alpha 28 of 255, about 11 %. It stays translucent, so the line
        // takes on the ground it is drawn over.
        QTest::newRow("light hair") << "light"
                                    << "hair" << QColor(12, 12, 13, 28);
        QTest::newRow("dark hairStrong") << "dark"
                                         << "hairStrong" << QColor(255, 255, 255, 51);
        // A fifth of the default accent #c4b5ff over white: red is 255 - 0.2 × 59 = 243, green 255
        // - 0.2 × 74 = 240, and blue stays 255.
        QTest::newRow("light accentSoft") << "light"
                                          << "accentSoft" << QColor(243, 240, 255);
        // About 34 % of the accent over the dark card color #1a1b1f: red is 26 + 0.34 × 170, close
        // to 84.
        QTest::newRow("dark accentSoft2") << "dark"
                                          << "accentSoft2" << QColor(84, 80, 107);
        // 58 % of the accent over white: red is 255 - 0.58 × 59 = 221 and green 255 - 0.58 × 74 =
        // 212.
        QTest::newRow("light accentEdge") << "light"
                                          << "accentEdge" << QColor(221, 212, 255);
        QTest::newRow("dark accentDeep") << "dark"
                                         << "accentDeep" << QColor(169, 161, 200);
        // The lavender is too pale to read as text on light fills, so 46 % of the text color goes
        // in: red is 196 - 0.46 × 184 = 111.
        QTest::newRow("light accentInk") << "light"
                                         << "accentInk" << QColor(111, 103, 144);
        // On the dark fills the accent already reads, so it is used unmixed.
        QTest::newRow("dark accentInk is the accent") << "dark"
                                                      << "accentInk" << QColor(0xc4, 0xb5, 0xff);
        QTest::newRow("dark surfaceLocked") << "dark"
                                            << "surfaceLocked" << QColor(41, 42, 45);
        // About 9 % of the accent over the light bg (243, 244, 242): green falls from 244 to 238
        // while blue rises from 242 to 243.
        QTest::newRow("light glow") << "light"
                                    << "glow" << QColor(239, 238, 243);
        QTest::newRow("dark onInvert") << "dark"
                                       << "onInvert" << QColor(0x0c, 0x0c, 0x0d);
        QTest::newRow("danger") << "dark"
                                << "danger" << QColor(0xe5, 0x48, 0x4d);
    }
    void tokens()
    {
        QFETCH(QString, theme);
        QFETCH(QString, token);
        QFETCH(QColor, expected);
        // No accent is set, so the accent rows above rest on the default #c4b5ff. A new default
        // would change their expected values.
        Theme palette(FontFamilies{});
        palette.setTheme(theme);
        // Looks the token up as a Qt property by name. An unknown name gives an invalid QColor,
        // which reads as opaque black and matches none of the expected colors.
        const QColor actual = palette.property(token.toLatin1()).value<QColor>();
        QVERIFY2(near(actual, expected),
                 qPrintable(actual.name(QColor::HexArgb) + " vs " + expected.name(QColor::HexArgb)));
    }

    void setThemeAndAccentApplyAtOnce()
    {
        Theme palette(FontFamilies{});
        QSignalSpy themeChanged(&palette, &Theme::themeChanged);
        QSignalSpy accentChanged(&palette, &Theme::accentChanged);
        QSignalSpy paletteChanged(&palette, &Theme::paletteChanged);
        QCOMPARE(palette.theme(), QStringLiteral("light"));
        QCOMPARE(palette.accentText(), QStringLiteral("#c4b5ff"));

        // The results are read right after each setter without running an event loop, so the
        // palette has to be updated and the signals sent before the setter returns.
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
        // A fifth of the accent over the dark card colour #1a1b1f.
        QVERIFY(near(palette.accentSoft(), QColor(0x2a, 0x28, 0x47)));
        // One paletteChanged for the theme and one for the accent: each setter announces the
        // derived colors once, however many of them changed.
        QCOMPARE(paletteChanged.count(), 2);

        // Setting the values already held must stay silent, so the count remains 2.
        palette.setTheme(QStringLiteral("dark"));
        palette.setAccent(QStringLiteral("#6c5ce7"));
        QCOMPARE(paletteChanged.count(), 2);
    }

    // A bad accent text is kept as the accent but never leaves accent surfaces blank.
    void badAccent_data()
    {
        QTest::addColumn<QString>("accent");
        QTest::addColumn<QColor>("drawn");
        QTest::newRow("garbage") << "not-a-color" << QColor(0xc4, 0xb5, 0xff);
        QTest::newRow("empty") << "" << QColor(0xc4, 0xb5, 0xff);
        // Color names are drawn as the color they name and do not fall back to the default
        // lavender.
        QTest::newRow("color name") << "navy" << QColor(0, 0, 128);
        QTest::newRow("six digits without hash") << "6c5ce7" << QColor(0x6c, 0x5c, 0xe7);
    }
    void badAccent()
    {
        QFETCH(QString, accent);
        QFETCH(QColor, drawn);
        Theme palette(FontFamilies{});
        palette.setAccent(accent);
        // The text comes back exactly as given, even when the color drawn in its place is the
        // default one.
        QCOMPARE(palette.accentText(), accent);
        QCOMPARE(palette.accent(), drawn);
        // The on-color is decided from the raw accent text, so Theme and ColorMath must agree on
        // how that text is read.
        QCOMPARE(palette.onAccent(), QColor::fromString(ColorMath::onAccent(accent)));
    }

    // Every color that carries text reaches 4.5:1 on every fill text stands on, in
    // both themes and with every accent the theme dialog offers (and a few custom
    // ones); the on-colors reach it on their own fills, danger text on the hover tint
    // of a destructive menu item, locked names on the locked fill.
    void textIsReadable_data()
    {
        QTest::addColumn<QString>("theme");
        QTest::addColumn<QString>("accent");
        for (const char *theme : {"light", "dark"}) {
            // Ten accents in each of two themes make 20 rows. Black and white are the extremes,
            // where a mix has the least room to keep text apart from its fill.
            for (const char *swatch : {"#c4b5ff", "#ff8fd6", "#c6ef4e", "#f3f04a", "#8fd0ff", "#ff9e7a", "#8ff0c4",
                                       "#000000", "#ffffff", "#e5484d"})
                QTest::addRow("%s %s", theme, swatch) << theme << swatch;
        }
    }
    void textIsReadable()
    {
        QFETCH(QString, theme);
        QFETCH(QString, accent);
        Theme palette(FontFamilies{});
        palette.setTheme(theme);
        palette.setAccent(accent);
        // The names in the lists below must be spelled as Theme's properties, since an unknown
        // name yields an invalid QColor and no error.
        const auto token = [&](const char *name) { return palette.property(name).value<QColor>(); };

        // Text on the window, the surfaces and the tint of an on card; the accent and
        // danger colors as text (statuses, counts) on the window and the surfaces.
        const char *texts[] = {"text", "textDim", "textFaint", "accentDeep"};
        const char *grounds[] = {"bg", "glow", "surface", "surface2", "cream", "accentSoft"};
        const char *statuses[] = {"accentInk", "dangerInk"};
        // Starts with the pairs that occur once. The loops add 4 × 6 = 24 text pairs and 2 × 4 = 8
        // status pairs, so each row checks 39.
        QList<std::pair<const char *, const char *>> pairs = {
            {"onInvert", "invert"},     {"onAccent", "accent"},         {"text", "accentSoft2"},
            {"text", "surfaceLocked"},  {"lockedInk", "surfaceLocked"}, {"onDanger", "dangerFill"},
            {"dangerInk", "dangerTint"}};
        for (const char *text : texts) {
            for (const char *ground : grounds)
                pairs.emplaceBack(text, ground);
        }
        for (const char *status : statuses) {
            for (const char *ground : {"bg", "glow", "surface", "surface2"})
                pairs.emplaceBack(status, ground);
        }
        for (const auto &[text, ground] : pairs) {
            const double ratio = ColorMath::contrast(token(text), token(ground));
            // The limit has no tolerance: 4.49 fails although it is nearly there. The first
            // failing pair ends its row, and the message names both colors and the ratio.
            QVERIFY2(ratio >= 4.5,
                     qPrintable(
                         QStringLiteral("%1 %2 on %3 %4: %5:1")
                             .arg(QLatin1String(text), token(text).name(), QLatin1String(ground), token(ground).name())
                             .arg(ratio, 0, 'f', 2)));
        }
    }

    // A color that already reads is kept; one that does not takes the least of the
    // text color that makes it read, on the worst of its grounds.
    void readableOnMixesNoMoreThanNeeded()
    {
        const QColor dark(0x0c, 0x0c, 0x0d);
        const QColor white(Qt::white);
        QCOMPARE(ColorMath::readableOn(dark, {white}, dark), dark);
        const QColor lavender(0xc4, 0xb5, 0xff);
        // The darker of these two grounds, #f3f4f2, gives dark text less contrast than white does,
        // so it decides how much is mixed in.
        const QList<QColor> grounds = {white, QColor(0xf3, 0xf4, 0xf2)};
        // 45 % of the text color over the lavender reads on #f3f4f2 (4.60); 44 %, #736b95,
        // would not (4.46).
        const QColor mixed = ColorMath::readableOn(lavender, grounds, dark);
        // Red is 196 - 0.45 × 184 = 113 (0x71), green 181 - 0.45 × 169 = 105 (0x69) and blue 255 -
        // 0.45 × 242 = 146 (0x92).
        QCOMPARE(mixed, QColor(0x71, 0x69, 0x92));
        QVERIFY(ColorMath::contrast(mixed, QColor(0xf3, 0xf4, 0xf2)) >= 4.5);
        // Shows that one percent less would miss the limit, which makes the mix above the smallest
        // that passes.
        QVERIFY(ColorMath::contrast(QColor(0x73, 0x6b, 0x95), QColor(0xf3, 0xf4, 0xf2)) < 4.5);
    }

    void unknownThemeIsLight()
    {
        Theme palette(FontFamilies{});
        // Goes to dark first because light is also the default: if the unknown name were simply
        // ignored, the theme would still be dark.
        palette.setTheme(QStringLiteral("dark"));
        palette.setTheme(QStringLiteral("sepia"));
        QCOMPARE(palette.theme(), QStringLiteral("light"));
    }
};

// QColor and Theme work without a window here, so a core application without a display is enough.
QTEST_GUILESS_MAIN(ThemeTest)
#include "ThemeTest.moc"
