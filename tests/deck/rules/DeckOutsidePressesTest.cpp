// Hotkeys run in VTube Studio itself (not by the deck): the cards' marks follow what
// VTube Studio did, and none of the deck's rules acts on such a press.

#include "DeckFixture.h"
#include "LoopbackDeckRig.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

constexpr int Wait = 5000;

ExclusiveGroup group(const char *id, QStringList members)
{
    ExclusiveGroup g;
    g.id = QLatin1String(id);
    g.members = std::move(members);
    return g;
}

// Presses the hotkey in VTube Studio and lets the event and what follows it run.
void press(DeckFixture &f, const QString &id, int port = DeckFixture::Port)
{
    QVERIFY(f.vts(port).pressHotkey(id));
    f.scheduler.advance(100);
}

} // namespace

class DeckOutsidePressesTest : public QObject {
    Q_OBJECT
private slots:
    void marksFollowVtubeStudio_data();
    void marksFollowVtubeStudio();
    void expressionEndedByVtubeStudioGoesOff();
    void noRuleActsOnAPressFromOutside();
    void ownTriggersAreNotFollowedTwice();
    void onlyTheFollowedInstanceCounts();
    void modelSwitchAndPressOverLoopback();
};

void DeckOutsidePressesTest::marksFollowVtubeStudio_data()
{
    QTest::addColumn<QStringList>("on");       // marked on before
    QTest::addColumn<QStringList>("pressed");  // pressed in VTube Studio, in order
    QTest::addColumn<QStringList>("expected"); // marked on after
    QTest::newRow("toggle on") << QStringList{} << QStringList{"A"} << QStringList{"A"};
    QTest::newRow("toggle on and off") << QStringList{} << QStringList{"A", "A"} << QStringList{};
    QTest::newRow("toggle off") << QStringList{"A", "B"} << QStringList{"B"} << QStringList{"A"};
    QTest::newRow("color preset replaces the other") << QStringList{"PB"} << QStringList{"PA"} << QStringList{"PA"};
    QTest::newRow("color preset off") << QStringList{"PA"} << QStringList{"PA"} << QStringList{};
    QTest::newRow("animation leaves no mark") << QStringList{} << QStringList{"Anim"} << QStringList{};
    QTest::newRow("expression as VTube Studio says") << QStringList{} << QStringList{"Smile"} << QStringList{"Smile"};
    QTest::newRow("expression off again") << QStringList{} << QStringList{"Smile", "Smile"} << QStringList{};
    QTest::newRow("stale expression mark corrected")
        << QStringList{"Smile"} << QStringList{"Smile"} << QStringList{"Smile"};
    QTest::newRow("screen overlay flips") << QStringList{"A"} << QStringList{"Overlay"} << QStringList{"A", "Overlay"};
}

void DeckOutsidePressesTest::marksFollowVtubeStudio()
{
    QFETCH(QStringList, on);
    QFETCH(QStringList, pressed);
    QFETCH(QStringList, expected);
    DeckFixture f;
    for (const QString &id : on)
        f.deck().toggleHotkeyEnabled(id);
    f.clearSent();
    for (const QString &id : pressed)
        press(f, id);
    QCOMPARE(f.enabledIds(), expected);
    // The marks are stored, and nothing went to VTube Studio but state reads.
    QCOMPARE(f.triggered(), QStringList{});
    QVERIFY(!f.sent().contains(QStringLiteral("ExpressionActivationRequest")));
    const Json meta = f.storedProfile().value("hotkey_meta", Json::object());
    for (const QString &id : expected)
        QCOMPARE(meta.value(id.toStdString(), Json::object()).value("enabled", false), true);
}

void DeckOutsidePressesTest::expressionEndedByVtubeStudioGoesOff()
{
    DeckFixture f;
    press(f, QStringLiteral("Angry"));
    QVERIFY(f.enabled(QStringLiteral("Angry")));
    // VTube Studio ends it 4.28 s after the press (press() let 100 ms pass), and so
    // does the card: the 80 ms read found 4.2 s left.
    f.scheduler.advance(4280 - 100 - 1);
    QVERIFY(f.enabled(QStringLiteral("Angry")));
    f.scheduler.advance(1);
    QVERIFY(!f.enabled(QStringLiteral("Angry")));
}

void DeckOutsidePressesTest::noRuleActsOnAPressFromOutside()
{
    DeckFixture f;
    f.deck().setExclusiveGroups({group("g1", {QStringLiteral("A"), QStringLiteral("B")})});
    f.meta(QStringLiteral("A"), Json{{"cooldown", 5}, {"autorevert", 2}});
    f.deck().toggleHotkeyEnabled(QStringLiteral("B"));
    // C needs A off; pressing A in VTube Studio breaks that, and the deck leaves C alone.
    f.meta(QStringLiteral("C"),
           Json{{"conditions", Json::array({Json{{"hotkeyId", "A"}, {"kind", "hotkey"}, {"state", "off"}}})}});
    f.deck().toggleHotkeyEnabled(QStringLiteral("C"));
    f.clearSent();

    press(f, QStringLiteral("A"));
    QCOMPARE(f.enabledIds(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QVERIFY(!f.deck().hotkey(QStringLiteral("A"))->cooldownUntil);
    QCOMPARE(f.deck().autoReverts().pendingCount(DeckFixture::Port), 0);
    f.scheduler.advance(10'000);
    QCOMPARE(f.enabledIds(), QStringList({QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}));
    QCOMPARE(f.sent(), QStringList{});
    // The deck's own click still obeys the rules: A is free to trigger (no cooldown).
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true));
}

void DeckOutsidePressesTest::ownTriggersAreNotFollowedTwice()
{
    DeckFixture f;
    for (const char *id : {"A", "PA", "Smile"}) {
        QCOMPARE(f.trigger(QLatin1String(id)), std::optional<bool>(true));
        f.scheduler.advance(200);
    }
    // Each ran once: their events were recognised as the deck's own and not flipped again.
    QCOMPARE(f.enabledIds(), QStringList({QStringLiteral("A"), QStringLiteral("PA"), QStringLiteral("Smile")}));
}

void DeckOutsidePressesTest::onlyTheFollowedInstanceCounts()
{
    DeckFixture f(DeckFixture::configWithPorts({8001, 8002}), {8001, 8002});
    press(f, QStringLiteral("A"), 8002);
    QCOMPARE(f.enabledIds(), QStringList{});
    press(f, QStringLiteral("A"), 8001);
    QCOMPARE(f.enabledIds(), QStringList{QStringLiteral("A")});
}

void DeckOutsidePressesTest::modelSwitchAndPressOverLoopback()
{
    LoopbackDeckRig rig(1);
    QTRY_VERIFY_WITH_TIMEOUT(rig.deck->hotkeys().size() == 14, Wait);
    const mock::MockModel bramble = rig.server().engine().models()[1];
    QVERIFY(rig.server().switchModel(bramble.id));
    // No poll runs: the deck of the new model comes with the event alone.
    QTRY_VERIFY_WITH_TIMEOUT(rig.deck->hotkeys().size() == 5, Wait);
    QCOMPARE(rig.deck->currentModelId(), std::optional<QString>(bramble.id));

    const QString rain = bramble.hotkeys[4].id;
    QVERIFY(rig.server().engine().pressHotkey(rain));
    QTRY_VERIFY_WITH_TIMEOUT(rig.deck->hotkey(rain)->enabled, Wait);
}

QTEST_GUILESS_MAIN(DeckOutsidePressesTest)
#include "DeckOutsidePressesTest.moc"
