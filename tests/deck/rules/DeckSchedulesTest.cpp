/*
 * Checks how a deck runs its cycles, from the delay arithmetic up to whole runs against a mock
 * VTube Studio. The tests that run cycles each build their own DeckFixture, store cycles with
 * setSchedules or setPermaLoop, start them, and move the fixture's manual clock by hand, so
 * nothing waits for real time. The outcome is then read from two sides: the requests the mock
 * received, with their times, and the deck's own list of running cycles. Expected times are
 * relative to a clock reading taken just before the first trigger.
 */
#include "DeckFixture.h"

#include "deck/LocalDataMirror.h"
#include "deck/ScheduleTiming.h"

#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Builds the step through fromJson, so a field that a test leaves out takes the default set there:
// a delay without a unit counts as seconds, and a step without a delay adds no time.
ScheduleStep step(const Json &fields)
{
    return ScheduleStep::fromJson(fields);
}

Schedule cycle(const char *id, std::vector<ScheduleStep> steps, int times = 1)
{
    Schedule s;
    s.id = QLatin1String(id);
    s.name = QLatin1String(id);
    s.times = times;
    s.steps = std::move(steps);
    return s;
}

std::vector<ScheduleStep> timeline()
{
    return {step({{"action", "gap"}, {"target", ""}, {"delay", 5}, {"unit", "s"}}),
            step({{"action", "hotkey"}, {"target", "A"}, {"mode", "set on"}}),
            step({{"action", "gap"}, {"target", ""}, {"delay", 1}, {"unit", "m"}}),
            step({{"action", "combo"}, {"target", "k"}}),
            step({{"action", "hotkey"}, {"target", "B"}, {"mode", "toggle"}})};
}

// When each trigger of the hotkey reached VTube Studio, in ms on the manual clock.
QList<qint64> triggerTimes(DeckFixture &f, const QString &id)
{
    QList<qint64> times;
    for (const auto &request : f.vts().requestsOfType(QStringLiteral("HotkeyTriggerRequest"))) {
        // A request without a hotkeyID falls back to a default value and is passed over. The
        // recorded nanoseconds are divided down to the milliseconds of elapsedMs, so a result can
        // be compared with start plus an offset.
        if (request.data.value("hotkeyID", std::string()) == id.toStdString())
            times.append(request.receivedAtNs / 1'000'000);
    }
    return times;
}

} // namespace

class DeckSchedulesTest : public QObject {
    Q_OBJECT
private slots:
    void durations_data();
    void durations();
    void splitStepDelaysKeepsTiming();
    void passesRunOnCumulativeOffsets();
    void restartDropsTheOldRun();
    void storedStepDelayCounts();
    void cyclesStartingEachOtherStayBounded();
    void lockedCycleDoesNotStart();
    void deletedRunningCycleFinishes();
    void setSchedulesUpdatesActionOrder();
    void loopRestartsOnSaveAndStopsOnModelChange();
    void zeroDelayLoopRunsAtMostOncePerSecond();
    void ringOfCyclesStopsFromAnyOfItsCards_data();
    void ringOfCyclesStopsFromAnyOfItsCards();
    void cycleStartedByTheLoopStopsAlone();
    void runningLoopDoesNotHoldOffTheSaves();
};

void DeckSchedulesTest::durations_data()
{
    QTest::addColumn<double>("seconds");
    QTest::addColumn<QString>("text");
    // In these rows the unit is the largest one that fits at least once, and the number has one
    // decimal unless the division comes out whole. So 3660 s is 1.017 h and reads 1.0h, while 7200
    // s is exactly 2 h and reads 2h; 65 s is 1.083 min and reads 1.1m.
    QTest::newRow("1.5 hours") << 5400.0 << "1.5h";
    QTest::newRow("one hour and a minute") << 3660.0 << "1.0h";
    QTest::newRow("two hours") << 7200.0 << "2h";
    QTest::newRow("1.5 minutes") << 90.0 << "1.5m";
    QTest::newRow("65 seconds") << 65.0 << "1.1m";
    QTest::newRow("45 seconds") << 45.0 << "45s";
    QTest::newRow("2.5 seconds") << 2.5 << "2.5s";
}

void DeckSchedulesTest::durations()
{
    QFETCH(double, seconds);
    QFETCH(QString, text);
    QCOMPARE(deck::formatDuration(seconds), text);
}

