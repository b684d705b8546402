/*
 * Runs the quenza-ctl program as a child process and checks its exit code, its printed text and
 * the requests that end up at the mock. Each data row holds the arguments, the environment to set
 * and the expected results. For every row the test function builds a fresh rig and prepares a
 * locked card, a combo and a cycle, which the rows refer to by name. The deck lives in the test's
 * own process, so the test keeps advancing the scheduler while the child runs.
 */
#include "ControlTestRig.h"

#include "deck/Combo.h"
#include "deck/Schedule.h"

#include <QProcess>
#include <QTest>

using namespace quenza;
using namespace quenza::testing;

// quenza-ctl itself, run against the control server over loopback.
class QuenzaCtlTest : public QObject {
    Q_OBJECT
private slots:
    void exitCodeAndWhatReachedTheMock_data();
    void exitCodeAndWhatReachedTheMock();
};

void QuenzaCtlTest::exitCodeAndWhatReachedTheMock_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("environment"); // "token", "port", "both" or ""
    // The codes expected below are 0 for done or nothing to change, 1 for a command line that
    // cannot be used or a lacking token, 2 for a refusal, 3 for an unknown name, 4 for a rejected
    // token and 5 for no server.
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QStringList>("triggered");
    QTest::addColumn<QStringList>("activated"); // expression files switched explicitly, "<file> on|off"
    QTest::addColumn<QString>("output");        // a part of stderr, or of stdout for `state`
    // The lower-case argument finds the card "Wave", and the output shows the deck's spelling, not
    // the one typed.
    QTest::newRow("trigger by name") << QStringList{"trigger", "wave"} << "both" << 0 << QStringList{"Wave"}
                                     << QStringList{} << "sent: Wave";
    // With --on the expression is switched by an activation request, so no hotkey trigger is
    // expected.
    QTest::newRow("trigger an expression on") << QStringList{"trigger", "--on", "Smile"} << "both" << 0 << QStringList{}
                                              << QStringList{"Smile.exp3.json on"} << "sent: Smile";
    // The environment holds just the port here, so the token can come from the option alone.
    QTest::newRow("options over the environment") << QStringList{"--token", ControlToken, "trigger", "Wave"} << "port"
                                                  << 0 << QStringList{"Wave"} << QStringList{} << "sent";
    // Nod is locked by the test function before the program starts, and the refusal means that
    // nothing reaches the mock.
    QTest::newRow("a locked card") << QStringList{"trigger", "Nod"} << "both" << 2 << QStringList{} << QStringList{}
                                   << "refused (locked): Nod";
    QTest::newRow("a name that matches nothing")
        << QStringList{"trigger", "Moonwalk"} << "both" << 3 << QStringList{} << QStringList{} << "not found";
    QTest::newRow("a wrong token") << QStringList{"--token", "wrong", "trigger", "Wave"} << "port" << 4 << QStringList{}
                                   << QStringList{} << "unauthorised";
    QTest::newRow("no token") << QStringList{"trigger", "Wave"} << "port" << 1 << QStringList{} << QStringList{}
                              << "no token";
    QTest::newRow("nothing listening") << QStringList{"--port", "1", "trigger", "Wave"} << "token" << 5 << QStringList{}
                                       << QStringList{} << "not running";
    QTest::newRow("combo") << QStringList{"combo", "Party"} << "both" << 0 << QStringList{"Sepia Overlay"}
                           << QStringList{} << "sent: Party";
    QTest::newRow("cycle start") << QStringList{"cycle", "start", "Dance"} << "both" << 0 << QStringList{"Night Blue"}
                                 << QStringList{} << "started: Dance";
    // Stopping what is not running counts as success: exit code 0, with nothing sent.
    QTest::newRow("loop stop when it is not running")
        << QStringList{"loop", "stop"} << "both" << 0 << QStringList{} << QStringList{} << "unchanged";
    // Reset all switches colour presets back with the model's reset preset.
    QTest::newRow("reset-all") << QStringList{"reset-all"} << "both" << 0 << QStringList{"Reset Colours"}
                               << QStringList{"Smile.exp3.json off", "Angry.exp3.json off", "Tears.exp3.json off",
                                              "Wink.exp3.json off"}
                               << "done";
    QTest::newRow("state") << QStringList{"state"} << "both" << 0 << QStringList{} << QStringList{} << "\"hotkeys\":[";
    QTest::newRow("an unknown command") << QStringList{"dance"} << "both" << 1 << QStringList{} << QStringList{}
                                        << "usage:";
    QTest::newRow("cycle without start or stop")
        << QStringList{"cycle", "Dance"} << "both" << 1 << QStringList{} << QStringList{} << "cannot read";
}

