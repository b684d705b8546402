/*
 * Feeds messages into a LogFile, by direct calls to take() or through the installed message
 * handler, and reads back what then lies in a temporary folder. The rotation cases reduce that
 * folder to a map from file name to the message numbers on its lines, so one comparison covers
 * names, order and content. A fixed clock keeps the time stamps the same from run to run. Reading
 * has to wait for flush() or for the end of the log object, since that is when its lines are sure
 * to be in the file.
 */
#include "base/Logging.h"
#include "host/LogFile.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

using namespace quenza;

namespace {

using Markers = QList<int>;
using Files = QMap<QString, Markers>;

// The message numbers each line of a file carries ("m3 ..."); 0 for the start line,
// -1 for a line from an earlier run.
Markers markersIn(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened gives the same empty list as an empty file.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    Markers markers;
    // The number ends at the space the test puts after it; the dots that pad the message come
    // later.
    static const QRegularExpression marker(QStringLiteral(R"(quenza\.host: m(\d+) )"));
    for (const QByteArray &line : file.readAll().split('\n')) {
        // Text ending in a line break splits into one extra, empty piece, which must not count as
        // a line.
        if (line.isEmpty())
            continue;
        const QString text = QString::fromUtf8(line);
        if (const QRegularExpressionMatch m = marker.match(text); m.hasMatch())
            markers << m.captured(1).toInt();
        else
            markers << (text.contains(QStringLiteral("Quenza " QUENZA_VERSION)) ? 0 : -1);
    }
    return markers;
}

Files filesIn(const QString &folder)
{
    Files files;
    // Any unexpected .log file ends up in the map too, so a leftover old file makes the comparison
    // fail.
    for (const QString &name : QDir(folder).entryList({QStringLiteral("*.log")}, QDir::Files))
        files.insert(name, markersIn(QDir(folder).filePath(name)));
    return files;
}

QDateTime fixedTime()
{
    return QDateTime(QDate(2027, 1, 4), QTime(9, 30));
}

} // namespace

class LogFileTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // Lines of 420 bytes against a 1,000-byte limit: two fit beside the start line, a third moves the file.
    void rotatesBeforeALineWouldPassTheLimit_data()
    {
        QTest::addColumn<int>("oldFilesKept");
        QTest::addColumn<int>("earlierBytes");
        QTest::addColumn<int>("messages");
        QTest::addColumn<int>("longestMessage");
        QTest::addColumn<Files>("files");

        QTest::newRow("within the limit") << 3 << 0 << 2 << 0 << Files{{"quenza.log", {0, 1, 2}}};
        // Two messages take 840 bytes beside the start line; a third would bring the file to more
        // than 1,260.
        QTest::newRow("one line past it")
            << 3 << 0 << 3 << 0 << Files{{"quenza.1.log", {0, 1, 2}}, {"quenza.log", {3}}};
        // Nine messages make five files: {0, 1, 2}, {3, 4}, {5, 6}, {7, 8} and {9}. The current
        // file and three old ones stay, so the one with the start line is gone.
        QTest::newRow("three old files kept, the oldest dropped")
            << 3 << 0 << 9 << 0
            << Files{{"quenza.3.log", {3, 4}}, {"quenza.2.log", {5, 6}}, {"quenza.1.log", {7, 8}}, {"quenza.log", {9}}};
        // With no old files allowed the full file is dropped, start line included, instead of
        // being renamed.
        QTest::newRow("no old files kept") << 0 << 0 << 3 << 0 << Files{{"quenza.log", {3}}};
        // 990 bytes leave no room for the start line, so the move comes before it is written.
        QTest::newRow("an earlier run's full file moves first")
            << 3 << 990 << 1 << 0 << Files{{"quenza.1.log", {-1}}, {"quenza.log", {0, 1}}};
        // The first message takes 1,540 bytes. It does not fit beside the start line and the
        // second does not fit beside it, which makes two moves.
        QTest::newRow("a line longer than the limit gets a file of its own")
            << 3 << 0 << 2 << 1500 << Files{{"quenza.2.log", {0}}, {"quenza.1.log", {1}}, {"quenza.log", {2}}};
    }

    void rotatesBeforeALineWouldPassTheLimit()
    {
        QFETCH(int, oldFilesKept);
        QFETCH(int, earlierBytes);
        QFETCH(int, messages);
        QFETCH(int, longestMessage);
        QFETCH(Files, files);

        QTemporaryDir folder;
        if (earlierBytes > 0) {
            QFile earlier(folder.filePath(QLatin1String(LogFile::FileName)));
            QVERIFY(earlier.open(QIODevice::WriteOnly));
            // The line break is the last of the earlierBytes bytes. The file object ends with this
            // block, so its content is on disk before the log opens the same path.
            earlier.write(QByteArray(earlierBytes - 1, 'e') + '\n');
        }
        LogRedaction redaction;
        LogFile log({.maxBytes = 1000, .oldFilesKept = oldFilesKept, .clock = &fixedTime}, redaction);
        log.open(folder.path());
        for (int n = 1; n <= messages; ++n) {
            // Stamp, type letter and category take 39 bytes, which with 380 of text and the line
            // break makes 420. A longestMessage above 0 changes the first message alone.
            const int length = n == 1 && longestMessage > 0 ? longestMessage : 380;
            log.take(QtWarningMsg, "quenza.host", QStringLiteral("m%1 ").arg(n).leftJustified(length, '.'));
        }
        log.flush();
        QCOMPARE(filesIn(folder.path()), files);
    }

    void keepsOnlyQuenzasWarningsUnlessAskedForDebug_data()
    {
        QTest::addColumn<int>("type");
        QTest::addColumn<QString>("category");
        QTest::addColumn<bool>("debug");
        QTest::addColumn<bool>("kept");

        QTest::newRow("warning") << int(QtWarningMsg) << "quenza.vts" << false << true;
        QTest::newRow("critical") << int(QtCriticalMsg) << "quenza.storage" << false << true;
        QTest::newRow("debug") << int(QtDebugMsg) << "quenza.vts" << false << false;
        QTest::newRow("info") << int(QtInfoMsg) << "quenza.host" << false << false;
        QTest::newRow("debug, asked for") << int(QtDebugMsg) << "quenza.vts" << true << true;
        QTest::newRow("info, asked for") << int(QtInfoMsg) << "quenza.host" << true << true;
        // Debug is on in this row and the two below, so it must be the category that keeps these
        // messages out, not their type.
        QTest::newRow("Qt's own warning") << int(QtWarningMsg) << "qt.qpa.xcb" << true << false;
        QTest::newRow("uncategorised warning") << int(QtWarningMsg) << "default" << true << false;
        QTest::newRow("a name that only starts alike") << int(QtWarningMsg) << "quenzaish" << true << false;
    }

    void keepsOnlyQuenzasWarningsUnlessAskedForDebug()
    {
        QFETCH(int, type);
        QFETCH(QString, category);
        QFETCH(bool, debug);
        QFETCH(bool, kept);

        QTemporaryDir folder;
        LogRedaction redaction;
        LogFile log({.debug = debug, .clock = &fixedTime}, redaction);
        log.open(folder.path());
        // The category pointer is good just until the end of this statement, when the temporary
        // byte array goes.
        log.take(QtMsgType(type), category.toLatin1().constData(), QStringLiteral("the message"));
        log.flush();
        QFile file(folder.filePath(QLatin1String(LogFile::FileName)));
        // The file must exist in the rows that drop the message too, or a log that wrote nothing
        // would pass them.
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll().contains("the message"), kept);
    }

    // Through the handler: the start line first, then what waited for the folder, cleaned
    // and one entry per line; the console still gets every message.
    void handlerWritesCleanedLinesAfterTheStartLine()
    {
        const QString secret = QStringLiteral("a-plugin-token-0123456789");
        QTemporaryDir folder;
        LogRedaction redaction;
        redaction.addSecret(secret);
        {
            LogFile log({.clock = &fixedTime}, redaction);
            // Installed before open(), so the first message arrives while there is no file to take
            // it.
            log.install();
            // An ignored message that does not arrive fails the test, so this also checks that the
            // console gets the text, with the secret still in it.
            QTest::ignoreMessage(QtWarningMsg, qPrintable("before the folder " + secret));
            qCWarning(lcHost).noquote() << "before the folder" << secret;
            log.open(folder.path());
            QTest::ignoreMessage(QtCriticalMsg, "two\nlines");
            qCCritical(lcStorage).noquote() << "two\nlines";
        } // the log writes everything before it ends

        QFile file(folder.filePath(QLatin1String(LogFile::FileName)));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
        // Four lines, and the empty piece after the last line break.
        QCOMPARE(lines.size(), 5);
        QVERIFY2(lines[0].startsWith(QStringLiteral("2027-01-04T09:30:00.000 I quenza: Quenza " QUENZA_VERSION " on ")),
                 qPrintable(lines[0]));
        QCOMPARE(lines[1], QStringLiteral("2027-01-04T09:30:00.000 W quenza.host: before the folder [secret]"));
        QCOMPARE(lines[2], QStringLiteral("2027-01-04T09:30:00.000 E quenza.storage: two"));
        QCOMPARE(lines[3], QStringLiteral("    lines"));
        QCOMPARE(lines[4], QString());
    }
};

QTEST_GUILESS_MAIN(LogFileTest)
#include "LogFileTest.moc"
