/*
 * Runs AutoRevertTimers on a scheduler whose clock moves only when a test advances it, so due
 * times are checked to the millisecond without real waiting. Each callback appends a name to a
 * list, which shows both which reverts ran and in what order. The pending counts show that
 * replaced, finished and destroyed reverts leave no timer behind.
 */
#include "deck/AutoRevertTimers.h"

#include "ManualScheduler.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

class AutoRevertTimersTest : public QObject {
    Q_OBJECT
private slots:
    void keepsOnlyTheLatestPerHotkeyAndConnection();
    void closingAConnectionCancelsOnlyItsReverts();
};

void AutoRevertTimersTest::keepsOnlyTheLatestPerHotkeyAndConnection()
{
    ManualScheduler scheduler;
    QStringList fired;
    {
        // The inner scope destroys the timers while the scheduler and the list still exist, so the
        // count can be read afterwards.
        AutoRevertTimers reverts(scheduler);
        reverts.start(8001, QStringLiteral("h"), 2, [&] { fired.append(QStringLiteral("first")); });
        scheduler.advance(1500);
        // Same port and id, so this replaces the first revert, due at 2000 ms, and counts its 2 s
        // from now: due at 3500 ms.
        reverts.start(8001, QStringLiteral("h"), 2, [&] { fired.append(QStringLiteral("second")); });
        // Zero seconds starts nothing: the callback does not run and the count below stays at 1.
        reverts.start(8001, QStringLiteral("zero"), 0, [&] { fired.append(QStringLiteral("zero")); });
        reverts.start(8002, QStringLiteral("h"), 1, [&] { fired.append(QStringLiteral("other port")); });
        QCOMPARE(reverts.pendingCount(8001), 1);
        // The clock reaches 3499 ms: port 8002 ran at 2500 ms, while the second revert is still 1
        // ms away.
        scheduler.advance(1999);
        QCOMPARE(fired, QStringList({QStringLiteral("other port")}));
        scheduler.advance(1);
        QCOMPARE(fired, QStringList({QStringLiteral("other port"), QStringLiteral("second")}));
        QCOMPARE(reverts.pendingCount(8001), 0);
        QCOMPARE(scheduler.pendingCount(), 0);

        reverts.start(8001, QStringLiteral("late"), 5, [&] { fired.append(QStringLiteral("late")); });
    }
    // Destroyed with a revert pending: its timer goes too.
    QCOMPARE(scheduler.pendingCount(), 0);
}

void AutoRevertTimersTest::closingAConnectionCancelsOnlyItsReverts()
{
    ManualScheduler scheduler;
    AutoRevertTimers reverts(scheduler);
    QStringList fired;
    reverts.start(8001, QStringLiteral("h"), 3, [&] { fired.append(QStringLiteral("closed")); });
    reverts.start(8002, QStringLiteral("h"), 3, [&] { fired.append(QStringLiteral("open")); });
    reverts.cancelPort(8001);
    // Far beyond the 3 s delay, so a revert that survived the cancel would have run by now.
    scheduler.advance(60'000);
    QCOMPARE(fired, QStringList({QStringLiteral("open")}));
}

QTEST_GUILESS_MAIN(AutoRevertTimersTest)
#include "AutoRevertTimersTest.moc"
