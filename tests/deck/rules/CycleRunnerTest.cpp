// The cycle runner on the manual clock: passes, steps, restarts, rings and stopping,
// with steps that only record when they fired.

#include "ManualScheduler.h"
#include "deck/CycleRunner.h"
#include "deck/FindById.h"
#include "deck/Json.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// The runner over the cycles of a JSON list; a hotkey step records "<target>@<ms>".
struct Rig {
    ManualScheduler scheduler;
    std::vector<Schedule> cycles;
    QStringList fired;
    int runningChanges = 0;
    // Declared last because it is built from the scheduler and from callbacks that use the members
    // above; it is also destroyed first, while they still exist. The callbacks capture this, so a
    // Rig must stay where it was made.
    CycleRunner runner{scheduler,
                       {[this](const QString &id) { return findById(std::as_const(cycles), id); },
                        [this](const ScheduleStep &step) {
                            fired.append(QStringLiteral("%1@%2").arg(step.target).arg(scheduler.elapsedMs()));
                        },
                        [this] { ++runningChanges; }}};

    explicit Rig(const QString &json)
    {
        // The runner exists before the cycles do. It still finds them, because its first callback
        // searches the vector at the time of the call.
        for (const Json &cycle : Json::parse(json.toStdString()))
            cycles.push_back(Schedule::fromJson(cycle));
    }
    // "start:A@0", "stop:A@2200": each at its time on the clock, in order.
    void play(const QStringList &actions, qint64 untilMs)
    {
        for (const QString &action : actions) {
            const QString verb = action.section(QLatin1Char(':'), 0, 0);
            const QString id = action.section(QLatin1Char(':'), 1).section(QLatin1Char('@'), 0, 0);
            // Times in the actions are absolute while advance takes a step, so "start:A@0",
            // "stop:A@2500" advances by 0 and then by 2500. Actions must be listed in rising time
            // order, or the step turns negative.
            scheduler.advance(action.section(QLatin1Char('@'), 1).toLongLong() - scheduler.elapsedMs());
            if (verb == QLatin1String("start"))
                runner.start(id);
            else
                runner.stop(id);
        }
        scheduler.advance(untilMs - scheduler.elapsedMs());
    }
};

// The steps are a comma-joined list without brackets, and an empty string gives a cycle with no
// steps. The id also serves as the name.
QString cycle(const QString &id, const QString &mode, int times, const QString &steps, bool locked = false)
{
    return QStringLiteral(R"({"id": "%1", "name": "%1", "playMode": "%2", "times": %3, "locked": %4, "steps": [%5]})")
        .arg(id, mode)
        .arg(times)
        .arg(locked ? QStringLiteral("true") : QStringLiteral("false"), steps);
}

// The delay is in seconds: 0.5 is recorded as h@500 when the run starts at 0.
QString hotkeyStep(const QString &target, double delay)
{
    return QStringLiteral(R"({"action": "hotkey", "target": "%1", "delay": %2})").arg(target).arg(delay);
}

QString cycleStep(const QString &target, double delay)
{
    return QStringLiteral(R"({"action": "schedule", "target": "%1", "delay": %2})").arg(target).arg(delay);
}

} // namespace

