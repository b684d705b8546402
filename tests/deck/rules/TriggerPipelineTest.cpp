// The rules a trigger passes, on the manual clock: what a press gets, the mark it leaves
// and its group, and the timers after it.

#include "deck/TriggerPipeline.h"

#include "ManualScheduler.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Leaves the fields it does not take as DeckHotkey sets them. Each test then sets the one it is
// about, such as a lock, a cooldown or a condition.
DeckHotkey hotkeyOf(const QString &id, const QString &type, bool on = false)
{
    DeckHotkey h;
    h.id = id;
    h.type = type;
    h.enabled = on;
    return h;
}

// A pipeline over a list of hotkeys whose hooks write down what they were asked.
struct Rig {
    // The scheduler is declared first because members are initialised in order: start reads its
    // clock and the pipeline is built on it. Destruction runs the other way, so the pipeline goes
    // before the scheduler, hotkeys and calls that its hooks use. The hooks capture this, so a Rig
    // has to stay where it was built.
    ManualScheduler scheduler;
    const qint64 start = scheduler.nowEpochMs();
    std::vector<DeckHotkey> hotkeys;
    QStringList calls;
    TriggerPipeline pipeline{
        scheduler,
        {[this](const QString &id) -> const DeckHotkey * {
             // The pointer handed back points into the vector, so it holds only until hotkeys is
             // reassigned or grows.
             for (const DeckHotkey &h : hotkeys)
                 if (h.id == id)
                     return &h;
             return nullptr;
         },
         [this](const QString &id, qint64 until) {
             // The end of the cooldown is written relative to start, so the expected text does not
             // depend on the epoch the clock begins at.
             calls.append(QStringLiteral("cooldown over %1, until +%2 at +%3")
                              .arg(id)
                              .arg(until - start)
                              .arg(scheduler.elapsedMs()));
         },
         [this](const QString &id) {
             // Besides noting the call, this clears enabled, so later timers see the hotkey as
             // off. The revert hook only notes its call.
             calls.append(QStringLiteral("off %1").arg(id));
             for (DeckHotkey &h : hotkeys)
                 if (h.id == id)
                     h.enabled = false;
         },
         [this](int port, const QString &id) { calls.append(QStringLiteral("revert %1 on %2").arg(id).arg(port)); }}};
};

} // namespace

class TriggerPipelineTest : public QObject {
    Q_OBJECT
private slots:
    void whatAPressGets_data();
    void whatAPressGets();
    void theMarkATriggerLeavesAndItsGroup();
    void aCooldownEndsOnItsOwnTimer();
    void timersAfterATrigger_data();
    void timersAfterATrigger();
    void aRevertLeavesAHotkeySwitchedOffMeanwhile();
};

void TriggerPipelineTest::whatAPressGets_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<PressOutcome>("outcome");
    QTest::newRow("no such hotkey") << "missing" << PressOutcome::ignored(PressOutcome::Reason::Missing);
    QTest::newRow("locked") << "locked" << PressOutcome::refused(PressOutcome::Reason::Locked);
    QTest::newRow("cooling down") << "cooling" << PressOutcome::refused(PressOutcome::Reason::CoolingDown);
    QTest::newRow("its cooldown just over") << "cooled" << PressOutcome::sent();
    QTest::newRow("a condition that fails") << "condition" << PressOutcome::blocked();
    QTest::newRow("a condition on a deleted hotkey") << "deleted" << PressOutcome::sent();
}

