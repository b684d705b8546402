// The POSIX side of the platform layer's reads of files that a model names; the Windows
// side has the same table in the Windows layer's test program.
#include "host/platform/RegularFileRead.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>

using namespace quenza;
using Outcome = platform::RegularFileRead::Outcome;

Q_DECLARE_METATYPE(Outcome)

class RegularFileReadTest : public QObject {
    Q_OBJECT
private slots:
    void reads_data();
    void reads();
};

void RegularFileReadTest::reads_data()
{
    QTest::addColumn<QString>("path");     // in a scratch folder, or absolute
    QTest::addColumn<QByteArray>("bytes"); // written there first unless null
    QTest::addColumn<Outcome>("outcome");
    QTest::newRow("a file within the limit") << "icon.png" << QByteArray("\x89PNG\r\n\x1a\n") << Outcome::Read;
    QTest::newRow("an empty file") << "empty.png" << QByteArray("") << Outcome::Read;
    QTest::newRow("a file one byte over the limit") << "large.png" << QByteArray("123456789") << Outcome::TooLarge;
    QTest::newRow("a folder") << "folder.png" << QByteArray() << Outcome::NotRegular;
    QTest::newRow("a missing file") << "missing.png" << QByteArray() << Outcome::CannotOpen;
    QTest::newRow("an endless device") << "/dev/zero" << QByteArray() << Outcome::NotRegular;
    // Opening it the usual way would wait for a writer.
    QTest::newRow("a pipe nobody writes to") << "pipe.png" << QByteArray() << Outcome::NotRegular;
}

void RegularFileReadTest::reads()
{
    QFETCH(QString, path);
    QFETCH(QByteArray, bytes);
    QFETCH(Outcome, outcome);
    QTemporaryDir scratch;
    QVERIFY(QDir(scratch.path()).mkdir(QStringLiteral("folder.png")));
    QCOMPARE(::mkfifo(QFile::encodeName(scratch.filePath(QStringLiteral("pipe.png"))).constData(), 0600), 0);
    if (!path.startsWith(QLatin1Char('/')))
        path = scratch.filePath(path);
    if (!bytes.isNull()) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    const platform::RegularFileRead read = platform::readRegularFile(QFile::encodeName(path).toStdString(), 8);
    QCOMPARE(read.outcome, outcome);
    QCOMPARE(QByteArray::fromStdString(read.bytes), outcome == Outcome::Read ? bytes : QByteArray(""));
}

QTEST_GUILESS_MAIN(RegularFileReadTest)
#include "RegularFileReadTest.moc"
