// The data file's writes on their own thread: in order, the newest waiting save
// written next, every caller told the outcome of a write that carried its contents.

#include "base/JsonObjectText.h"
#include "host/DataFileWriter.h"
#include "host/LocalDataStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quenza;

namespace {

struct Sandbox {
    QTemporaryDir tmp;
    QString dataFolder = tmp.filePath(QStringLiteral("app/data"));
    QString dataFile = dataFolder + QStringLiteral("/local-storage.json");
    LocalDataStore store{{
        [this] { return Result<QString>::success(tmp.filePath(QStringLiteral("roaming"))); },
        [this] { return Result<QString>::success(tmp.filePath(QStringLiteral("app/quenza"))); },
    }};
    DataFileWriter writer{store};

    QByteArray fileBytes() const
    {
        QFile file(dataFile);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
};

// The entries of a compact object of text members, which write out as that text again.
DataFileContents contentsOf(const QString &compactObject)
{
    const QByteArray text = compactObject.toUtf8();
    std::vector<JsonObjectText::Member> members;
    JsonObjectText::members(text, members);
    std::vector<DataFileContents::Entry> entries;
    for (const JsonObjectText::Member &member : members)
        entries.emplace_back(JsonObjectText::unescape(member.name), JsonObjectText::unescapeUtf8(member.value));
    return DataFileContents(std::move(entries));
}

// Records each save's outcome as it arrives, in the order of arrival.
QCoro::Task<void> saveAndNote(DataFileWriter &writer, QString contents, QStringList &outcomes)
{
    const Result<void> saved = co_await writer.save(contentsOf(contents));
    outcomes.append(saved ? contents : QStringLiteral("failed: ") + saved.error());
}

// A large text, so that later saves arrive while the first is still being written.
QString bigObject(int tag)
{
    return QStringLiteral(R"({"tag":"%1","bulk":"%2"})").arg(tag).arg(QString(4'000'000, QLatin1Char('x')));
}

} // namespace

class DataFileWriterTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void savesLandInOrderAndTheNewestWins()
    {
        Sandbox box;
        QVERIFY(box.writer.load().ok());
        QStringList outcomes;
        for (int i = 1; i <= 5; ++i)
            saveAndNote(box.writer, bigObject(i), outcomes);
        QTRY_COMPARE(outcomes.size(), 5);
        // Everyone hears of success; nobody is told before an earlier caller.
        for (int i = 1; i <= 5; ++i)
            QCOMPARE(outcomes[i - 1], bigObject(i));
        QCOMPARE(box.fileBytes(), bigObject(5).toUtf8());
        QCOMPARE(box.writer.load().value(), bigObject(5).toUtf8());
    }

    void everyCallerHearsOfAFailure()
    {
        Sandbox box;
        QDir().mkpath(box.dataFile + QStringLiteral("/in-the-way"));
        QStringList outcomes;
        saveAndNote(box.writer, QStringLiteral(R"({"a":"1"})"), outcomes);
        saveAndNote(box.writer, QStringLiteral(R"({"a":"2"})"), outcomes);
        QTRY_COMPARE(outcomes.size(), 2);
        QVERIFY(outcomes[0].startsWith(QStringLiteral("failed: ")));
        QVERIFY(outcomes[1].startsWith(QStringLiteral("failed: ")));
    }

    // Quitting: what was asked for is on the disk when finishWrites returns, without
    // the event loop running again; the callers hear of it once the loop runs.
    void finishWritesPutsEverySaveOnTheDisk()
    {
        Sandbox box;
        QVERIFY(box.writer.load().ok());
        QStringList outcomes;
        saveAndNote(box.writer, bigObject(1), outcomes);
        saveAndNote(box.writer, bigObject(2), outcomes);
        box.writer.finishWrites();
        QCOMPARE(box.fileBytes(), bigObject(2).toUtf8());
        // A caller left waiting would never learn the outcome (and its coroutine would
        // never end): every one must hear.
        QTRY_COMPARE(outcomes.size(), 2);
        QCOMPARE(outcomes.last(), bigObject(2));
    }
};

QTEST_GUILESS_MAIN(DataFileWriterTest)
#include "DataFileWriterTest.moc"
