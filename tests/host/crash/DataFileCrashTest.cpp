// Kills a process that saves the data file in a loop at random moments, again and
// again. After every kill the file must be whole: exactly one of the versions written,
// never older than the one found before that run, and loadable without anything being
// kept aside. QUENZA_CRASH_KILLS sets the number of kills (2,000 by default; the
// longer run in the README uses 10,000), QUENZA_CRASH_SEED the seed of the kill moments
// (fixed by default, so a failure can be run again; printed at the start); the figures
// are printed at the end.

#include "SaveVersions.h"
#include "base/JsonObjectText.h"
#include "host/LocalDataStore.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTest>
#include <QThread>

using namespace quenza;
using namespace quenza::testing;

class DataFileCrashTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void everyKillLeavesAWholeFile()
    {
        const int kills = qEnvironmentVariableIsSet("QUENZA_CRASH_KILLS")
            ? qEnvironmentVariableIntValue("QUENZA_CRASH_KILLS")
            : 2000;
        const quint32 seed = qEnvironmentVariableIsSet("QUENZA_CRASH_SEED")
            ? quint32(qEnvironmentVariable("QUENZA_CRASH_SEED").toUInt())
            : 20'240'601u;
        qInfo("seed %u (QUENZA_CRASH_SEED sets another)", seed);
        QRandomGenerator random(seed);
        QTemporaryDir sandbox;
        QVERIFY(sandbox.isValid());
        const QString folder = sandbox.filePath(QStringLiteral("app/data"));
        const QString dataFile = folder + QStringLiteral("/local-storage.json");
        const QString temporaryFile = dataFile + QStringLiteral(".tmp");
        LocalDataStore reader({
            [&] { return Result<QString>::success(sandbox.filePath(QStringLiteral("roaming"))); },
            [&] { return Result<QString>::success(sandbox.filePath(QStringLiteral("app/quenza"))); },
        });

        QElapsedTimer clock;
        clock.start();
        qint64 newest = -1;      // the version found after the previous kill
        quint64 nextVersion = 0; // where the next run starts counting
        int midSave = 0;
        int advanced = 0;
        for (int kill = 0; kill < kills; ++kill) {
            QProcess loop;
            loop.start(QStringLiteral(QUENZA_SAVE_LOOP), {sandbox.path(), QString::number(nextVersion)});
            QVERIFY2(loop.waitForStarted(), qPrintable(loop.errorString()));
            QVERIFY2(loop.waitForReadyRead(30'000),
                     qPrintable(QStringLiteral("the save loop did not load the file at kill %1").arg(kill)));
            // Anywhere from before the first save to several saves in.
            QThread::usleep(random.bounded(0, 40'000));
            if (loop.state() != QProcess::Running)
                QFAIL(qPrintable(QStringLiteral("the save loop ended by itself with code %1 at kill %2 (seed %3)")
                                     .arg(loop.exitCode())
                                     .arg(kill)
                                     .arg(seed)));
            loop.kill();
            QVERIFY(loop.waitForFinished());

            if (QFileInfo::exists(temporaryFile))
                ++midSave;
            if (!QFileInfo::exists(dataFile)) {
                QCOMPARE(newest, qint64(-1)); // killed before its first save ever
                continue;
            }
            QFile file(dataFile);
            QVERIFY(file.open(QIODevice::ReadOnly));
            const QByteArray bytes = file.readAll();
            const qint64 version = versionOf(bytes);
            QVERIFY2(version >= 0 && version < qint64(nextVersion) + 100'000,
                     qPrintable(QStringLiteral("kill %1 left a damaged file (seed %2)").arg(kill).arg(seed)));
            QVERIFY2(version >= newest, qPrintable(QStringLiteral("kill %1 went back to an older file").arg(kill)));
            QVERIFY(JsonObjectText::check(bytes) == JsonObjectText::Verdict::Object);
            QVERIFY2(
                bytes == saveVersion(quint64(version)).toUtf8(),
                qPrintable(QStringLiteral("kill %1 left a file that was never written (seed %2)").arg(kill).arg(seed)));
            if (version > newest)
                ++advanced;
            newest = version;
            nextVersion = quint64(version) + 1'000; // later runs write versions of their own
            QVERIFY(reader.load().ok());
        }
        const QStringList kept = QDir(folder).entryList({QStringLiteral("local-storage.unreadable*")}, QDir::Files);
        QVERIFY2(kept.isEmpty(), qPrintable(kept.join(QLatin1Char(' '))));
        // Kills that never met a save would prove nothing.
        QVERIFY2(midSave > 0, "no kill met a save");
        qInfo("%d kills in %.1f s (seed %u): %d with a temporary file present, %d with a newer file, "
              "0 damaged",
              kills, clock.elapsed() / 1000.0, seed, midSave, advanced);
    }
};

QTEST_GUILESS_MAIN(DataFileCrashTest)
#include "DataFileCrashTest.moc"