void DeckSchedulesTest::splitStepDelaysKeepsTiming()
{
    // The first step waits 2 minutes before its hotkey, the second is a gap already, and the third
    // waits zero. Splitting turns the first into a gap plus a hotkey without delay and leaves the
    // other two as single steps, which gives four.
    const std::vector<ScheduleStep> stored = {
        step({{"action", "hotkey"}, {"target", "A"}, {"mode", "set on"}, {"delay", 2}, {"unit", "m"}}),
        step({{"action", "gap"}, {"target", ""}, {"delay", 3}}),
        step({{"action", "combo"}, {"target", "k"}, {"delay", 0}}),
    };
    QCOMPARE(deck::totalSeconds(timeline()), 65.0);
    const std::vector<ScheduleStep> split = deck::splitStepDelays(stored);
    QCOMPARE(split.size(), size_t(4));
    QCOMPARE(json::dump(split[0].toJson()),
             QStringLiteral("{\"action\":\"gap\",\"target\":\"\",\"mode\":\"toggle\",\"delay\":2,\"unit\":\"m\"}"));
    QCOMPARE(json::dump(split[1].toJson()),
             QStringLiteral("{\"action\":\"hotkey\",\"target\":\"A\",\"mode\":\"set on\",\"delay\":0}"));
    // Both lists last 2 * 60 + 3 = 123 s. The stored gap has moved from index 1 to index 2, and
    // its 3 has no unit, so it means seconds.
    QCOMPARE(deck::totalSeconds(split), deck::totalSeconds(stored));
    QCOMPARE(deck::stepSeconds(split[2]), 3.0);
}

