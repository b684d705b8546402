/*
 * Checks when a layout switch changes the window and how its fade phases run, on a clock that
 * moves only when a test advances it. A Rig joins the scheduler, the switch and a list that the
 * switch's callback fills with each change and its time. The table test replays timed requests and
 * compares that list; the others step to the edges of the phases.
 */
#include "ManualScheduler.h"
#include "views/window/LayoutSwitch.h"

#include <QTest>

using namespace quenza;
using quenza::testing::ManualScheduler;
using Phase = LayoutSwitch::Phase;

namespace {

// A request for the compact (true) or full (false) layout at a time in ms.
struct Request {
    int atMs;
    bool compact;
};
// A window change made, with the time it was made.
struct Change {
    qint64 atMs;
    bool compact;
    bool operator==(const Change &other) const { return atMs == other.atMs && compact == other.compact; }
};

// The order of the members matters: layout is built last, from scheduler, with a callback that
// writes to changes, and is destroyed first. The callback holds this, so a Rig must stay where it
// was made.
struct Rig {
    explicit Rig(bool reducedMotion)
        : layout(scheduler, reducedMotion, [this](bool compact) {
              changes.push_back({scheduler.elapsedMs(), compact});
          })
    {
    }
    ManualScheduler scheduler;
    QList<Change> changes;
    LayoutSwitch layout;
};

} // namespace

Q_DECLARE_METATYPE(QList<Request>)
Q_DECLARE_METATYPE(QList<Change>)

// QCOMPARE of two lists prints the entries where they differ, one by one.
namespace QTest {
template <>
char *toString(const Change &change)
{
    // QTest frees the returned string with delete[], so it has to be a qstrdup copy. {230, true}
    // prints as 230:compact.
    return qstrdup(QByteArray(QByteArray::number(change.atMs) + (change.compact ? ":compact" : ":full")).constData());
}
} // namespace QTest

class LayoutSwitchTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void windowChangesFollowRequests_data()
    {
        QTest::addColumn<bool>("reducedMotion");
        QTest::addColumn<QList<Request>>("requests");
        QTest::addColumn<QList<Change>>("changes");
        QTest::addColumn<bool>("compactShown");

        QTest::newRow("to compact after the fade-out")
            << false << QList<Request>{{0, true}} << QList<Change>{{230, true}} << true;
        QTest::newRow("there and back") << false << QList<Request>{{0, true}, {1000, false}}
                                        << QList<Change>{{230, true}, {1230, false}} << false;
        QTest::newRow("reduced motion: at once both ways")
            << true << QList<Request>{{0, true}, {40, false}} << QList<Change>{{0, true}, {40, false}} << false;
        QTest::newRow("back while the fade-out waits: no window change")
            << false << QList<Request>{{0, true}, {100, false}} << QList<Change>{} << false;
        // The request at 150 waits a full 230 ms of its own: 150 + 230 = 380. Nothing happens at
        // 230, when the dropped first request was due.
        QTest::newRow("there again while pending: the wait starts over")
            << false << QList<Request>{{0, true}, {100, false}, {150, true}} << QList<Change>{{380, true}} << true;
        // At 300 the window has been compact since 230 and the fade-in is still running, so the
        // way back needs its own fade-out: 300 + 230 = 530.
        QTest::newRow("back during the fade-in: a new fade-out")
            << false << QList<Request>{{0, true}, {300, false}} << QList<Change>{{230, true}, {530, false}} << false;
        QTest::newRow("the shown layout again: nothing")
            << false << QList<Request>{{0, false}} << QList<Change>{} << false;
    }

    void windowChangesFollowRequests()
    {
        QFETCH(bool, reducedMotion);
        QFETCH(QList<Request>, requests);
        QFETCH(QList<Change>, changes);
        QFETCH(bool, compactShown);

        Rig rig(reducedMotion);
        for (const Request &r : requests) {
            // Request times count from the start of the test, so only the difference is advanced;
            // a row's times must not decrease.
            rig.scheduler.advance(r.atMs - rig.scheduler.elapsedMs());
            rig.layout.request(r.compact);
        }
        // Longer than a whole switch, 230 ms out and 480 ms in, so the last request has run its
        // course before the checks.
        rig.scheduler.advance(5000);
        QCOMPARE(rig.changes, changes);
        QCOMPARE(rig.layout.compactShown(), compactShown);
        // Whatever happened, the view ends fully shown and nothing is left pending.
        QCOMPARE(rig.layout.phase(), Phase::None);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void phasesRunOutThenIn()
    {
        Rig rig(false);
        rig.layout.request(true);
        QCOMPARE(rig.layout.phase(), Phase::FadingOut);
        rig.scheduler.advance(229);
        QCOMPARE(rig.layout.phase(), Phase::FadingOut);
        QVERIFY(!rig.layout.compactShown());
        rig.scheduler.advance(1);
        QCOMPARE(rig.layout.phase(), Phase::FadingIn);
        QVERIFY(rig.layout.compactShown());
        // The fade-in takes 480 ms from the swap, which ends the switch 710 ms after the request.
        rig.scheduler.advance(479);
        QCOMPARE(rig.layout.phase(), Phase::FadingIn);
        rig.scheduler.advance(1);
        QCOMPARE(rig.layout.phase(), Phase::None);
    }

    void returningBeforeTheSwapEndsVisibleAtOnce()
    {
        Rig rig(false);
        rig.layout.request(true);
        rig.scheduler.advance(200);
        // At 200 ms nothing has been swapped yet, so the switch drops the wait and returns to None
        // without a fade-in.
        rig.layout.request(false);
        QCOMPARE(rig.layout.phase(), Phase::None);
        QVERIFY(!rig.layout.compactShown());
    }

    void reducedMotionNeverFades()
    {
        Rig rig(true);
        QList<Phase> phases;
        connect(&rig.layout, &LayoutSwitch::phaseChanged, this, [&] { phases.append(rig.layout.phase()); });
        rig.layout.request(true);
        // The clock has not been advanced before this check: the change has to happen inside
        // request().
        QVERIFY(rig.layout.compactShown());
        rig.layout.request(false);
        QVERIFY(!rig.layout.compactShown());
        QVERIFY(phases.isEmpty());
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }
};

QTEST_GUILESS_MAIN(LayoutSwitchTest)
#include "LayoutSwitchTest.moc"