void TriggerPipelineTest::whatAPressGets()
{
    QFETCH(QString, setup);
    QFETCH(PressOutcome, outcome);
    Rig rig;
    rig.hotkeys = {hotkeyOf(QStringLiteral("a"), QStringLiteral("ToggleExpression")),
                   hotkeyOf(QStringLiteral("b"), QStringLiteral("ToggleExpression"))};
    // A reference into the vector, so nothing may be added to hotkeys after this. The pressed
    // pointer below is this same element.
    DeckHotkey &a = rig.hotkeys[0];
    a.locked = setup == QLatin1String("locked");
    // The two setups sit either side of the limit: an end 1 ms ahead still refuses the press,
    // while an end equal to the present moment counts as over.
    if (setup == QLatin1String("cooling") || setup == QLatin1String("cooled"))
        a.cooldownUntil = rig.scheduler.nowEpochMs() + (setup == QLatin1String("cooling") ? 1 : 0);
    // Hotkey b exists and is off, so a condition that wants it on fails and blocks the press. No
    // hotkey is called "gone", and a condition on it does not hold the press back.
    if (setup == QLatin1String("condition") || setup == QLatin1String("deleted"))
        a.conditions = {HotkeyCondition::fromJson(
            Json{{"hotkeyId", setup == QLatin1String("condition") ? "b" : "gone"}, {"state", "on"}})};
    const DeckHotkey *pressed = setup == QLatin1String("missing") ? nullptr : &a;
    QCOMPARE(rig.pipeline.check(pressed, rig.hotkeys, {}), outcome);
}

void TriggerPipelineTest::theMarkATriggerLeavesAndItsGroup()
{
    // The mark is the state after the trigger, not before it. An animation already on stays marked
    // on, an expression that is on flips to off, and an overlay that is off flips to on.
    QVERIFY(TriggerPipeline::markAfterTrigger(hotkeyOf(QStringLiteral("w"), QStringLiteral("TriggerAnimation"), true)));
    QVERIFY(
        !TriggerPipeline::markAfterTrigger(hotkeyOf(QStringLiteral("e"), QStringLiteral("ToggleExpression"), true)));
    QVERIFY(TriggerPipeline::markAfterTrigger(hotkeyOf(QStringLiteral("o"), QStringLiteral("ScreenColorOverlay"))));
    // y is in both groups, so it shows that the first group in the list wins. z is only in the
    // second, and w, in neither, gets no group.
    const std::vector<ExclusiveGroup> groups{ExclusiveGroup::fromJson(Json{{"id", "g1"}, {"members", {"x", "y"}}}),
                                             ExclusiveGroup::fromJson(Json{{"id", "g2"}, {"members", {"y", "z"}}})};
    QCOMPARE(TriggerPipeline::groupOf(QStringLiteral("y"), groups)->id, QStringLiteral("g1"));
    QCOMPARE(TriggerPipeline::groupOf(QStringLiteral("z"), groups)->id, QStringLiteral("g2"));
    QVERIFY(!TriggerPipeline::groupOf(QStringLiteral("w"), groups));
}

void TriggerPipelineTest::aCooldownEndsOnItsOwnTimer()
{
    Rig rig;
    // This hotkey is never put in rig.hotkeys, so the lookup hook would not find it. The end of
    // the cooldown is reported by ID all the same.
    DeckHotkey h = hotkeyOf(QStringLiteral("h"), QStringLiteral("ToggleExpression"));
    QCOMPARE(rig.pipeline.startCooldown(h), std::nullopt);
    // The cooldown is in seconds and the returned end in epoch milliseconds: 2.5 gives now + 2500.
    h.cooldown = 2.5;
    QCOMPARE(rig.pipeline.startCooldown(h), std::optional<qint64>(rig.scheduler.nowEpochMs() + 2500));
    rig.scheduler.advance(2499);
    QVERIFY(rig.calls.isEmpty());
    rig.scheduler.advance(1);
    QCOMPARE(rig.calls, QStringList{QStringLiteral("cooldown over h, until +2500 at +2500")});
}

