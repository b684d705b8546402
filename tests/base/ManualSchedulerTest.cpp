/*
 * Checks the hand-driven clock that other timing code can be tested with, then ScopedTimer and the
 * coroutine delay on top of it. Nothing waits in real time: advance() moves the clock and runs the
 * callbacks that fall due. Each test has its own scheduler, starting at 0.
 */
#include "ManualScheduler.h"
#include "base/Delay.h"
#include "base/ScopedTimer.h"

#include <QCoro/QCoroTask>
#include <QTest>

using quenza::testing::ManualScheduler;

class ManualSchedulerTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void firesInDeadlineOrderIncludingTimersStartedOnTheWay()
    {
        ManualScheduler s;
        QStringList log;
        // Started first but due last. The timer nested in "a" is due at 100 + 50 = 150, so the
        // single advance to 299 must run it too.
        s.startOneShot(300, [&] { log << QStringLiteral("c@%1").arg(s.elapsedMs()); });
        s.startOneShot(100, [&] {
            log << QStringLiteral("a@%1").arg(s.elapsedMs());
            s.startOneShot(50, [&] { log << QStringLiteral("b@%1").arg(s.elapsedMs()); });
        });
        s.startOneShot(100, [&] { log << QStringLiteral("a2@%1").arg(s.elapsedMs()); });
        s.advance(299);
        QCOMPARE(log, (QStringList{"a@100", "a2@100", "b@150"}));
        s.advance(1);
        QCOMPARE(log.last(), QStringLiteral("c@300"));
        QCOMPARE(s.pendingCount(), 0);
    }

    void periodicTimerRepeatsUntilCancelledFromItsOwnCallback()
    {
        ManualScheduler s;
        int ticks = 0;
        // Captured by reference: the callback first runs inside advance(), when id already holds
        // the returned value.
        quenza::Scheduler::TimerId id = 0;
        id = s.startPeriodic(33, [&] {
            if (++ticks == 3)
                s.cancel(id);
        });
        s.advance(1000);
        QCOMPARE(ticks, 3);
        QCOMPARE(s.elapsedMs(), 1000);
    }

    void scopedTimerCancelsOnRestartAndDestruction()
    {
        ManualScheduler s;
        int fired = 0;
        {
            quenza::ScopedTimer t(s);
            t.startOneShot(180, [&] { ++fired; });
            s.advance(100);
            // At 100 the deadline moves from 180 to 280, so 279 is still silent and 280 fires
            // once.
            t.startOneShot(180, [&] { ++fired; }); // restart: only the later deadline counts
            s.advance(179);
            QCOMPARE(fired, 0);
            s.advance(1);
            QCOMPARE(fired, 1);
            QVERIFY(!t.isActive());
            // Still pending when the block ends; the destructor must cancel it, or fired would
            // reach 2.
            t.startOneShot(10, [&] { ++fired; });
        }
        s.advance(100);
        QCOMPARE(fired, 1);
    }

    void coroutineDelayResumesOnlyWhenTimeAdvances()
    {
        ManualScheduler s;
        QList<qint64> marks;
        auto flow = [&]() -> QCoro::Task<> {
            co_await quenza::delay(s, 120);
            marks << s.elapsedMs();
            co_await quenza::delay(s, 120);
            marks << s.elapsedMs();
        };
        auto task = flow();
        s.advance(119);
        QVERIFY(marks.isEmpty());
        // From 119 to 319 in one step, yet the second delay counts from 120, so it resumes at 240.
        s.advance(200);
        QCOMPARE(marks, (QList<qint64>{120, 240}));
    }
};

QTEST_GUILESS_MAIN(ManualSchedulerTest)
#include "ManualSchedulerTest.moc"