void DeckSchedulesTest::passesRunOnCumulativeOffsets()
{
    DeckFixture f;
    Combo k;
    k.id = QStringLiteral("k");
    k.members = {QStringLiteral("C")};
    f.deck().addCombo(k);
    f.deck().setSchedules({cycle("s1", timeline(), 3)});
    const qint64 start = f.scheduler.elapsedMs();
    f.deck().triggerSchedule(QStringLiteral("s1"));
    QCOMPARE(f.deck().runningSchedules(), QStringList{QStringLiteral("s1")});
    // Each pass takes the timeline's 65,000 ms plus 60 ms before it counts as over, so three
    // passes end at 3 * 65,060 = 195,180 ms. One millisecond earlier the cycle must still be
    // listed as running.
    f.scheduler.advance(195'179);
    QCOMPARE(f.deck().runningSchedules(), QStringList{QStringLiteral("s1")});
    f.scheduler.advance(1);
    QVERIFY(f.deck().runningSchedules().isEmpty());

    // "set on" triggers A once: later passes find it on already. The toggle step always fires.
    QCOMPARE(triggerTimes(f, QStringLiteral("A")), QList<qint64>{start + 5'000});
    // Pass n reaches its last steps at 65,000 + (n - 1) * 65,060 ms. C, the only member of the
    // combo, comes at the same millisecond as B because no delay separates their two steps.
    QCOMPARE(triggerTimes(f, QStringLiteral("B")), (QList<qint64>{start + 65'000, start + 130'060, start + 195'120}));
    QCOMPARE(triggerTimes(f, QStringLiteral("C")), (QList<qint64>{start + 65'000, start + 130'060, start + 195'120}));
    QVERIFY(!f.deck().scheduleRuns().hasTimers(QStringLiteral("s1")));
}

// Triggering a running cycle starts it over. The first run would have fired A at 5 s, but the
// second trigger comes at 3 s, so the only A is at 3 + 5 = 8 s. A timer left from the first run
// would add another time to the list.
void DeckSchedulesTest::restartDropsTheOldRun()
{
    DeckFixture f;
    f.deck().setSchedules({cycle("s1", {step({{"action", "hotkey"}, {"target", "A"}, {"delay", 5}})})});
    const qint64 start = f.scheduler.elapsedMs();
    f.deck().triggerSchedule(QStringLiteral("s1"));
    f.scheduler.advance(3'000);
    f.deck().triggerSchedule(QStringLiteral("s1"));
    f.scheduler.advance(20'000);
    QCOMPARE(triggerTimes(f, QStringLiteral("A")), QList<qint64>{start + 8'000});

    f.deck().triggerSchedule(QStringLiteral("s1"));
    f.scheduler.advance(1'000);
    f.deck().stopSchedule(QStringLiteral("s1"));
    f.scheduler.advance(20'000);
    QCOMPARE(triggerTimes(f, QStringLiteral("A")).size(), 1);
    QVERIFY(f.deck().runningSchedules().isEmpty());
}

// A delay stored on an action step is waited out before the action, so A fires after 2 * 60 = 120
// s. The steps behind it name a combo, a hotkey and a cycle that the deck does not have, and each
// must be passed over without a request.
void DeckSchedulesTest::storedStepDelayCounts()
{
    DeckFixture f;
    Combo removed;
    removed.id = QStringLiteral("gone");
    removed.members = {QStringLiteral("B")};
    f.deck().addCombo(removed);
    f.deck().removeCombo(QStringLiteral("gone"));
    f.deck().setSchedules({cycle("s1",
                                 {step({{"action", "hotkey"}, {"target", "A"}, {"delay", 2}, {"unit", "m"}}),
                                  step({{"action", "combo"}, {"target", "gone"}}),
                                  step({{"action", "hotkey"}, {"target", "nope"}, {"mode", "set on"}}),
                                  step({{"action", "schedule"}, {"target", "nope"}})})});
    const qint64 start = f.scheduler.elapsedMs();
    f.deck().triggerSchedule(QStringLiteral("s1"));
    f.scheduler.advance(200'000);
    QCOMPARE(triggerTimes(f, QStringLiteral("A")), QList<qint64>{start + 120'000});
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("A")});
    QVERIFY(f.vts().requestsOfType(QStringLiteral("ExpressionActivationRequest")).empty());
}

void DeckSchedulesTest::cyclesStartingEachOtherStayBounded()
{
    DeckFixture f;
    // P fires A at 1 s and starts Q, which fires B at 2 s and starts P again. A therefore falls at
    // about 1, 3, 5, 7 and 9 s, and B at 2, 4, 6, 8 and 10 s. S is set to two passes, but its last
    // step restarts it during the first, so C comes at 2, 4, 6, 8 and 10 s. Ending at 10.5 s
    // leaves half a second to spare.
    f.deck().setSchedules({cycle("P",
                                 {step({{"action", "hotkey"}, {"target", "A"}, {"delay", 1}}),
                                  step({{"action", "schedule"}, {"target", "Q"}})}),
                           cycle("Q",
                                 {step({{"action", "hotkey"}, {"target", "B"}, {"delay", 1}}),
                                  step({{"action", "schedule"}, {"target", "P"}})}),
                           cycle("S",
                                 {step({{"action", "hotkey"}, {"target", "C"}, {"delay", 2}}),
                                  step({{"action", "schedule"}, {"target", "S"}})},
                                 2)});
    f.deck().triggerSchedule(QStringLiteral("P"));
    f.deck().triggerSchedule(QStringLiteral("S"));
    f.scheduler.advance(10'500);
    // P and Q hand over every second; S restarts itself from its first pass every 2 s.
    QCOMPARE(f.triggered().count(QStringLiteral("A")), 5);
    QCOMPARE(f.triggered().count(QStringLiteral("B")), 5);
    QCOMPARE(f.triggered().count(QStringLiteral("C")), 5);
    QVERIFY(f.deck().runningSchedules().contains(QStringLiteral("S")));
}

// Both the lock and an empty step list keep a trigger from starting a cycle. The lock counts at
// the start and not during the run, so after the last toggle A still fires at 1 s while the
// profile already stores the cycle as locked.
void DeckSchedulesTest::lockedCycleDoesNotStart()
{
    DeckFixture f;
    f.deck().setSchedules(
        {cycle("s1", {step({{"action", "hotkey"}, {"target", "A"}, {"delay", 1}})}), cycle("empty", {})});
    f.deck().toggleScheduleLock(QStringLiteral("s1"));
    f.deck().triggerSchedule(QStringLiteral("s1"));
    f.deck().triggerSchedule(QStringLiteral("empty"));
    QVERIFY(f.deck().runningSchedules().isEmpty());
    f.deck().toggleScheduleLock(QStringLiteral("s1"));
    f.deck().triggerSchedule(QStringLiteral("s1"));
    f.deck().toggleScheduleLock(QStringLiteral("s1")); // locking a running cycle does not stop it
    f.scheduler.advance(2'000);
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("A")});
    QCOMPARE(json::dump(f.storedProfile()["schedules"][0]["locked"]), QStringLiteral("true"));
}

void DeckSchedulesTest::deletedRunningCycleFinishes()
{
    DeckFixture f;
    f.deck().setSchedules({cycle("s1", {step({{"action", "hotkey"}, {"target", "A"}, {"delay", 5}})}, 2)});
    f.deck().triggerSchedule(QStringLiteral("s1"));
    f.scheduler.advance(1'000);
    f.deck().setSchedules({});
    QVERIFY(f.deck().actionOrder().isEmpty());
    // The clock now stands at 1,000 + 9,100 = 10,100 ms, 20 ms short of the end: both triggers are
    // in, yet the cycle is still listed. The next 100 ms carry it past the end.
    f.scheduler.advance(9'100); // passes: A at 5 s and 10.06 s, the end at 10.12 s
    QCOMPARE(f.triggered().count(QStringLiteral("A")), 2);
    QCOMPARE(f.deck().runningSchedules(), QStringList{QStringLiteral("s1")});
    f.scheduler.advance(100);
    QVERIFY(f.deck().runningSchedules().isEmpty());
}

void DeckSchedulesTest::setSchedulesUpdatesActionOrder()
{
    DeckFixture f;
    Combo c1;
    c1.id = QStringLiteral("c1");
    f.deck().addCombo(c1);
    f.deck().setSchedules({cycle("s1", {}), cycle("s2", {})});
    QCOMPARE(f.deck().actionOrder(), QStringList({"c1", "s1", "s2"}));
    // This move makes the order s2, c1, s1. The next setSchedules drops s1 because it is gone,
    // keeps s2 in front although it comes last in the new list, appends s4, and leaves out s3
    // because a looping cycle gets no place in the order.
    f.deck().reorderActions(QStringLiteral("s2"), QStringLiteral("c1"));
    Schedule looping = cycle("s3", {});
    looping.playMode = PlayMode::Loop;
    f.deck().setSchedules({cycle("s4", {}), looping, cycle("s2", {})});
    QCOMPARE(f.deck().actionOrder(), QStringList({"s2", "c1", "s4"}));
    QCOMPARE(json::dump(f.storedProfile()["actionOrder"]), QStringLiteral("[\"s2\",\"c1\",\"s4\"]"));
}

void DeckSchedulesTest::loopRestartsOnSaveAndStopsOnModelChange()
{
    DeckFixture f;
    std::optional<Schedule> loop = cycle("anything", {step({{"action", "hotkey"}, {"target", "A"}, {"delay", 10}})});
    f.deck().setPermaLoop(loop);
    // The given id and play mode are replaced: whatever the schedule was called, the loop runs
    // under PermaLoopId, and that is the id to look for in runningSchedules.
    QCOMPARE(f.deck().permaLoop()->id, DeckStore::PermaLoopId);
    QCOMPARE(f.deck().permaLoop()->playMode, std::optional(PlayMode::Loop));
    f.deck().startPermaLoop();
    f.scheduler.advance(25'000);
    QCOMPARE(f.triggered(), QStringList({"A", "A"}));

    // Saving new steps while it runs restarts it with them.
    loop->steps = {step({{"action", "hotkey"}, {"target", "B"}, {"delay", 1}})};
    f.deck().setPermaLoop(loop);
    QCOMPARE(f.deck().runningSchedules(), QStringList{DeckStore::PermaLoopId});
    f.scheduler.advance(2'100);
    QCOMPARE(f.triggered(), QStringList({"A", "A", "B", "B"}));

    // Without steps it stays stopped.
    loop->steps.clear();
    f.deck().setPermaLoop(loop);
    QVERIFY(f.deck().runningSchedules().isEmpty());
    f.deck().startPermaLoop();
    QVERIFY(f.deck().runningSchedules().isEmpty());

    loop->steps = {step({{"action", "hotkey"}, {"target", "C"}, {"delay", 1}})};
    f.deck().setPermaLoop(loop);
    f.deck().startPermaLoop();
    // Following a model stops the loop even when that model is already the current one. C has a
    // delay of 1 s, so a timer left behind would fire within the 5 s that follow.
    f.deck().followModel(*f.deck().currentModelId());
    QVERIFY(f.deck().runningSchedules().isEmpty());
    f.scheduler.advance(5'000);
    QVERIFY(!f.triggered().contains(QStringLiteral("C")));
}

// One toggle step without a delay, looping: at most one pass a second.
void DeckSchedulesTest::zeroDelayLoopRunsAtMostOncePerSecond()
{
    DeckFixture f;
    f.deck().setPermaLoop(cycle("loop", {step({{"action", "hotkey"}, {"target", "A"}})}));
    const qint64 start = f.scheduler.elapsedMs();
    f.deck().startPermaLoop();
    f.scheduler.advance(10'000);
    // Eleven and not ten, because both ends count: passes start at 0, 1000 and so on up to 10,000
    // ms. The same number after stopPermaLoop shows that no further pass was waiting.
    QCOMPARE(triggerTimes(f, QStringLiteral("A")).size(), 11);
    QCOMPARE(triggerTimes(f, QStringLiteral("A")).mid(0, 3), (QList<qint64>{start, start + 1000, start + 2000}));
    f.deck().stopPermaLoop();
    f.scheduler.advance(10'000);
    QCOMPARE(triggerTimes(f, QStringLiteral("A")).size(), 11);
}

void DeckSchedulesTest::ringOfCyclesStopsFromAnyOfItsCards_data()
{
    QTest::addColumn<QString>("stopped");
    QTest::addColumn<int>("times");
    QTest::newRow("stop the first, one pass each") << "P" << 1;
    QTest::newRow("stop the second, one pass each") << "Q" << 1;
    QTest::newRow("stop the first, three passes each") << "P" << 3;
    QTest::newRow("stop the second, three passes each") << "Q" << 3;
    QTest::newRow("stop the cycle the ring started") << "R" << 3;
}

// P and Q start each other without delays, and Q also starts R: clicking any one of
// them stops all three, and nothing starts again.
void DeckSchedulesTest::ringOfCyclesStopsFromAnyOfItsCards()
{
    QFETCH(QString, stopped);
    QFETCH(int, times);
    DeckFixture f;
    f.deck().setSchedules(
        {cycle("P", {step({{"action", "hotkey"}, {"target", "A"}}), step({{"action", "schedule"}, {"target", "Q"}})},
               times),
         cycle("Q",
               {step({{"action", "hotkey"}, {"target", "B"}}), step({{"action", "schedule"}, {"target", "P"}}),
                step({{"action", "schedule"}, {"target", "R"}})},
               times),
         cycle("R", {step({{"action", "hotkey"}, {"target", "C"}, {"delay", 30}})})});
    f.deck().triggerSchedule(QStringLiteral("P"));
    f.scheduler.advance(5'500);
    // Held to the floor: a few handovers, not thousands.
    QVERIFY(f.triggered().count(QStringLiteral("A")) <= 7);
    QVERIFY(f.deck().runningSchedules().contains(stopped));

    f.deck().stopSchedule(stopped);
    QVERIFY(f.deck().runningSchedules().isEmpty());
    const qsizetype triggered = f.triggered().size();
    // R waits 30 s before it fires C, so the clock has to move well beyond that: a run of R that
    // survived the stop would raise the trigger count within these 60 s.
    f.scheduler.advance(60'000);
    QCOMPARE(f.triggered().size(), triggered);
    QVERIFY(f.deck().runningSchedules().isEmpty());
}

// The loop starts Q on every pass; stopping Q stops only Q, and the loop starts it again.
void DeckSchedulesTest::cycleStartedByTheLoopStopsAlone()
{
    DeckFixture f;
    f.deck().setSchedules({cycle("Q", {step({{"action", "hotkey"}, {"target", "B"}, {"delay", 3}})})});
    f.deck().setPermaLoop(cycle(
        "loop",
        {step({{"action", "schedule"}, {"target", "Q"}}), step({{"action", "gap"}, {"target", ""}, {"delay", 10}})}));
    f.deck().startPermaLoop();
    f.scheduler.advance(1'000);
    QCOMPARE(f.deck().runningSchedules(), (QStringList{DeckStore::PermaLoopId, QStringLiteral("Q")}));
    f.deck().stopSchedule(QStringLiteral("Q"));
    QCOMPARE(f.deck().runningSchedules(), QStringList{DeckStore::PermaLoopId});
    // The clock reaches 11 s. The loop's second pass began just after 10 s and started Q anew, so
    // Q is waiting out its 3 s again. At 14 s a single B has fired; two would mean that the
    // stopped run had gone on.
    f.scheduler.advance(10'000);
    QVERIFY(f.deck().runningSchedules().contains(QStringLiteral("Q")));
    f.scheduler.advance(3'000);
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("B")});
}

// Every pass toggles a hotkey and so changes the stored profile; the data file is
// still written while the loop runs.
void DeckSchedulesTest::runningLoopDoesNotHoldOffTheSaves()
{
    DeckFixture f;
    LocalDataMirror mirror(f.kv, f.host, f.scheduler);
    mirror.install();
    // A toggle every 100 ms, pass after pass: never 180 ms without a change.
    std::vector<ScheduleStep> steps;
    // Ten toggles with 0.1 s behind each make a pass of about one second, long enough that the
    // floor between passes adds no quiet stretch. A save that waited for a pause in the changes
    // would be put off for as long as the loop runs.
    for (int i = 0; i < 10; ++i) {
        steps.push_back(step({{"action", "hotkey"}, {"target", "A"}}));
        steps.push_back(step({{"action", "gap"}, {"target", ""}, {"delay", 0.1}}));
    }
    f.deck().setPermaLoop(cycle("loop", steps));
    f.deck().startPermaLoop();
    f.scheduler.advance(10'000);
    QVERIFY(f.host.saveAttempts.size() >= 4);
}

QTEST_GUILESS_MAIN(DeckSchedulesTest)
#include "DeckSchedulesTest.moc"