void TriggerPipelineTest::timersAfterATrigger_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("on");
    QTest::addColumn<double>("autorevert");
    QTest::addColumn<double>("remaining"); // VTube Studio's seconds left on the expression
    // Zero means that no timer is expected, and the check just before firing is then skipped.
    QTest::addColumn<qint64>("firesAfterMs");
    QTest::addColumn<QStringList>("calls");
    // The auto-revert of 2 s is set on purpose: had it been started too, a revert would show up in
    // the calls within the 10 s that follow.
    QTest::newRow("a one-shot goes off by itself, and never reverts")
        << "TriggerAnimation" << true << 2.0 << 0.0 << qint64(1000) << QStringList{"off h"};
    // 4.2 s left gives 4200 ms. An auto-revert at 2000 ms would already break the check for
    // silence at 4199 ms.
    QTest::newRow("an expression VTube Studio times keeps its time, not its auto-revert")
        << "ToggleExpression" << true << 2.0 << 4.2 << qint64(4200) << QStringList{"off h"};
    // One timer length serves both ports, and each revert is followed by its own off. The first
    // off has already cleared enabled in the rig, yet port 8002 must still get its revert.
    QTest::newRow("switched on with an auto-revert: triggered again on each port")
        << "ScreenColorOverlay" << true << 2.0 << 0.0 << qint64(2000)
        << QStringList{"revert h on 8001", "off h", "revert h on 8002", "off h"};
    QTest::newRow("switched off: no revert")
        << "ScreenColorOverlay" << false << 2.0 << 0.0 << qint64(0) << QStringList{};
    QTest::newRow("no auto-revert") << "ScreenColorOverlay" << true << 0.0 << 0.0 << qint64(0) << QStringList{};
}

void TriggerPipelineTest::timersAfterATrigger()
{
    QFETCH(QString, type);
    QFETCH(bool, on);
    QFETCH(double, autorevert);
    QFETCH(double, remaining);
    QFETCH(qint64, firesAfterMs);
    QFETCH(QStringList, calls);
    Rig rig;
    rig.hotkeys = {hotkeyOf(QStringLiteral("h"), type, on)};
    rig.hotkeys[0].autorevert = autorevert;
    rig.pipeline.startTimers(rig.hotkeys[0], on, remaining, {8001, 8002});
    // Stops 1 ms short of the expected time, so a timer that fires early is caught here.
    if (firesAfterMs > 0) {
        rig.scheduler.advance(firesAfterMs - 1);
        QVERIFY(rig.calls.isEmpty());
    }
    // Runs far beyond the expected time, so a second or unwanted timer would add to the calls and
    // fail the exact comparison.
    rig.scheduler.advance(10'000);
    QCOMPARE(rig.calls, calls);
    // For a timer at 1000 ms the clock has moved 999 + 10000 = 10999 ms. With no timer expected,
    // the max keeps the -1 out of the sum.
    QCOMPARE(rig.scheduler.elapsedMs(), qint64(10'000) + std::max<qint64>(0, firesAfterMs - 1));
}

void TriggerPipelineTest::aRevertLeavesAHotkeySwitchedOffMeanwhile()
{
    Rig rig;
    rig.hotkeys = {hotkeyOf(QStringLiteral("h"), QStringLiteral("ScreenColorOverlay"), true)};
    rig.hotkeys[0].autorevert = 2;
    rig.pipeline.startTimers(rig.hotkeys[0], true, 0, {8001, 8002});
    QCOMPARE(rig.pipeline.autoReverts().pendingCount(8001), 1);
    // Reverts are cancelled per port: this takes away the one for 8002 and leaves 8001 to meet a
    // hotkey that is already off.
    rig.pipeline.cancelReverts(8002);
    // Set directly, not through the off hook, so calls stays empty unless the revert itself does
    // something.
    rig.hotkeys[0].enabled = false;
    rig.scheduler.advance(2000);
    QVERIFY(rig.calls.isEmpty());
    // The revert that did nothing is still used up and does not stay pending.
    QCOMPARE(rig.pipeline.autoReverts().pendingCount(8001), 0);
}

QTEST_GUILESS_MAIN(TriggerPipelineTest)
#include "TriggerPipelineTest.moc"