class CycleRunnerTest : public QObject {
    Q_OBJECT
private slots:
    void runs_data()
    {
        QTest::addColumn<QString>("cycles");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("fired");
        QTest::addColumn<QStringList>("running"); // at 10 s

        const QString twice = cycle(QStringLiteral("A"), QStringLiteral("times"), 2, hotkeyStep("h", 0.5));
        // The second pass begins at 1000, after the one-second minimum, so its step fires at 1000
        // + 500 = 1500.
        QTest::newRow("counted: its passes, then it ends")
            << QStringLiteral("[%1]").arg(twice) << QStringList{"start:A@0"} << QStringList{"h@500", "h@1500"}
            << QStringList{};
        // A pass lasts a second at least: a step without delay fires once a second.
        const QString loop = cycle(QStringLiteral("A"), QStringLiteral("loop"), 1, hotkeyStep("h", 0));
        QTest::newRow("loop: until stopped, a second a pass")
            << QStringLiteral("[%1]").arg(loop) << QStringList{"start:A@0", "stop:A@2500"}
            << QStringList{"h@0", "h@1000", "h@2000"} << QStringList{};
        // The next pass would begin at 10500, after the clock stops at 10000, so there is one
        // firing and A is still listed as running.
        QTest::newRow("loop: still running") << QStringLiteral("[%1]").arg(loop) << QStringList{"start:A@9500"}
                                             << QStringList{"h@9500"} << QStringList{"A"};
        // The old run's timers are stale: its step never fires.
        const QString once = cycle(QStringLiteral("A"), QStringLiteral("times"), 1, hotkeyStep("h", 0.5));
        // The new run counts from the restart: 300 + 500 = 800. An h@500 in the list would come
        // from the replaced run.
        QTest::newRow("a restart replaces the run")
            << QStringLiteral("[%1]").arg(once) << QStringList{"start:A@0", "start:A@300"} << QStringList{"h@800"}
            << QStringList{};
        QTest::newRow("locked: not started") << QStringLiteral("[%1]").arg(
            cycle(QStringLiteral("A"), QStringLiteral("times"), 1, hotkeyStep("h", 0.5), true))
                                             << QStringList{"start:A@0"} << QStringList{} << QStringList{};
        QTest::newRow("no steps: not started")
            << QStringLiteral("[%1]").arg(cycle(QStringLiteral("A"), QStringLiteral("times"), 1, QString()))
            << QStringList{"start:A@0"} << QStringList{} << QStringList{};
        // A and B start each other: stopping either stops both.
        const QString ring = QStringLiteral("[%1, %2]")
                                 .arg(cycle(QStringLiteral("A"), QStringLiteral("times"), 1,
                                            hotkeyStep("a", 0) + QLatin1Char(',') + cycleStep("B", 0.2)),
                                      cycle(QStringLiteral("B"), QStringLiteral("times"), 1,
                                            hotkeyStep("b", 0) + QLatin1Char(',') + cycleStep("A", 0.2)));
        // B's step back to A falls due at 400, yet a fires next at 1000: the ring goes round once
        // a second instead of restarting A at once. It also outlasts the single pass each cycle
        // asks for, until the stop at 2500.
        QTest::newRow("a ring stops together")
            << ring << QStringList{"start:A@0", "stop:B@2500"}
            << QStringList{"a@0", "b@200", "a@1000", "b@1200", "a@2000", "b@2200"} << QStringList{};
    }
    void runs()
    {
        QFETCH(QString, cycles);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, fired);
        QFETCH(QStringList, running);

        Rig rig(cycles);
        rig.play(actions, 10000);
        QCOMPARE(rig.fired, fired);
        QCOMPARE(rig.runner.running(), running);
        // In these rows a run that starts fires at least once, so a change of the running list
        // must go with a non-empty fired list. Locked and empty cycles must not even report a
        // change.
        QCOMPARE(rig.runningChanges > 0, !fired.isEmpty());
    }

    // A runner made later (a reloaded deck) leaves the older runner's timers idle.
    void anOlderRunnersTimersDoNothing()
    {
        Rig older(QStringLiteral("[%1]").arg(
            cycle(QStringLiteral("A"), QStringLiteral("loop"), 1, hotkeyStep(QStringLiteral("h"), 0.5))));
        older.runner.start(QStringLiteral("A"));
        // Making the second runner is enough; it has no cycles and starts nothing. The rigs have
        // separate schedulers, and without this line the loop would fire at 500, 1500 and 2500
        // within the time advanced below.
        Rig newer(QStringLiteral("[]"));
        older.scheduler.advance(3000);
        QCOMPARE(older.fired, QStringList{});
    }
};

QTEST_GUILESS_MAIN(CycleRunnerTest)
#include "CycleRunnerTest.moc"
