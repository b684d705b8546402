// The idle motion on the manual scheduler with a seeded random source, checked by
// what mock VTube Studio copies received.

#include "MotionTestRig.h"
#include "motion/IdleMotion.h"
#include "motion/MotionParameters.h"
#include "Timings.h"

#include <QtTest>

#include <cmath>

using namespace quenza;
using namespace quenza::testing;

namespace {

const QString FaceAngleX = QStringLiteral("FaceAngleX");
const QString EyeOpenLeft = QStringLiteral("EyeOpenLeft");
const QString EyeOpenRight = QStringLiteral("EyeOpenRight");
const QString MouthSmile = QStringLiteral("MouthSmile");

// Names in table order. Injections are compared with this list as it stands, so the order in which
// parameters are sent is checked too.
QStringList allParameters()
{
    QStringList names;
    for (const MotionParameter &parameter : motionParameterTable())
        names.append(parameter.name);
    return names;
}

// An unknown name gives NaN. Comparisons with NaN are false, so a value sent under an unexpected
// name fails its limit check instead of passing unnoticed.
double amplitudeOf(const QString &name)
{
    for (const MotionParameter &parameter : motionParameterTable()) {
        if (parameter.name == name)
            return parameter.amplitude;
    }
    return qQNaN();
}

// Only the switch is set; counts and times keep the struct's defaults, which
// blinkCycleChangesOnExactTicks relies on. A plain BlinkConfig{} stays switched off.
BlinkConfig defaultBlink()
{
    BlinkConfig blink;
    blink.enabled = true;
    return blink;
}

// The motion works on the base's registry, scheduler and random source, so it is a member of the
// derived class: built after them and destroyed before them. The copies are connected in the
// constructor, so a test can start a motion at once. Rigs with the same seed draw the same random
// numbers.
struct MotionRig : VtsRig {
    explicit MotionRig(int instances = 1, quint32 seed = 7) : VtsRig(instances, seed) { connectAll(); }

    IdleMotion motion{registry, scheduler, random};
};

} // namespace

// Every test builds its own rig, so no motion, clock or random state carries over from one to the
// next. Time passes only through scheduler.advance, which makes tick counts exact: with a tick of
// 33 ms, 1000 ms give 30 ticks, the last at 990 ms. A slot whose name ends in _data supplies the
// rows for the test of the same name.
class IdleMotionTest : public QObject {
    Q_OBJECT

private slots:
    void swingsBetweenWeightedAmplitudesWithoutRandomness()
    {
        MotionRig rig;
        MotionConfig config;
        config.paramIds = {FaceAngleX};
        config.random = false;
        rig.motion.startIdleMotion(config);

        // The four octaves share an amplitude of 30 by weights of 0.46, 0.27, 0.17 and 0.10: 30 ×
        // 0.46 = 13.8. Together they add up to 30, the limit checked for the sent values below.
        const std::array<double, 4> swing{13.8, 8.1, 5.1, 3.0};
        for (int tick = 0; tick < 3000; ++tick) {
            rig.scheduler.advance(testing::timing::motionTickMs);
            QCOMPARE(rig.motion.channels().size(), size_t(1));
            const IdleMotion::Channel &channel = rig.motion.channels().front();
            for (int i = 0; i < 4; ++i) {
                const IdleMotion::Octave &octave = channel.octaves[i];
                // The sign is dropped because each swing aims at the opposite side of the one
                // before: 13.8, then -13.8, then 13.8 again.
                QVERIFY2(qFuzzyCompare(std::abs(octave.target), swing[i]), qPrintable(QString::number(octave.target)));
                // The first swing leaves 0; every later one starts where the last ended.
                QVERIFY(octave.start == 0 || qFuzzyCompare(octave.start, -octave.target));
            }
        }

        const std::vector<Injection> sent = rig.injections();
        QCOMPARE(sent.size(), size_t(3000));
        double lowest = 0;
        double highest = 0;
        for (const Injection &injection : sent) {
            QCOMPARE(injection.ids(), QStringList{FaceAngleX});
            QVERIFY(injection.faceFound);
            QCOMPARE(injection.mode, QStringLiteral("set"));
            const double value = injection.value(FaceAngleX);
            // The margin of 1e-9 allows for rounding when the octaves are added up.
            QVERIFY2(std::abs(value) <= 30 + 1e-9, qPrintable(QString::number(value)));
            lowest = std::min(lowest, value);
            highest = std::max(highest, value);
        }
        // Over 99 s the head really turns both ways, beyond the largest octave alone.
        QVERIFY(highest > 13.8 && lowest < -13.8);
    }

