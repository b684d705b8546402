// The scan on the manual scheduler with a seeded random source: what mock VTube
// Studio received (hotkey triggers, parameter injections) and what the deck was told.

#include "MotionTestRig.h"
#include "motion/IdleMotion.h"
#include "motion/ScanDeck.h"
#include "motion/ScanRunner.h"
#include "Timings.h"

#include <QtTest>

#include <set>

using namespace quenza;
using namespace quenza::testing;
using Json = ScanSettings::Json;

namespace {

// The deck as the scan sees it: a stored record, hotkeys, `scanning` and the marks.
class FakeScanDeck final : public ScanDeck {
public:
    Json scanConfig() const override { return config; }
    std::vector<ScanHotkey> hotkeysInVtsOrder() const override { return hotkeys; }
    bool scanning() const override { return isScanning; }
    void setScanningState(bool scanning) override { isScanning = scanning; }
    void setHotkeyMark(const QString &hotkeyId, bool on) override { marks[hotkeyId] = on; }

    Json config = Json::object();
    std::vector<ScanHotkey> hotkeys;
    bool isScanning = false;
    // A hotkey has no entry until its first mark. Reading with [] adds a false one, so a test for
    // "never marked" has to use count.
    std::map<QString, bool> marks;
};

// One hotkey trigger as the mock received it.
struct Trigger {
    qint64 atMs;
    QString hotkeyId;
    bool operator==(const Trigger &other) const = default;
};

// One connected mock, with its first model's hotkeys copied to sample in the engine's order. The
// deck starts without hotkeys: a test fills it and sets config before start, then advances the
// scheduler and reads the triggers.
struct ScanRig : VtsRig {
    explicit ScanRig(quint32 seed = 11) : VtsRig(1, seed)
    {
        // Has to run before a scan starts, as it also clears the recorded requests, so the
        // connection's own traffic stays out of the results.
        connectAll();
        for (const mock::MockHotkey &hotkey : engines[0]->models().front().hotkeys) {
            ScanHotkey scanHotkey{hotkey.id, hotkey.type, std::nullopt};
            if (!hotkey.folder.isEmpty())
                scanHotkey.category = hotkey.folder;
            sample.push_back(scanHotkey);
        }
    }

    // Lets a run still in progress see the stop and end, so no suspended run outlives the rig.
    ~ScanRig()
    {
        runner.setScanning(false);
        scheduler.advance(testing::timing::scanCheckMs);
    }

    // The first count hotkeys of the sample model.
    void useHotkeys(int count) { deck.hotkeys.assign(sample.begin(), sample.begin() + count); }

    // The start time is read before startScan because the first trigger goes out within that
    // call's millisecond and is expected at 0.
    void start()
    {
        startMs = scheduler.elapsedMs();
        runner.startScan();
    }

    // Triggers since the start, their times relative to it.
    std::vector<Trigger> triggers() const
    {
        std::vector<Trigger> list;
        for (const mock::MockVtsRequest &request : engines[0]->requestsOfType(QStringLiteral("HotkeyTriggerRequest")))
            list.push_back({request.receivedAtNs / 1'000'000 - startMs,
                            QString::fromStdString(request.data["hotkeyID"].get<std::string>())});
        return list;
    }

    // Indexes the whole sample, which matches the deck's order only when the deck was filled from
    // the front of the sample.
    QString id(int index) const { return sample[index].id; }

    std::vector<ScanHotkey> sample;
    FakeScanDeck deck;
    // The motion and the runner hold references to the deck and to each other, so they are
    // declared in this order and the runner is destroyed first.
    IdleMotion motion{registry, scheduler, random};
    ScanRunner runner{deck, registry, motion, scheduler, random};
    qint64 startMs = 0;
};

// Turns a trigger list into one line such as "abcdef@2520 abcdef@2940", so that a failed
// comparison prints both complete sequences instead of only saying that they differ.
QString nameOf(const std::vector<Trigger> &triggers)
{
    QStringList parts;
    for (const Trigger &trigger : triggers)
        parts.append(QStringLiteral("%1@%2").arg(trigger.hotkeyId.left(6)).arg(trigger.atMs));
    return parts.join(QLatin1Char(' '));
}

} // namespace

