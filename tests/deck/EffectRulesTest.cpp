// The small rules of a press: what it does to a card (effect kinds, auto-off delays),
// and which hotkeys bring the model's colors back.

#include "deck/EffectKind.h"
#include "deck/ResetColorHotkey.h"

#include <QtTest>

using namespace quenza;

// Lets an EffectKind be a column value in the data tables. The macro belongs at global scope,
// hence the qualified name.
Q_DECLARE_METATYPE(quenza::EffectKind)

class EffectRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Types are matched exactly. A text that is not recognised, even one differing only in case,
    // falls back to Toggle.
    void effectKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<EffectKind>("kind");
        QTest::newRow("expression") << "ToggleExpression" << EffectKind::Expression;
        QTest::newRow("color preset") << "ArtMeshColorPreset" << EffectKind::ColorPreset;
        QTest::newRow("animation") << "TriggerAnimation" << EffectKind::OneShot;
        QTest::newRow("move") << "MoveModel" << EffectKind::OneShot;
        QTest::newRow("overlay") << "ScreenColorOverlay" << EffectKind::Toggle;
        QTest::newRow("item scene") << "ToggleItemScene" << EffectKind::Toggle;
        QTest::newRow("unknown") << "SomethingNew" << EffectKind::Toggle;
        QTest::newRow("case matters") << "toggleexpression" << EffectKind::Toggle;
    }

    void effectKinds()
    {
        QFETCH(QString, type);
        QFETCH(EffectKind, kind);
        QCOMPARE(effectKind(type), kind);
    }

    // A one-shot has a fixed delay of 1000 ms, and an expression uses its own seconds when they
    // are above zero. The other two kinds get no delay even with 4 seconds given, so the kind is
    // decisive.
    void autoOffDelays_data()
    {
        QTest::addColumn<EffectKind>("kind");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("delay"); // -1: none
        QTest::newRow("one-shot") << EffectKind::OneShot << 0.0 << qint64(1000);
        QTest::newRow("one-shot ignores seconds") << EffectKind::OneShot << 7.0 << qint64(1000);
        QTest::newRow("expression with time") << EffectKind::Expression << 2.5 << qint64(2500);
        // 1.0006 s is 1000.6 ms, which rounds to 1001; cutting off the fraction would give 1000.
        QTest::newRow("expression rounds") << EffectKind::Expression << 1.0006 << qint64(1001);
        QTest::newRow("expression without time") << EffectKind::Expression << 0.0 << qint64(-1);
        QTest::newRow("expression negative") << EffectKind::Expression << -3.0 << qint64(-1);
        QTest::newRow("color") << EffectKind::ColorPreset << 4.0 << qint64(-1);
        QTest::newRow("toggle") << EffectKind::Toggle << 4.0 << qint64(-1);
    }

    void autoOffDelays()
    {
        QFETCH(EffectKind, kind);
        QFETCH(double, seconds);
        QFETCH(qint64, delay);
        const auto result = autoOffDelay(kind, seconds);
        // An empty result becomes the -1 of the table, which no real delay in it uses.
        QCOMPARE(result.value_or(-1), delay);
    }

    // Type and name must both fit: the type has to be about color and the name has to hold a reset
    // word. The last two rows each fail one half, "Blush Pink" by its name and ToggleExpression by
    // its type.
    void resetColorTest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("qualifies");
        QTest::newRow("reset preset") << "ArtMeshColorPreset"
                                      << "Reset Colours" << true;
        // Spaces are ignored in the name, so "De fault" counts as "default".
        QTest::newRow("spaces inside the word") << "ArtMeshColorPreset"
                                                << "De fault" << true;
        QTest::newRow("chinese") << "ArtMeshColorPreset"
                                 << "顏色 還原" << true;
        QTest::newRow("simplified") << "ArtMeshColorPreset"
                                    << "颜色重置" << true;
        // The word may stand among others and in capitals.
        QTest::newRow("overlay none") << "ScreenColorOverlay"
                                      << "Overlay NONE" << true;
        // The type need not be a known one: "Tint" within it is enough, as "Colour" is in the row
        // below.
        QTest::newRow("tint type") << "CustomTint"
                                   << "normal" << true;
        QTest::newRow("colour spelling in the type") << "ColourThing"
                                                     << "Clear" << true;
        QTest::newRow("color name only") << "ArtMeshColorPreset"
                                         << "Blush Pink" << false;
        QTest::newRow("not a color type") << "ToggleExpression"
                                          << "Reset" << false;
    }

    void resetColorTest()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, qualifies);
        QCOMPARE(isResetColorHotkey(type, name), qualifies);
    }
};

// Runs without a display, as the rules work on plain values.
QTEST_GUILESS_MAIN(EffectRulesTest)
#include "EffectRulesTest.moc"
