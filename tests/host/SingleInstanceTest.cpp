/*
 * Runs the built program as child processes and checks what a further start does while an earlier
 * copy is running, or after one was killed. The tests follow progress through log lines on
 * standard error, so they depend on the wording of those lines and on the logging rule set in
 * launch(). Processes and their text are dropped after each test, but the sandbox folder lasts for
 * the whole run.
 */
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// Starts the real executable several times, each in the same isolated environment
// (its own temp, home and data folders), as one user starting Quenza again.
class SingleInstanceTest : public QObject {
    Q_OBJECT

    QTemporaryDir m_root;
    QString m_executable;
    std::vector<std::unique_ptr<QProcess>> m_processes;
    std::map<QProcess *, QString> m_output;

    // The returned pointer is owned by m_processes and stays valid until cleanup() clears that
    // list.
    QProcess *launch()
    {
        auto process = std::make_unique<QProcess>();
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("TMPDIR"), m_root.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("HOME"), m_root.filePath(QStringLiteral("home")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), m_root.filePath(QStringLiteral("home/data")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_root.filePath(QStringLiteral("tmp")));
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("quenza.*=true"));
        process->setProcessEnvironment(env);
        process->setProgram(m_executable);
        QProcess *raw = process.get();
        connect(raw, &QProcess::readyReadStandardError, this,
                [this, raw] { m_output[raw] += QString::fromUtf8(raw->readAllStandardError()); });
        raw->start();
        m_processes.push_back(std::move(process));
        return raw;
    }

    // Reading takes the bytes out of the process, so this and the handler connected in launch()
    // never add the same text twice. The direct read also picks up text for which the signal has
    // not been handled yet.
    QString output(QProcess *process)
    {
        m_output[process] += QString::fromUtf8(process->readAllStandardError());
        return m_output[process];
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        for (const char *folder : {"tmp", "home", "bin"})
            QVERIFY(QDir(m_root.path()).mkpath(QString::fromLatin1(folder)));
        // A copy of the executable, so its "data" folder lands in the sandbox too.
        m_executable = m_root.filePath(QStringLiteral("bin/quenza"));
        QVERIFY(QFile::copy(QStringLiteral(QUENZA_EXECUTABLE), m_executable));
    }

    void cleanup()
    {
        // The kill matters beyond tidiness: the sandbox is shared, so a copy still running would
        // be found by the next test's first process, which would hand over to it instead of
        // opening a window.
        for (auto &process : m_processes) {
            process->kill();
            process->waitForFinished(10'000);
        }
        m_processes.clear();
        m_output.clear();
    }

    void laterCopyHandsOverAndEndsWithoutAWindow()
    {
        QProcess *first = launch();
        QTRY_VERIFY_WITH_TIMEOUT(output(first).contains(QStringLiteral("main window created")), 30'000);

        QProcess *second = launch();
        QVERIFY(second->waitForFinished(30'000));
        QCOMPARE(second->exitStatus(), QProcess::NormalExit);
        QCOMPARE(second->exitCode(), 0);
        QVERIFY2(!output(second).contains(QStringLiteral("main window created")), qPrintable(output(second)));
        // The second process may end before the first has logged the hand-over, so this line is
        // polled for and not checked once.
        QTRY_VERIFY_WITH_TIMEOUT(output(first).contains(QStringLiteral("a later copy handed over")), 30'000);
        QCOMPARE(first->state(), QProcess::Running);
    }

    void copyAfterACrashStartsInsteadOfHandingOverToNobody()
    {
        QProcess *crashed = launch();
        QTRY_VERIFY_WITH_TIMEOUT(output(crashed).contains(QStringLiteral("listening for later copies")), 30'000);
        crashed->kill(); // no clean-up: the socket file stays behind
        QVERIFY(crashed->waitForFinished(10'000));

        QProcess *next = launch();
        QTRY_VERIFY_WITH_TIMEOUT(output(next).contains(QStringLiteral("main window created")), 30'000);
        // A third start shows that the copy which came up after the crash is listening again, and
        // did not merely open its window.
        QProcess *later = launch();
        QVERIFY(later->waitForFinished(30'000));
        QCOMPARE(later->exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(output(next).contains(QStringLiteral("a later copy handed over")), 30'000);
    }
};

QTEST_GUILESS_MAIN(SingleInstanceTest)
#include "SingleInstanceTest.moc"