void QuenzaCtlTest::exitCodeAndWhatReachedTheMock()
{
    QFETCH(QStringList, args);
    QFETCH(QString, environment);
    QFETCH(int, exitCode);
    QFETCH(QStringList, triggered);
    QFETCH(QStringList, activated);
    QFETCH(QString, output);
    ControlTestRig rig;
    // The deck has to be set up before the program starts, as the rows depend on this lock, on the
    // combo "Party" and on the cycle "Dance".
    rig.deck->setHotkeyMeta(rig.idOf(QStringLiteral("Nod")), Json{{"locked", true}});
    // Members are stored as ids, so the id is looked up by name in the rig's own deck.
    rig.deck->addCombo(Combo::fromJson(Json{{"id", "c1"},
                                            {"name", "Party"},
                                            {"mode", "toggle"},
                                            {"members", {json::utf8(rig.idOf(QStringLiteral("Sepia Overlay")))}}}));
    // One round with a single hotkey step, which is why the "cycle start" row expects Night Blue
    // exactly once.
    rig.deck->setSchedules({Schedule::fromJson(
        Json{{"id", "s1"},
             {"name", "Dance"},
             {"playMode", "times"},
             {"times", 1},
             {"steps",
              {Json{{"action", "hotkey"}, {"target", json::utf8(rig.idOf(QStringLiteral("Night Blue")))}},
               Json{{"action", "gap"}, {"delay", 60}}}}})});

    QProcess ctl;
    // The child inherits the rest of the environment, but both variables are removed first.
    // Otherwise values set in the developer's shell would reach rows such as "no token".
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.remove(QStringLiteral("QUENZA_TOKEN"));
    env.remove(QStringLiteral("QUENZA_PORT"));
    if (environment == QLatin1String("token") || environment == QLatin1String("both"))
        env.insert(QStringLiteral("QUENZA_TOKEN"), ControlToken);
    if (environment == QLatin1String("port") || environment == QLatin1String("both"))
        env.insert(QStringLiteral("QUENZA_PORT"), QString::number(rig.port()));
    ctl.setProcessEnvironment(env);
    ctl.start(QStringLiteral(QUENZA_CTL_PATH), args);
    QVERIFY(ctl.waitForStarted());
    // The deck's timers (an expression's read-back, a cycle's steps) run while it waits.
    QTRY_VERIFY_WITH_TIMEOUT((rig.scheduler.advance(20), ctl.state() == QProcess::NotRunning), 20000);
    QCOMPARE(ctl.exitCode(), exitCode);
    // Both streams are joined, so a row need not say which one its text appears on.
    const QString text = QString::fromUtf8(ctl.readAllStandardError() + ctl.readAllStandardOutput());
    QVERIFY2(text.contains(output), qPrintable(text));
    // Turns the recorded ids into names the rows can state; an id the deck does not know stays as
    // it is, so it shows up in the failure message.
    const auto names = [&rig] {
        QStringList out;
        for (const QString &id : rig.triggeredIds())
            out.append(rig.deck->hotkey(id) ? rig.deck->hotkey(id)->name : id);
        return out;
    };
    // A cycle's first step comes after its start was answered.
    QTRY_COMPARE_WITH_TIMEOUT((rig.scheduler.advance(20), names()), triggered, ControlTestRig::Wait);
    // Builds entries such as "Smile.exp3.json on"; a request without the active field reads as
    // off. The lists are compared in order, so the reset-all row also fixes the order in which
    // expressions are switched off.
    const auto activations = [&rig] {
        QStringList out;
        for (const mock::MockVtsRequest &r : rig.vts().requestsOfType(QStringLiteral("ExpressionActivationRequest")))
            out.append(QString::fromStdString(r.data.value("expressionFile", std::string()))
                       + (r.data.value("active", false) ? QStringLiteral(" on") : QStringLiteral(" off")));
        return out;
    };
    QTRY_COMPARE_WITH_TIMEOUT(activations(), activated, ControlTestRig::Wait);
}

QTEST_MAIN(QuenzaCtlTest)
#include "QuenzaCtlTest.moc"
