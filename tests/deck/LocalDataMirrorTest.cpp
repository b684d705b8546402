/*
 * Checks that a LocalDataMirror keeps a file copy of a KeyValueStore: restore() fills the store
 * from the file, and later changes to the store are saved back after a short pause. The fake host
 * supplies the file's text and records each save attempt, and the manual clock moves only when a
 * test advances it, so deadlines can be checked to the millisecond. Tests that start from a file
 * call restore(), the others call install() before the changes they want saved. The last tests
 * cover the JSON text itself, comparing it with another writer and reading it back.
 */
#include "FakeHostServices.h"
#include "ManualScheduler.h"
#include "Timings.h"
#include "deck/Json.h"
#include "deck/KeyValueStore.h"
#include "deck/LocalDataMirror.h"

#include <QSignalSpy>
#include <QTest>

using namespace quenza;
using quenza::testing::FakeHostServices;
using quenza::testing::ManualScheduler;

using Entries = QList<QPair<QString, QString>>;
// Lets a list of entries be a column in the data tables.
Q_DECLARE_METATYPE(Entries)

namespace {

// Lists the entries in the store's own order, so comparing two results checks order as well as
// content.
Entries entriesOf(const KeyValueStore &store)
{
    Entries out;
    for (const auto &[key, value] : store.entries())
        out.append({key, value});
    return out;
}

// The mirror is initialised from the other three members and so must stay last: members are built
// in the order of declaration and destroyed in reverse.
struct Fixture {
    ManualScheduler scheduler;
    FakeHostServices host;
    KeyValueStore store;
    LocalDataMirror mirror{store, host, scheduler};
};

} // namespace

class LocalDataMirrorTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void restoreTakesStringMembersOrKeepsTheStore_data()
    {
        QTest::addColumn<bool>("loadSucceeds");
        QTest::addColumn<QString>("fileText");
        QTest::addColumn<Entries>("expected");

        // What the store holds before the restore. A row expecting this says the file was ignored;
        // in the other rows "old" is gone, because a usable file replaces the content and is not
        // merged into it.
        const Entries kept{{"old", "value"}};
        QTest::newRow("non-string members are skipped") << true << R"({"a":"1","b":2})" << Entries{{"a", "1"}};
        QTest::newRow("member order is kept")
            << true << R"({"z":"1","a":"2","m":"3"})" << Entries{{"z", "1"}, {"a", "2"}, {"m", "3"}};
        // Only strings at the top level count: the "1" inside the object and the "y" inside the
        // list do not surface.
        QTest::newRow("nested values are skipped")
            << true << R"({"o":{"x":"1"},"l":["y"],"n":null,"t":true,"s":"ok"})" << Entries{{"s", "ok"}};
        QTest::newRow("repeated name: first place, last value")
            << true << R"({"a":"1","b":"2","a":"3"})" << Entries{{"a", "3"}, {"b", "2"}};
        // The last value decides, and 5 is not a string, so nothing is left to take. This differs
        // from a file that is an empty object, which keeps the store.
        QTest::newRow("repeated name ending as a number empties the store")
            << true << R"({"a":"1","a":5})" << Entries{};
        // JavaScript reads it as Infinity; it is a number all the same.
        QTest::newRow("a number too large for a double is skipped")
            << true << R"({"a":1e999,"s":"ok"})" << Entries{{"s", "ok"}};
        // The doubled backslash puts a JSON escape into the file, read back as a line break. The
        // marks must come through at the start of a key, at the start of a value and after that
        // escape.
        QTest::newRow("a byte-order mark opening a value is kept")
            << true << "{\"v\":\"\uFEFFx\",\"\uFEFFk\":\"\\n\uFEFF\"}"
            << Entries{{QStringLiteral("v"), QStringLiteral("\uFEFFx")},
                       {QStringLiteral("\uFEFFk"), QStringLiteral("\n\uFEFF")}};
        QTest::newRow("empty object keeps the store") << true << "{}" << kept;
        QTest::newRow("array keeps the store") << true << "[]" << kept;
        QTest::newRow("string keeps the store") << true << R"("x")" << kept;
        QTest::newRow("broken text keeps the store") << true << R"({"a":)" << kept;
        // Reading must not stop at the NUL as if it ended the text: what stands before it would be
        // a valid object by itself.
        QTest::newRow("a NUL byte after the object keeps the store")
            << true << QStringLiteral("{\"a\":\"1\"}") + QChar(u'\0') + QStringLiteral("{\"b\":") << kept;
        QTest::newRow("failed load keeps the store") << false << QString() << kept;
    }

    void restoreTakesStringMembersOrKeepsTheStore()
    {
        QFETCH(bool, loadSucceeds);
        QFETCH(QString, fileText);
        QFETCH(Entries, expected);

        Fixture f;
        f.store.set(QStringLiteral("old"), QStringLiteral("value"));
        f.host.loadResult = loadSucceeds
            ? Result<QByteArray>::success(fileText.toUtf8())
            : Result<QByteArray>::failure(QStringLiteral("Quenza data file is not valid JSON"));
        f.mirror.restore();
        QCOMPARE(entriesOf(f.store), expected);
    }

    // The start writes the file only where it does not hold the store: missing,
    // unreadable, or with members the store did not take as they are.
    void restoreSavesOnlyWhatTheFileDoesNotHold_data()
    {
        QTest::addColumn<bool>("loadSucceeds");
        QTest::addColumn<QString>("fileText");
        QTest::addColumn<QStringList>("saves");

        // The space after the comma is not how the mirror writes, so a file with the same members
        // but other spacing still counts as holding the store.
        QTest::newRow("a file holding the store is left as it is") << true << R"({"b":"2", "a":"1"})" << QStringList();
        QTest::newRow("no file yet: the store is written") << true << "{}" << QStringList{R"({"old":"value"})"};
        QTest::newRow("an unreadable file: the store is written")
            << false << QString() << QStringList{R"({"old":"value"})"};
        // The store takes only "a", so the file has a member too many and is written anew without
        // it.
        QTest::newRow("a member that is not text is written out")
            << true << R"({"a":"1","b":2})" << QStringList{R"({"a":"1"})"};
        QTest::newRow("a repeated name is written once")
            << true << R"({"a":"1","a":"2"})" << QStringList{R"({"a":"2"})"};
    }

    void restoreSavesOnlyWhatTheFileDoesNotHold()
    {
        QFETCH(bool, loadSucceeds);
        QFETCH(QString, fileText);
        QFETCH(QStringList, saves);

        Fixture f;
        f.store.set(QStringLiteral("old"), QStringLiteral("value"));
        f.host.loadResult = loadSucceeds
            ? Result<QByteArray>::success(fileText.toUtf8())
            : Result<QByteArray>::failure(QStringLiteral("Quenza data file is not valid JSON"));
        f.mirror.restore();
        // The save after a restore is due at 180 ms: nothing at 179, the write at 180.
        f.scheduler.advance(179);
        QVERIFY(f.host.saveAttempts.isEmpty());
        f.scheduler.advance(1);
        QCOMPARE(f.host.saveAttempts, saves);
        // A long wait shows that the save is not repeated.
        f.scheduler.advance(10'000);
        QCOMPARE(f.host.saveAttempts, saves);
        // The mirror is in place all the same.
        f.store.set(QStringLiteral("new"), QStringLiteral("1"));
        // restore() alone has put the mirror to work, without a call to install(), so one change
        // gives exactly one more save.
        f.scheduler.advance(180);
        QCOMPARE(f.host.saveAttempts.size(), saves.size() + 1);
    }

    void burstOfChangesGivesOneSave180msAfterTheLast()
    {
        Fixture f;
        f.mirror.install();
        f.mirror.install(); // a second install must not add a second timer
        // Changes come at 0, 50 and so on to 450 ms, and the loop ends at 500. The save is due at
        // 450 + 180 = 630 ms; the advances below stop at 629 and then reach it.
        for (int i = 0; i < 10; ++i) {
            f.store.set(QStringLiteral("k"), QString::number(i));
            f.scheduler.advance(50);
        }
        // The last change was 50 ms ago: 129 ms more is still before its deadline.
        f.scheduler.advance(129);
        QVERIFY(f.host.saveAttempts.isEmpty());
        f.scheduler.advance(1);
        // One save for ten changes, holding only the last value.
        QCOMPARE(f.host.saveAttempts, QStringList{QStringLiteral(R"({"k":"9"})")});
        f.scheduler.advance(10'000);
        QCOMPARE(f.host.saveAttempts.size(), 1);
    }

    void everyKindOfChangeSchedulesASave()
    {
        Fixture f;
        // Set before install(), so it causes no save itself but gives the removal below something
        // to remove.
        f.store.set(QStringLiteral("a"), QStringLiteral("1"));
        f.mirror.install();
        f.store.remove(QStringLiteral("a"));
        // Each change gets its full pause before the next one; without these waits the three would
        // merge into a single save.
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        f.store.set(QStringLiteral("b"), QStringLiteral("2"));
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        f.store.clear();
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        QCOMPARE(f.host.saveAttempts, (QStringList{"{}", R"({"b":"2"})", "{}"}));
    }

    void flushSavesAtOnceAndCancelsThePendingSave()
    {
        Fixture f;
        f.mirror.install();
        f.store.set(QStringLiteral("imported"), QStringLiteral("yes"));
        // Makes sure a save is really waiting, otherwise the flush would have nothing to cancel.
        QVERIFY(f.mirror.isSavePending());
        f.mirror.flush();
        QCOMPARE(f.host.saveAttempts, QStringList{QStringLiteral(R"({"imported":"yes"})")});
        QVERIFY(!f.mirror.isSavePending());
        // Runs past the old deadline: the cancelled save must not write a second time.
        f.scheduler.advance(1000);
        QCOMPARE(f.host.saveAttempts.size(), 1);
        // What a reloaded UI restores is what the flush wrote.
        QCOMPARE(f.host.loadQuenzaLocalData().value(), QByteArrayLiteral(R"({"imported":"yes"})"));
    }

    // A failing host still records the attempt. One attempt after ten seconds means no retry, and
    // the store keeps its value despite the failure.
    void failedSaveIsNotRetried()
    {
        Fixture f;
        f.host.saveError = QStringLiteral("Unable to create a writable Quenza data folder");
        f.mirror.install();
        f.store.set(QStringLiteral("a"), QStringLiteral("1"));
        f.scheduler.advance(10'000);
        QCOMPARE(f.host.saveAttempts.size(), 1);
        QCOMPARE(entriesOf(f.store), (Entries{{"a", "1"}}));
    }

    // A store that changes faster than the 180 ms pause (a cycle firing every 100 ms)
    // is still saved at least every two seconds.
    void steadyChangesAreStillSaved()
    {
        Fixture f;
        f.mirror.install();
        QList<qint64> savedAt;
        // Changes come every 100 ms from 0 to 9900, so the 180 ms pause never runs out and only
        // the two-second limit can cause a save. The first is at 2000 ms; the next change, also at
        // 2000, starts a new period that ends at 4000.
        for (int i = 1; i <= 100; ++i) {
            f.store.set(QStringLiteral("k"), QString::number(i));
            // Counted after the change and before the clock moves, so a save is put down to the
            // step in which its timer fired.
            const qsizetype before = f.host.saveAttempts.size();
            f.scheduler.advance(100);
            if (f.host.saveAttempts.size() > before)
                savedAt.append(f.scheduler.elapsedMs());
        }
        QCOMPARE(savedAt, (QList<qint64>{2000, 4000, 6000, 8000, 10000}));
        QCOMPARE(f.host.saveAttempts.last(), QStringLiteral(R"({"k":"100"})"));
    }

    // Writing what is already stored (a connection's status that rewrites the same
    // instance list) is no change and saves nothing.
    void unchangedValuesSaveNothing()
    {
        Fixture f;
        // Set before install(), so the same write below finds the value already there.
        f.store.set(QStringLiteral("a"), QStringLiteral("1"));
        f.mirror.install();
        f.store.set(QStringLiteral("a"), QStringLiteral("1"));
        f.store.remove(QStringLiteral("missing"));
        f.scheduler.advance(10'000);
        QVERIFY(f.host.saveAttempts.isEmpty());
        // The first clear removes an entry and accounts for the one save; the second finds the
        // store already empty.
        f.store.clear();
        f.store.clear();
        f.scheduler.advance(10'000);
        QCOMPARE(f.host.saveAttempts, QStringList{QStringLiteral("{}")});
    }

    void saveOutcomesAreAnnounced()
    {
        Fixture f;
        // The outcomes come as signals, so both spies are attached before the first save can run.
        QSignalSpy failed(&f.mirror, &LocalDataMirror::saveFailed);
        QSignalSpy succeeded(&f.mirror, &LocalDataMirror::saveSucceeded);
        f.host.saveError = QStringLiteral("Read-only file system");
        f.mirror.install();
        f.store.set(QStringLiteral("a"), QStringLiteral("1"));
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        QCOMPARE(failed.size(), 1);
        QCOMPARE(failed.first().first().toString(), QStringLiteral("Read-only file system"));
        f.host.saveError.clear();
        // The failed save is not tried again, so another change is needed, and it must bring a new
        // value because an equal one would save nothing.
        f.store.set(QStringLiteral("a"), QStringLiteral("2"));
        f.scheduler.advance(testing::timing::mirrorSaveMs);
        QCOMPARE(succeeded.size(), 1);
    }

    // Every kind of byte that needs an escape, at every place in and around a block of
    // eight plain bytes: written as a JSON writer writes it, and read back the same.
    void escapesStandWhereverTheirBytesStand_data()
    {
        QTest::addColumn<QByteArray>("value");
        // Five special bytes at 18 places give 90 rows. Each value is 18 bytes long, two blocks of
        // eight and two bytes over, so the special byte stands at the start, inside and at the end
        // of a block, and in the rest.
        for (const char special : {'"', '\\', '\x01', '\n', '\x1f'}) {
            for (int at = 0; at < 18; ++at)
                QTest::addRow("0x%02x at %d", special, at) << QByteArray(at, 'a') + special + QByteArray(17 - at, 'b');
        }
        // 0x20 and 0x7f lie just outside the control range that JSON escapes, and the bytes from
        // 0x80 up stay as they are. They stand here next to a quote and 0x1f, which do need an
        // escape.
        QTest::newRow("plain bytes around the escaped ones")
            << QByteArray("\x20\x7f\xc3\xa9!#/~\xe6\x97\xa5\xf0\x9f\x98\x80\x21\"\x7f\xc2\x80\x1f\x20");
    }

    void escapesStandWhereverTheirBytesStand()
    {
        QFETCH(QByteArray, value);
        Fixture f;
        f.store.setUtf8(QStringLiteral("k"), value);
        const QByteArray text = LocalDataMirror::contents(f.store).toJson();
        // nlohmann's dump() serves as the reference, and the two texts must agree byte for byte,
        // including how each escape is spelled.
        QCOMPARE(text, QByteArray::fromStdString(Json{{"k", value.toStdString()}}.dump()));

        // A second fixture with an empty store, so the entry can only come from the text.
        Fixture restored;
        restored.host.loadResult = Result<QByteArray>::success(text);
        restored.mirror.restore();
        QCOMPARE(restored.store.getUtf8(QStringLiteral("k")), std::optional(value));
    }

    void serialisedTextRestoresTheSameEntries()
    {
        Fixture f;
        // Keys and values both carry characters that need an escape, next to text beyond ASCII and
        // an empty key, which is a valid name in JSON.
        const Entries tricky{{"quote\"", "back\\slash"},
                             {"line\nbreak", "tab\there"},
                             {"日本語キー", "値 😀"},
                             {"ctrl\x01", "</script>"},
                             {"", "empty key"}};
        for (const auto &[key, value] : tricky)
            f.store.set(key, value);
        const QString text = QString::fromUtf8(LocalDataMirror::contents(f.store).toJson());
        QVERIFY(!text.contains(QLatin1Char('\n'))); // compact

        Fixture restored;
        restored.host.loadResult = Result<QByteArray>::success(text.toUtf8());
        restored.mirror.restore();
        // Compares order too, so the entries must come back in the order in which they were set.
        QCOMPARE(entriesOf(restored.store), tricky);
    }
};

// The clock and the host are fakes, and the guiless main needs no display.
QTEST_GUILESS_MAIN(LocalDataMirrorTest)
#include "LocalDataMirrorTest.moc"