// Each test builds its own rig, so no time, marks or requests carry over between tests. A slot
// ending in _data supplies the rows for the slot of the same name without that ending.
class ScanRunnerTest : public QObject {
    Q_OBJECT

private slots:
    void defaultSequentialScanOfThreeHotkeys()
    {
        ScanRig rig;
        rig.useHotkeys(3);
        rig.start();
        QVERIFY(rig.deck.isScanning);
        QVERIFY(rig.motion.isRunning());

        // Each hotkey takes 2520 + 420 = 2940 ms, and the pause after the last one counts too, so
        // three end at 8820 ms. Stopping 1 ms earlier pins the end exactly.
        rig.scheduler.advance(8819);
        QVERIFY(rig.deck.isScanning);
        rig.scheduler.advance(1);
        QVERIFY(!rig.deck.isScanning);
        QVERIFY(!rig.motion.isRunning());

        // 2.5 s holds end on the 60 ms check at 2.52 s; 400 ms pauses at 420 ms.
        const std::vector<Trigger> expected{
            {0, rig.id(0)},    {2520, rig.id(0)}, {2940, rig.id(1)},
            {5460, rig.id(1)}, {5880, rig.id(2)}, {8400, rig.id(2)},
        };
        QCOMPARE(nameOf(rig.triggers()), nameOf(expected));
        for (int i = 0; i < 3; ++i)
            QCOMPARE(rig.deck.marks[rig.id(i)], false);

        // The motion (three head angles and the blink) ran and was reset at the end.
        const std::vector<Injection> sent = rig.injections();
        // With one injection per 33 ms, 8820 ms gives about 267, so 250 leaves some room while
        // still proving that the motion ran throughout.
        QVERIFY(sent.size() > 250);
        QCOMPARE(sent.front().ids(),
                 (QStringList{"FaceAngleX", "FaceAngleY", "FaceAngleZ", "EyeOpenLeft", "EyeOpenRight", "MouthSmile"}));
        // The last injection gives up the face, and it goes out in the same millisecond as the
        // scan ends.
        QVERIFY(!sent.back().faceFound);
        QCOMPARE(sent.back().atMs - rig.startMs, 8820);
        // Ten more seconds show that neither the scan nor the motion left a timer that still
        // sends.
        rig.scheduler.advance(10'000);
        QCOMPARE(rig.triggers().size(), size_t(6));
        QCOMPARE(rig.injections().size(), sent.size());
    }

    void marksFollowTheSwitches()
    {
        ScanRig rig;
        rig.useHotkeys(2);
        rig.start();
        rig.scheduler.advance(100);
        QCOMPARE(rig.deck.marks[rig.id(0)], true);
        QVERIFY(!rig.deck.marks.count(rig.id(1)));
        // Now at 3100 ms: the first hotkey went off at 2520 and the second came on at 2940.
        rig.scheduler.advance(3000);
        QCOMPARE(rig.deck.marks[rig.id(0)], false);
        QCOMPARE(rig.deck.marks[rig.id(1)], true);
    }

    void cycleRepeatsUntilStopped()
    {
        ScanRig rig;
        rig.useHotkeys(2);
        rig.deck.config = {{"cycle", true}};
        rig.start();
        // Two hotkeys make a pass of 2 * 2940 = 5880 ms with four triggers. The extra 100 ms lets
        // in just the first switch-on of the next pass, hence 3 * 4 + 1.
        rig.scheduler.advance(3 * 5880 + 100); // three passes and the start of a fourth
        QVERIFY(rig.deck.isScanning);
        QCOMPARE(rig.triggers().size(), size_t(3 * 4 + 1));
        QCOMPARE(rig.triggers().back(), (Trigger{3 * 5880, rig.id(0)}));

        rig.runner.setScanning(false);
        QVERIFY(!rig.deck.isScanning);
        QVERIFY(!rig.motion.isRunning());
        // Far longer than a pass, so a run that had missed the stop would have sent more triggers.
        rig.scheduler.advance(20'000);
        QCOMPARE(rig.triggers().size(), size_t(3 * 4 + 1));
        QCOMPARE(rig.deck.marks[rig.id(0)], true); // stopping switches nothing off
    }

    void modelModeOnlyMoves()
    {
        ScanRig rig;
        rig.useHotkeys(3);
        rig.deck.config = {{"mode", "model"}};
        rig.start();
        rig.scheduler.advance(30'000);
        QVERIFY(rig.deck.isScanning);
        QVERIFY(rig.triggers().empty());
        // The motion sends every 33 ms, first at 33 and last at 29997, which makes 909 by integer
        // division.
        QCOMPARE(rig.injections().size(), size_t(30'000 / 33));
        // No time is advanced after the stop: the closing injection has to be sent within
        // setScanning itself.
        rig.runner.setScanning(false);
        QVERIFY(!rig.injections().back().faceFound);
    }

    void hotkeysOnlyModeStartsNoMotion()
    {
        ScanRig rig;
        rig.useHotkeys(2);
        // Both motion switches are on to show that the mode "hk" overrides them.
        rig.deck.config = {{"mode", "hk"}, {"autoMotion", true}, {"autoBlink", true}};
        rig.start();
        rig.scheduler.advance(10'000);
        QVERIFY(!rig.deck.isScanning);
        QCOMPARE(rig.triggers().size(), size_t(4));
        QVERIFY(rig.injections().empty());
    }

    // The last two columns are the expected state after the start. With no hotkey left to switch,
    // a scan lives on only if the mode and the switches leave it some motion: blinking alone is
    // enough, but "hk" never has any.
    void emptySelection_data()
    {
        QTest::addColumn<QString>("mode");
        QTest::addColumn<bool>("autoMotion");
        QTest::addColumn<bool>("autoBlink");
        QTest::addColumn<bool>("stillScanning");
        QTest::addColumn<bool>("moving");
        QTest::newRow("full: motion runs on") << "full" << true << true << true << true;
        QTest::newRow("full, blink only") << "full" << false << true << true << true;
        QTest::newRow("full, no motion: stops") << "full" << false << false << false << false;
        QTest::newRow("hk: stops at once") << "hk" << true << true << false << false;
    }

    void emptySelection()
    {
        QFETCH(QString, mode);
        QFETCH(bool, autoMotion);
        QFETCH(bool, autoBlink);
        QFETCH(bool, stillScanning);
        QFETCH(bool, moving);
        ScanRig rig;
        // The six hotkeys must all fall under the two categories switched off below, otherwise the
        // selection would not be empty.
        rig.useHotkeys(6);
        Json categories = {{"Faces", false}, {"Colours", false}, {"Motions", true}, {"__uncat", true}};
        rig.deck.config = {{"mode", mode.toStdString()},
                           {"autoMotion", autoMotion},
                           {"autoBlink", autoBlink},
                           {"catFilter", categories}};
        rig.start();
        // Checked before time moves, so a scan with nothing to do has to end inside startScan. The
        // same check after 5 s shows that the state is stable.
        QCOMPARE(rig.deck.isScanning, stillScanning);
        QCOMPARE(rig.motion.isRunning(), moving);
        rig.scheduler.advance(5000);
        QVERIFY(rig.triggers().empty());
        QCOMPARE(rig.deck.isScanning, stillScanning);
    }

    void stopDuringHoldLeavesTheHotkeyOn()
    {
        ScanRig rig;
        rig.useHotkeys(3);
        rig.start();
        rig.scheduler.advance(3000); // second hotkey on since 2940
        rig.runner.setScanning(false);
        rig.scheduler.advance(20'000);
        QCOMPARE(nameOf(rig.triggers()), nameOf({{0, rig.id(0)}, {2520, rig.id(0)}, {2940, rig.id(1)}}));
        QCOMPARE(rig.deck.marks[rig.id(1)], true);
        QVERIFY(!rig.deck.isScanning);
    }

    void typeFilterSkipsExpressions()
    {
        ScanRig rig;
        rig.deck.hotkeys = rig.sample;
        // Only ToggleExpression is filtered out. Types that the filter does not name stay
        // selected, just like the one set to true. The short hold and zero interval let the whole
        // sample finish within the minute.
        rig.deck.config = {{"holdSec", 0.1},
                           {"intervalMs", 0},
                           {"typeFilter", {{"ToggleExpression", false}, {"ArtMeshColorPreset", true}}}};
        rig.start();
        rig.scheduler.advance(60'000);
        QStringList switchedOn;
        const std::vector<Trigger> triggers = rig.triggers();
        // A sequential scan switches each hotkey on and off before the next, so the even indexes
        // are the switch-ons.
        for (size_t i = 0; i < triggers.size(); i += 2)
            switchedOn.append(triggers[i].hotkeyId);
        QStringList expected;
        for (const ScanHotkey &hotkey : rig.sample) {
            if (hotkey.type != QStringLiteral("ToggleExpression"))
                expected.append(hotkey.id);
        }
        // Makes sure the sample has exactly three expressions to skip, so the comparison below
        // cannot pass with a filter that had nothing to do.
        QCOMPARE(expected.size(), int(rig.sample.size()) - 3);
        QCOMPARE(switchedOn, expected);
    }

    // The expected times are the clamped hold rounded up to the 60 ms check: 100 ms ends at 120,
    // while 60 s is a whole number of checks and stays 60000. The column holds JSON so that a row
    // can pass text as well as numbers.
    void holdTimeIsClamped_data()
    {
        QTest::addColumn<Json>("holdSec");
        QTest::addColumn<qint64>("offAtMs");
        QTest::newRow("0 becomes 0.1 s") << Json(0) << qint64(120);
        QTest::newRow("negative becomes 0.1 s") << Json(-4) << qint64(120);
        QTest::newRow("100 becomes 60 s") << Json(100) << qint64(60'000);
        QTest::newRow("not a number: default") << Json("fast") << qint64(2520);
    }

    void holdTimeIsClamped()
    {
        QFETCH(Json, holdSec);
        QFETCH(qint64, offAtMs);
        ScanRig rig;
        rig.useHotkeys(1);
        rig.deck.config = {{"holdSec", holdSec}};
        rig.start();
        // Longer than the largest hold of 60 s, so a switch-off is seen in each row.
        rig.scheduler.advance(70'000);
        QCOMPARE(nameOf(rig.triggers()), nameOf({{0, rig.id(0)}, {offAtMs, rig.id(0)}}));
    }

    void blinkCountIsClamped()
    {
        ScanRig rig;
        rig.deck.config = {{"mode", "model"}, {"autoMotion", false}, {"blinkCount", 20}};
        rig.start();
        // Ten blinks of 140 ms steps take 2.8 s; twenty would take 5.6 s.
        rig.scheduler.advance(2750);
        // 50 ms before the ten blinks end at 2800 ms. The next check at 2850 ms tells the limit of
        // ten from the requested twenty, which would still be blinking.
        QCOMPARE(rig.motion.blinkPhase(), BlinkCycle::Phase::Blinking);
        rig.scheduler.advance(100);
        QCOMPARE(rig.motion.blinkPhase(), BlinkCycle::Phase::Closed);
    }

    void randomHoldsVaryWithinRange()
    {
        ScanRig rig;
        rig.deck.hotkeys = rig.sample;
        rig.deck.config = {{"speedMode", "random"}, {"holdSec", 2}, {"intervalMs", 0}, {"mode", "hk"}};
        rig.start();
        // Enough for the slowest case: 14 hotkeys at under 3660 ms each take about 51 s.
        rig.scheduler.advance(120'000);
        const std::vector<Trigger> triggers = rig.triggers();
        QCOMPARE(triggers.size(), rig.sample.size() * 2);
        std::set<qint64> holds;
        for (size_t i = 0; i < triggers.size(); i += 2) {
            QCOMPARE(triggers[i + 1].hotkeyId, triggers[i].hotkeyId);
            const qint64 hold = triggers[i + 1].atMs - triggers[i].atMs;
            // A hold of 2 s varies from 0.4 to 1.8 times its length, 800 to 3600 ms. The extra 60
            // ms is for the check that notices the end, which can come up to one step late.
            QVERIFY2(hold >= 800 && hold < 3600 + 60, qPrintable(QString::number(hold)));
            QCOMPARE(hold % 60, 0);
            holds.insert(hold);
        }
        // Without this, a constant hold within the range would pass too.
        QVERIFY(holds.size() > 5);
    }

    void mixedPassShufflesThenSwitchesAllOff()
    {
        ScanRig rig;
        rig.deck.hotkeys = rig.sample;
        rig.deck.config = {{"order", "mixed"}, {"cycle", true}};
        rig.start();
        const qint64 onPhase = 14 * 420; // every switch-on is followed by a 400 ms gap, 420 with the checks
        const qint64 pass = onPhase + 2520 + 420;
        // A pass is 14 * 420 + 2520 + 420 = 8820 ms. One millisecond less than two passes keeps
        // out the third pass, whose first trigger is due at 17640.
        rig.scheduler.advance(2 * pass - 1);
        const std::vector<Trigger> triggers = rig.triggers();
        QCOMPARE(triggers.size(), size_t(4 * 14));

        QStringList inVtsOrder;
        for (const ScanHotkey &hotkey : rig.sample)
            inVtsOrder.append(hotkey.id);
        std::vector<QStringList> orders;
        for (int p = 0; p < 2; ++p) {
            QStringList on;
            for (int i = 0; i < 14; ++i) {
                // Each pass has 28 triggers, 14 on and then 14 off. Index 42 is thus the first
                // switch-off of the second pass, at 8820 + 5880 + 2520 = 17220 ms.
                const Trigger &trigger = triggers[p * 28 + i];
                QCOMPARE(trigger.atMs, p * pass + i * 420);
                on.append(trigger.hotkeyId);
            }
            QStringList off;
            for (int i = 14; i < 28; ++i) {
                const Trigger &trigger = triggers[p * 28 + i];
                QCOMPARE(trigger.atMs, p * pass + onPhase + 2520); // all at once
                off.append(trigger.hotkeyId);
            }
            // The switch-offs follow the shuffled order of the same pass, not the order of the
            // deck.
            QCOMPARE(off, on);
            // Equal once sorted means that the shuffle neither lost nor repeated a hotkey.
            QStringList sorted = on;
            sorted.sort();
            QStringList expectedSorted = inVtsOrder;
            expectedSorted.sort();
            QCOMPARE(sorted, expectedSorted);
            orders.push_back(on);
        }
        // The seed is fixed, so these two checks give the same result on each run. The second one
        // shows that the order is drawn anew for each pass.
        QVERIFY(orders[0] != inVtsOrder);
        QVERIFY(orders[0] != orders[1]);
    }

    void abortDuringMixedSwitchOnLeavesThemOn()
    {
        ScanRig rig;
        rig.useHotkeys(4);
        rig.deck.config = {{"order", "mixed"}};
        rig.start();
        rig.scheduler.advance(900); // three switched on (0, 420, 840)
        rig.runner.setScanning(false);
        // Goes well past the time of the common switch-off, which must not happen after a stop,
        // even for the three hotkeys already on.
        rig.scheduler.advance(10'000);
        const std::vector<Trigger> triggers = rig.triggers();
        QCOMPARE(triggers.size(), size_t(3));
        for (const Trigger &trigger : triggers)
            QCOMPARE(rig.deck.marks[trigger.hotkeyId], true);
    }

    void newStartCancelsTheOldRun()
    {
        ScanRig rig;
        rig.useHotkeys(2);
        rig.start();
        rig.scheduler.advance(1000);
        // Called on the runner and not through rig.start, so startMs stays and the times below
        // count from the first start. The new run begins at 1000: off at 3520, next on at 3940,
        // off at 6460. The old run's switch-off at 2520 must be absent.
        rig.runner.startScan(); // the old run stops at its next check, its hotkey left on
        // The second run ends at 1000 + 5880 = 6880 ms, and this advances to 7380.
        rig.scheduler.advance(5880 + 500);
        QVERIFY(!rig.deck.isScanning);
        const std::vector<Trigger> triggers = rig.triggers();
        QCOMPARE(nameOf(triggers),
                 nameOf({{0, rig.id(0)}, {1000, rig.id(0)}, {3520, rig.id(0)}, {3940, rig.id(1)}, {6460, rig.id(1)}}));
    }

    void previewFollowsTheDialogWhileScanning()
    {
        ScanRig rig;
        rig.runner.previewMotion({{"paramOn", {{"MouthOpen", true}}}});
        QVERIFY(!rig.motion.isRunning()); // no scan: no preview

        rig.deck.config = {{"mode", "model"}};
        rig.start();
        // The given paramOn replaces the default parameters instead of adding to them: FaceAngleY
        // and FaceAngleZ are not named and are not sent. With autoBlink off, the eye and smile
        // values go as well.
        rig.runner.previewMotion({{"paramOn", {{"MouthOpen", true}, {"FaceAngleX", false}}},
                                  {"autoBlink", false},
                                  {"jitter", false},
                                  {"blinkCount", 40}});
        rig.scheduler.advance(100);
        QCOMPARE(rig.injections().back().ids(), QStringList{"MouthOpen"});

        rig.runner.previewMotion({{"mode", "hk"}});
        QVERIFY(!rig.motion.isRunning());
        // An empty record stands for the defaults, which include motion, so the preview starts
        // again after "hk" had stopped it.
        rig.runner.previewMotion(Json::object());
        QVERIFY(rig.motion.isRunning());
        rig.runner.dialogClosed(); // a scan runs: the motion stays
        QVERIFY(rig.motion.isRunning());

        rig.runner.setScanning(false);
        rig.motion.startIdleMotion(ScanSettings().motionConfig()); // a preview left running
        rig.runner.dialogClosed();
        QVERIFY(!rig.motion.isRunning());
    }

    void walksTheHotkeysWithNoConnection()
    {
        // Uses the base rig because ScanRig would connect in its constructor.
        VtsRig vts; // nothing connected
        FakeScanDeck deck;
        deck.hotkeys = {{QStringLiteral("a"), QStringLiteral("ToggleExpression"), std::nullopt},
                        {QStringLiteral("b"), QStringLiteral("MoveModel"), std::nullopt}};
        IdleMotion motion(vts.registry, vts.scheduler, vts.random);
        ScanRunner runner(deck, vts.registry, motion, vts.scheduler, vts.random);
        runner.startScan();
        // At 3000 ms the second hotkey has been on since 2940. The marks and the timing are the
        // same as with a connection, so the scan does not wait for an answer.
        vts.scheduler.advance(3000);
        QCOMPARE(deck.marks[QStringLiteral("a")], false);
        QCOMPARE(deck.marks[QStringLiteral("b")], true);
        vts.scheduler.advance(3000);
        QVERIFY(!deck.isScanning);
    }

    void runnerGoneMidRunIsHarmless()
    {
        ScanRig rig;
        rig.useHotkeys(2);
        // A second runner on the rig's objects, so that it can be destroyed while everything it
        // refers to lives on. The rig's own runner stays idle.
        auto runner = std::make_unique<ScanRunner>(rig.deck, rig.registry, rig.motion, rig.scheduler, rig.random);
        runner->startScan();
        rig.scheduler.advance(1000);
        // Destroyed in the middle of the first hold, with the switch-off due at 2520. The
        // suspended run still wakes on the scheduler and has to end without using the runner,
        // leaving only the first trigger.
        runner.reset();
        rig.scheduler.advance(10'000);
        QCOMPARE(rig.triggers().size(), size_t(1));
    }

    void settingsMakeTheMotionConfiguration()
    {
        const ScanSettings settings = ScanSettings::fromJson({
            {"speed", 0.05},
            {"ampl", 250},
            {"jitter", false},
            {"blinkCount", 7},
            {"blinkSpeed", 90},
            {"closeStay", 1.1},
            {"closeSmile", 0},
            {"staticStay", 0.4},
            {"staticSmile", 3},
            {"paramOn", {{"Brows", true}, {"FaceAngleX", false}, {"Tail", true}, {"MouthOpen", 1}}},
        });
        const MotionConfig config = settings.motionConfig();
        // Only a JSON true selects a parameter: the 1 given for MouthOpen does not count, and
        // false leaves FaceAngleX out.
        QCOMPARE(config.paramIds, (QStringList{"Brows", "Tail"}));
        QCOMPARE(config.speed, 0.05);
        // The amplitude is stored in percent and becomes a factor, 250 / 100 = 2.5.
        QCOMPARE(config.ampMul, 2.5);
        QCOMPARE(config.random, false);
        // The eye part is optional. QVERIFY leaves the test when it is absent, so the lines below
        // can read through it.
        QVERIFY(config.eye && config.eye->enabled);
        QCOMPARE(config.eye->blinkCount, 7.0);
        QCOMPARE(config.eye->blinkSpeedMs, 90.0);
        QCOMPARE(config.eye->closedSec, 1.1);
        QCOMPARE(config.eye->smileClosedSec, 0.0);
        QCOMPARE(config.eye->openSec, 0.4);
        QCOMPARE(config.eye->smileOpenSec, 3.0);

        const ScanSettings off = ScanSettings::fromJson({{"autoMotion", false}, {"autoBlink", false}});
        QVERIFY(off.motionConfig().paramIds.isEmpty());
        // With blinking off the eye part is absent altogether, not present with enabled set to
        // false.
        QVERIFY(!off.motionConfig().eye);
        QVERIFY(!off.wantsMotion());
        // An empty record selects the three head angles, so missing parameters do not mean no
        // motion.
        QCOMPARE(ScanSettings::fromJson(Json::object()).motionConfig().paramIds,
                 (QStringList{"FaceAngleX", "FaceAngleY", "FaceAngleZ"}));
    }

    void dialogRecordIsClampedForStart()
    {
        const Json stored = ScanSettings::clampedForStart({{"holdSec", 0},
                                                           {"blinkCount", 20},
                                                           {"blinkSpeed", 5},
                                                           {"closeStay", 12},
                                                           {"closeSmile", -1},
                                                           {"intervalMs", 5000},
                                                           {"jitter", false},
                                                           {"typeFilter", {{"MoveModel", false}}}});
        // Values outside a range move to its nearest limit: 0 s up to 0.1, 20 blinks down to 10, a
        // blink speed of 5 up to 50.
        QCOMPARE(stored["holdSec"].get<double>(), 0.1);
        QCOMPARE(stored["blinkCount"].get<double>(), 10.0);
        QCOMPARE(stored["blinkSpeed"].get<double>(), 50.0);
        QCOMPARE(stored["closeStay"].get<double>(), 10.0);
        QCOMPARE(stored["closeSmile"].get<double>(), 0.0);
        // Not in the given record: the result is filled up with defaults.
        QCOMPARE(stored["staticStay"].get<double>(), 1.0);
        QCOMPARE(stored["intervalMs"].get<int>(), 5000); // the dialog does not clamp it
        // Comes back true although the record says false, while the type filter passes through as
        // given.
        QCOMPARE(stored["jitter"].get<bool>(), true);
        QCOMPARE(stored["typeFilter"]["MoveModel"].get<bool>(), false);
    }

    // The dialog lays every field of the settings over the stored record: none may be lost.
    void everyFieldSurvivesTheRecord()
    {
        // The numbers lie inside the limits, so clamping cannot change them. Values such as a hold
        // of 7.5 instead of the default 2.5 make a field that is dropped on the way show up as a
        // difference.
        const Json record{{"mode", "model"},
                          {"order", "mixed"},
                          {"speedMode", "random"},
                          {"holdSec", 7.5},
                          {"intervalMs", 1250},
                          {"cycle", true},
                          {"autoMotion", false},
                          {"speed", 2.25},
                          {"ampl", 35},
                          {"jitter", false},
                          {"autoBlink", false},
                          {"blinkCount", 4},
                          {"blinkSpeed", 90},
                          {"closeStay", 1.2},
                          {"closeSmile", 0},
                          {"staticStay", 0.3},
                          {"staticSmile", 6},
                          {"paramOn", {{"Brows", true}, {"FaceAngleX", false}}},
                          {"typeFilter", {{"MoveModel", false}}},
                          {"catFilter", {{"__uncat", false}}}};
        const Json written = ScanSettings::fromJson(record).toJson();
        // Compared key by key so that a failure names the field. Whole numbers and floating-point
        // numbers of equal value compare equal in JSON, so a 4 written back as 4.0 passes.
        for (const auto &[key, value] : record.items())
            QVERIFY2(written.contains(key) && written[key] == value, key.c_str());
        // The loop finds only lost or changed fields. Equal sizes also rule out a field that
        // toJson writes but this record does not list, so a new setting has to be added here.
        QCOMPARE(written.size(), record.size());
    }
};

QTEST_GUILESS_MAIN(ScanRunnerTest)
#include "ScanRunnerTest.moc"