    void randomTargetsFavourSmallMovesBackTowardsZero()
    {
        MotionRig rig;
        MotionConfig config;
        config.paramIds = allParameters();
        rig.motion.startIdleMotion(config);

        // The last segment start seen for each channel and octave. A different value after a tick
        // means a new swing has begun, so every swing is counted once and not once per tick.
        std::map<std::pair<int, int>, double> segmentStarts;
        int segments = 0;
        int headingBack = 0;
        double relativeSizes = 0;
        for (int tick = 0; tick < 3000; ++tick) {
            rig.scheduler.advance(testing::timing::motionTickMs);
            const auto &channels = rig.motion.channels();
            for (int c = 0; c < int(channels.size()); ++c) {
                for (int o = 0; o < IdleMotion::OctaveCount; ++o) {
                    const IdleMotion::Octave &octave = channels[c].octaves[o];
                    double &seen = segmentStarts[{c, o}];
                    if (seen == octave.segmentStart)
                        continue;
                    seen = octave.segmentStart;
                    if (tick == 0)
                        continue; // the first segments start from 0
                    // The target as a share of the octave's own reach: with an amplitude of 30 and
                    // a weight of 0.46, a target of -6.9 gives 6.9 / 13.8 = 0.5. This lets
                    // parameters of very different ranges go into one average.
                    const double size = std::abs(octave.target) / (channels[c].amplitude * octave.weight);
                    QVERIFY2(size >= 0.1 - 1e-9 && size <= 1 + 1e-9, qPrintable(QString::number(size)));
                    relativeSizes += size;
                    ++segments;
                    // Opposite signs of start and target mean that the swing crosses zero. A start
                    // within 1e-4 of zero has no clear side; it still counts as a segment, but not
                    // as heading back.
                    if (std::abs(octave.start) > 1e-4 && (octave.start > 0) != (octave.target > 0))
                        ++headingBack;
                }
            }
        }
        // Enough samples for the averages below to settle: 17 channels of 4 octaves make 68, so
        // 5000 is about 73 swings each in 99 s. With that many, the share of 0.72 has a standard
        // error of about 0.006, well inside the allowed 0.03.
        QVERIFY(segments > 5000);
        // Sizes are 0.1 + 0.9 u^1.9: on average 0.1 + 0.9 / 2.9.
        const double meanSize = relativeSizes / segments;
        // The mean of u^1.9 for an even u is 1 / 2.9, so the expected size is about 0.410, the
        // middle of this band. Even sizes would average 0.55 and fail.
        QVERIFY2(meanSize > 0.39 && meanSize < 0.43, qPrintable(QString::number(meanSize)));
        // 72 % of the swings cross back over zero.
        const double backShare = double(headingBack) / segments;
        QVERIFY2(backShare > 0.69 && backShare < 0.75, qPrintable(QString::number(backShare)));
    }

    // The negative multiplier mirrors the motion, so its limit is taken from the absolute value.
    // The fast row checks that a higher speed does not carry values past their limit.
    void valuesStayWithinAmplitude_data()
    {
        QTest::addColumn<bool>("random");
        QTest::addColumn<double>("ampMul");
        QTest::addColumn<double>("speed");
        QTest::newRow("random") << true << 1.0 << 1.0;
        QTest::newRow("random, 2.5 times, fast") << true << 2.5 << 3.0;
        QTest::newRow("plain swings, half") << false << 0.5 << 1.0;
        QTest::newRow("random, negative multiplier") << true << -1.0 << 1.0;
    }

