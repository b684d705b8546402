// A card's refusal reason on the manual clock: how long it shows, what replaces it,
// and that each showing and going is announced once.

#include "ManualScheduler.h"
#include "deck/RefusalNotices.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

class RefusalNoticesTest : public QObject {
    Q_OBJECT
private slots:
    // Steps are "<ms> show <key>", "<ms> clear" or "<ms> expect <key or ->", on card h1.
    void notices_data()
    {
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("changes");

        // Two announcements: the showing at 0 and the going at 3000. At 2999 the reason must still
        // be there.
        QTest::newRow("shown for 3 s") << QStringList{"0 show busy", "2999 expect busy", "3000 expect -"} << 2;
        // The second refusal starts its own 3 s at 2000 and so ends at 5000. The end of the first
        // one, due at 3000, must not take it away. Announced are busy, cooldown and the going,
        // which makes 3.
        QTest::newRow("a new refusal replaces it and shows afresh")
            << QStringList{"0 show busy", "2000 show cooldown", "2000 expect cooldown", "4999 expect cooldown",
                           "5000 expect -"}
            << 3;
        // The clear at 1000 is the second and last announcement. Passing 3000, when the reason
        // would have run out, must not announce again.
        QTest::newRow("a trigger that went through clears it, for good")
            << QStringList{"0 show busy", "1000 clear", "1000 expect -", "6000 expect -"} << 2;
        QTest::newRow("nothing to clear: nothing announced") << QStringList{"0 clear", "0 expect -"} << 0;
    }
    void notices()
    {
        QFETCH(QStringList, steps);
        QFETCH(int, changes);

        ManualScheduler scheduler;
        int announced = 0;
        RefusalNotices notices(scheduler, [&] { ++announced; });
        const QString card = QStringLiteral("h1");
        for (const QString &step : steps) {
            const QStringList parts = step.split(QLatin1Char(' '));
            // Step times count from the start of the test, so the clock moves by the difference.
            // They must not decrease within a row; steps at the same time advance by 0.
            scheduler.advance(parts[0].toLongLong() - scheduler.elapsedMs());
            if (parts[1] == QLatin1String("show"))
                notices.show(card, parts[2]);
            else if (parts[1] == QLatin1String("clear"))
                notices.clear(card);
            else
                QCOMPARE(notices.reason(card).value_or(QStringLiteral("-")), parts[2]);
        }
        QCOMPARE(announced, changes);
    }

    void cardsKeepTheirOwn()
    {
        ManualScheduler scheduler;
        RefusalNotices notices(scheduler, [] {});
        notices.show(QStringLiteral("h1"), QStringLiteral("busy"));
        scheduler.advance(2000);
        notices.show(QStringLiteral("h2"), QStringLiteral("cooldown"));
        scheduler.advance(1000);
        // The clock is at 3000: h1, shown at 0, has run out, while h2, shown at 2000, has 2 s
        // left. One card's end must not clear another's reason.
        QCOMPARE(notices.reason(QStringLiteral("h1")), std::nullopt);
        QCOMPARE(notices.reason(QStringLiteral("h2")), QStringLiteral("cooldown"));
    }
};

QTEST_GUILESS_MAIN(RefusalNoticesTest)
#include "RefusalNoticesTest.moc"