    void valuesStayWithinAmplitude()
    {
        QFETCH(bool, random);
        QFETCH(double, ampMul);
        QFETCH(double, speed);
        MotionRig rig;
        MotionConfig config;
        config.paramIds = allParameters();
        config.random = random;
        config.ampMul = ampMul;
        config.speed = speed;
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(60'000);

        const std::vector<Injection> sent = rig.injections();
        // Whole ticks only: 60,000 / 33 is cut to 1818, the last one at 59,994 ms.
        QCOMPARE(sent.size(), size_t(60'000 / 33));
        std::map<QString, double> largest;
        for (const Injection &injection : sent) {
            QCOMPARE(injection.ids(), allParameters());
            for (const auto &[id, value] : injection.values) {
                // For an amplitude of 30 and a multiplier of 2.5 the limit is 75, and the check
                // after the loop asks for a peak above 15. The first catches overshoot, the second
                // a parameter that hardly moves.
                QVERIFY2(std::abs(value) <= amplitudeOf(id) * std::abs(ampMul) + 1e-9, qPrintable(id));
                largest[id] = std::max(largest[id], std::abs(value));
            }
        }
        // Every parameter moves by a fair part of its amplitude within a minute.
        for (const auto &[id, value] : largest)
            QVERIFY2(value > 0.2 * amplitudeOf(id) * std::abs(ampMul), qPrintable(id));
    }

    void blinkOwnsEyeParameters()
    {
        MotionRig rig;
        MotionConfig config;
        // Two of the three names belong to the blink as well. Each must be sent once, with the
        // blink's value, and EyeOpenRight must appear although it is not listed here. The ids come
        // out in an order of their own, not in this one.
        config.paramIds = {EyeOpenLeft, FaceAngleX, MouthSmile};
        config.eye = defaultBlink();
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(10'000);

        const std::vector<Injection> sent = rig.injections();
        QVERIFY(!sent.empty());
        const QStringList order{FaceAngleX, EyeOpenLeft, EyeOpenRight, MouthSmile};
        for (const Injection &injection : sent) {
            QCOMPARE(injection.ids(), order);
            const double eye = injection.value(EyeOpenLeft);
            // The blink switches between exactly 0 and 1, so an in-between value would mean that
            // the swinging motion had reached the eyes.
            QVERIFY(eye == 0 || eye == 1);
            QCOMPARE(injection.value(EyeOpenRight), eye);
            QVERIFY(injection.value(MouthSmile) == 0 || injection.value(MouthSmile) == 1);
        }
    }

    void startsNothingWithoutAnythingToDrive_data()
    {
        QTest::addColumn<QStringList>("paramIds");
        QTest::addColumn<bool>("blinkPresentButDisabled");
        QTest::newRow("no parameters, no blink") << QStringList() << false;
        // The second name differs from a real parameter only in case: names are matched
        // case-sensitively, and unknown ones are dropped.
        QTest::newRow("unknown names only")
            << QStringList{QStringLiteral("Tail"), QStringLiteral("faceanglex")} << false;
        QTest::newRow("blink switched off") << QStringList() << true;
    }

    void startsNothingWithoutAnythingToDrive()
    {
        QFETCH(QStringList, paramIds);
        QFETCH(bool, blinkPresentButDisabled);
        MotionRig rig;
        // The connected rig may have timers of its own, so the count is compared with this one and
        // not with 0.
        const int timersBefore = rig.scheduler.pendingCount();
        MotionConfig config;
        config.paramIds = paramIds;
        if (blinkPresentButDisabled)
            config.eye = BlinkConfig{};
        rig.motion.startIdleMotion(config);
        QVERIFY(!rig.motion.isRunning());
        QCOMPARE(rig.scheduler.pendingCount(), timersBefore);
        rig.scheduler.advance(1000);
        // Stopping when nothing was started must not send a reset either, or parameters that this
        // motion never touched would be overwritten.
        rig.motion.stopIdleMotion();
        rig.scheduler.advance(1000);
        QVERIFY(rig.injections().empty());
    }

    void stopReturnsParametersToRest()
    {
        MotionRig rig;
        MotionConfig config;
        config.paramIds = {FaceAngleX};
        config.eye = defaultBlink();
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(1000);
        const size_t ticks = rig.injections().size();
        QCOMPARE(ticks, size_t(30));

        rig.motion.stopIdleMotion();
        QVERIFY(!rig.motion.isRunning());
        rig.scheduler.advance(1000);
        rig.motion.stopIdleMotion(); // nothing runs: sends nothing

        const std::vector<Injection> sent = rig.injections();
        // One message beyond the 30 ticks: the reset. The second that passes after the stop would
        // add about 30 more if the tick timer were still running.
        QCOMPARE(sent.size(), ticks + 1);
        const Injection &reset = sent.back();
        QVERIFY(!reset.faceFound);
        QCOMPARE(reset.ids(), (QStringList{FaceAngleX, EyeOpenLeft, EyeOpenRight, MouthSmile}));
        QCOMPARE(reset.value(FaceAngleX), 0.0);
        // Rest is not 0 for every parameter: open eyes are 1, so a reset to plain zeros would
        // leave the model with its eyes shut.
        QCOMPARE(reset.value(EyeOpenLeft), 1.0);
        QCOMPARE(reset.value(EyeOpenRight), 1.0);
        QCOMPARE(reset.value(MouthSmile), 0.0);
    }

    void restartResetsTheOldMotionFirst()
    {
        MotionRig rig;
        MotionConfig first;
        first.paramIds = {QStringLiteral("MouthOpen"), EyeOpenLeft};
        rig.motion.startIdleMotion(first);
        rig.scheduler.advance(100);
        MotionConfig second;
        second.paramIds = {FaceAngleX};
        rig.motion.startIdleMotion(second);
        rig.scheduler.advance(100);

        const std::vector<Injection> sent = rig.injections();
        // Three ticks of the first motion, one reset, three ticks of the second, so the reset is
        // at index 3. A timer left over from the first motion would raise the count.
        QCOMPARE(sent.size(), size_t(3 + 1 + 3));
        QCOMPARE(sent[2].ids(), (QStringList{EyeOpenLeft, QStringLiteral("MouthOpen")}));
        // The reset names just what the first motion drove. EyeOpenRight is absent because no
        // blink was on and it was not listed.
        QCOMPARE(sent[3].ids(), (QStringList{EyeOpenLeft, QStringLiteral("MouthOpen")}));
        QVERIFY(!sent[3].faceFound);
        QCOMPARE(sent[3].value(EyeOpenLeft), 1.0);
        QCOMPARE(sent[3].value(QStringLiteral("MouthOpen")), 0.0);
        QCOMPARE(sent[4].ids(), QStringList{FaceAngleX});
        QVERIFY(sent[4].faceFound);
    }

    void blinkCycleChangesOnExactTicks()
    {
        MotionRig rig;
        MotionConfig config;
        config.eye = defaultBlink(); // 3 blinks of 140 ms steps, 2 s, 1.5 s, 1 s, 2 s
        // Connecting may already have moved the clock, so times are taken from the start of the
        // motion.
        const qint64 startMs = rig.scheduler.elapsedMs();
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(7500);

        std::map<qint64, std::pair<double, double>> shown; // ms after start → eyes, smile
        for (const Injection &injection : rig.injections()) {
            QCOMPARE(injection.ids(), (QStringList{EyeOpenLeft, EyeOpenRight, MouthSmile}));
            shown[injection.atMs - startMs] = {injection.value(EyeOpenLeft), injection.value(MouthSmile)};
        }
        // A blink step is the elapsed time over 140 ms, cut to a whole number: 132 gives 0, 165
        // gives 1. Even steps are open, odd ones closed, and three blinks end at step 6, first
        // seen at 858 ms. A later phase is timed from the tick that left the one before: closed
        // runs from 858, has lasted 1980 ms at 2838 and 2013 ms at 2871, where it ends. That tick
        // still shows the old values; the new ones follow 33 ms later.
        const std::vector<std::tuple<qint64, double, double, const char *>> expected{
            {33, 1, 0, "first blink step: open"},
            {132, 1, 0, "still step 0"},
            {165, 0, 0, "step 1: closed"},
            {297, 1, 0, "step 2: open"},
            {825, 0, 0, "step 5: closed"},
            {858, 0, 0, "step 6 leaves blinking and already shows closed"},
            {2838, 0, 0, "closed"},
            {2871, 0, 0, "leaves closed with its own values"},
            {2904, 0, 1, "smile with closed eyes"},
            {4389, 0, 1, "leaves smile_closed with its own values"},
            {4422, 1, 0, "open"},
            {5412, 1, 0, "leaves open with its own values"},
            {5445, 1, 1, "open with a smile"},
            {7425, 1, 1, "leaves smile_open with its own values"},
            {7458, 1, 0, "blinking again"},
        };
        for (const auto &[atMs, eyes, smile, what] : expected) {
            // The presence check has to come first: operator[] adds a missing time as 0, 0, which
            // would pass for the rows with closed eyes and no smile.
            QVERIFY2(shown.count(atMs), what);
            QVERIFY2(shown[atMs] == std::make_pair(eyes, smile), what);
        }
        QCOMPARE(rig.motion.blinkPhase(), BlinkCycle::Phase::Blinking);
    }

    void zeroBlinkCountGoesStraightToClosed()
    {
        MotionRig rig;
        MotionConfig config;
        config.eye = defaultBlink();
        // No blinks means no steps, so the first tick already leaves the blinking phase and shows
        // closed eyes.
        config.eye->blinkCount = 0;
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(testing::timing::motionTickMs);
        QCOMPARE(rig.motion.blinkPhase(), BlinkCycle::Phase::Closed);
        // Ends at 1933 ms, short of the 2 s that the closed phase lasts from the first tick at 33
        // ms, so no smile may show yet.
        rig.scheduler.advance(1900);
        for (const Injection &injection : rig.injections()) {
            QCOMPARE(injection.value(EyeOpenLeft), 0.0);
            QCOMPARE(injection.value(MouthSmile), 0.0);
        }
    }

    void speedScalesSegmentDurations_data()
    {
        QTest::addColumn<double>("speed");
        QTest::addColumn<double>("referenceSpeed");
        QTest::addColumn<double>("ratio");
        QTest::newRow("0.05 is floored at 0.1") << 0.05 << 0.1 << 1.0;
        QTest::newRow("negative is floored at 0.1") << -3.0 << 0.1 << 1.0;
        QTest::newRow("0 counts as 1") << 0.0 << 1.0 << 1.0;
        QTest::newRow("2 halves") << 2.0 << 1.0 << 0.5;
    }

    // Both runs use the same seed and so the same draws. Their durations can be compared one by
    // one and must differ by exactly the speed ratio, whatever was drawn.
    void speedScalesSegmentDurations()
    {
        QFETCH(double, speed);
        QFETCH(double, referenceSpeed);
        QFETCH(double, ratio);
        const auto durations = [](double s) {
            MotionRig rig(1, 99);
            MotionConfig config;
            config.paramIds = allParameters();
            config.speed = s;
            rig.motion.startIdleMotion(config);
            std::vector<double> list;
            for (const IdleMotion::Channel &channel : rig.motion.channels()) {
                for (const IdleMotion::Octave &octave : channel.octaves) {
                    list.push_back(octave.duration);
                    // The first draw lies in the octave's range, divided by the speed.
                    const double divisor = std::max(0.1, s == 0 ? 1 : s);
                    // The QtTest macros return without a value and cannot be used in this lambda.
                    // An out-of-range duration adds an extra entry instead, which breaks the size
                    // check of 68 below.
                    if (octave.duration < octave.minDuration / divisor - 1e-12
                        || octave.duration > octave.maxDuration / divisor + 1e-12)
                        list.push_back(-1);
                }
            }
            return list;
        };
        const std::vector<double> measured = durations(speed);
        const std::vector<double> reference = durations(referenceSpeed);
        QCOMPARE(measured.size(), size_t(17 * 4));
        QCOMPARE(measured.size(), reference.size());
        for (size_t i = 0; i < measured.size(); ++i)
            QVERIFY(qFuzzyCompare(measured[i], reference[i] * ratio));
    }

    // Compares what is sent over 20 s, so swings drawn after the first ones are covered too, which
    // speedScalesSegmentDurations does not look at.
    void flooredSpeedSendsTheSameMotion()
    {
        const auto run = [](double speed) {
            MotionRig rig(1, 5);
            MotionConfig config;
            config.paramIds = {FaceAngleX, QStringLiteral("EyeLeftX")};
            config.speed = speed;
            rig.motion.startIdleMotion(config);
            rig.scheduler.advance(20'000);
            std::vector<double> values;
            for (const Injection &injection : rig.injections()) {
                for (const auto &[id, value] : injection.values)
                    values.push_back(value);
            }
            return values;
        };
        QCOMPARE(run(0.05), run(0.1));
    }

    void zeroAmplitudeSendsZeros()
    {
        MotionRig rig;
        MotionConfig config;
        config.paramIds = allParameters();
        // A multiplier of 0 is taken literally, unlike a speed of 0, which counts as 1. The ticks
        // go on and carry all 17 values.
        config.ampMul = 0;
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(5000);
        const std::vector<Injection> sent = rig.injections();
        QCOMPARE(sent.size(), size_t(5000 / 33));
        for (const Injection &injection : sent) {
            QCOMPARE(injection.values.size(), size_t(17));
            for (const auto &[id, value] : injection.values)
                QCOMPARE(value, 0.0);
        }
    }

    void sendsOncePerTickToEveryConnectedCopy()
    {
        MotionRig rig(2);
        rig.registry.open(9999, std::nullopt); // nobody listens there
        MotionConfig config;
        config.paramIds = {FaceAngleX};
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(3300);
        QCOMPARE(rig.injections(0).size(), size_t(100));
        QCOMPARE(rig.injections(1).size(), size_t(100));
        // The unconnected client must be skipped, not given requests to hold: otherwise 100 of
        // them would have piled up here.
        QCOMPARE(rig.registry.client(9999)->pendingRequestCount(), 0);

        // A copy that goes away stops receiving; when it is back it gets the current values.
        rig.transport.dropAll();
        // Cleared so that the counts below cover only the time since the connections dropped.
        rig.engines[1]->clearRequests();
        rig.scheduler.advance(3300);
        // 100 ticks pass in this time, so fewer than 60 messages means that over 40 ticks went by
        // without reaching the copy, and were not sent on later in this span.
        QVERIFY(rig.injections(1).size() < 60);
        rig.scheduler.advance(6600);
        QCOMPARE(rig.registry.client(8002)->status(), VtsStatus::Connected);
        QVERIFY(rig.injections(1).size() > 100);
    }

    // Settings that could overflow a step counter, divide by zero or run time backwards. With all
    // phases at zero, each tick may have to move on to another phase.
    void oddBlinkSettingsKeepTicking_data()
    {
        QTest::addColumn<double>("blinkCount");
        QTest::addColumn<double>("blinkSpeedMs");
        QTest::addColumn<double>("phaseSeconds");
        QTest::newRow("huge blink count") << 1e12 << 140.0 << 2.0;
        QTest::newRow("zero step length") << 3.0 << 0.0 << 2.0;
        QTest::newRow("negative everything") << -5.0 << -140.0 << -1.0;
        QTest::newRow("all phases zero") << 1.0 << 50.0 << 0.0;
    }

    void oddBlinkSettingsKeepTicking()
    {
        QFETCH(double, blinkCount);
        QFETCH(double, blinkSpeedMs);
        QFETCH(double, phaseSeconds);
        MotionRig rig;
        MotionConfig config;
        config.eye = defaultBlink();
        config.eye->blinkCount = blinkCount;
        config.eye->blinkSpeedMs = blinkSpeedMs;
        config.eye->closedSec = config.eye->smileClosedSec = phaseSeconds;
        config.eye->openSec = config.eye->smileOpenSec = phaseSeconds;
        rig.motion.startIdleMotion(config);
        rig.scheduler.advance(33 * 300);
        const std::vector<Injection> sent = rig.injections();
        QCOMPARE(sent.size(), size_t(300));
        // Exactly one message per tick shows that no setting stalls or stops the timer; a NaN from
        // a bad division would fail the check for 0 or 1.
        for (const Injection &injection : sent) {
            for (const auto &[id, value] : injection.values)
                QVERIFY(value == 0 || value == 1);
        }
    }
};

// Runs without a GUI application. The moc output is included below because the Q_OBJECT class is
// declared in this .cpp file.
QTEST_GUILESS_MAIN(IdleMotionTest)
#include "IdleMotionTest.moc"
