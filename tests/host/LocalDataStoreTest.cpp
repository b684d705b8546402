/*
 * Checks how LocalDataStore picks its folder, reads the data file and replaces it, on real files
 * in a temporary folder. A Sandbox stands in for the machine: it supplies the two folder lookups
 * the store asks for, and can block either folder or make either lookup fail. A store remembers
 * what it loaded or last wrote, and that decides whether a save writes at all and whether the
 * present file is first kept aside. Tests about that memory therefore hold one store throughout,
 * while the others take a fresh one from the sandbox for a single call.
 */
#include "FilesAsAnotherUser.h"
#include "host/AppIdentity.h"
#include "host/LocalDataStore.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <filesystem>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace quenza;
using quenza::testing::FilesAsAnotherUser;

namespace {

// A file that cannot be opened reads as empty, so comparing with non-empty bytes also proves that
// the file is there.
QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The file is closed when the function returns, so its bytes are on hand for a store that reads it
// next. QVERIFY leaves only this helper: a failed open marks the test as failed, but the caller
// runs on.
void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// An executable in <tmp>/app and a roaming folder <tmp>/roaming. A candidate is made
// unusable by putting a plain file where its folder would go, which stops root too.
struct Sandbox {
    // Must stay the first member: the paths below are built from it in order of declaration, and
    // it is destroyed last, taking the whole tree with it.
    QTemporaryDir tmp;
    QString executableFolder = tmp.filePath(QStringLiteral("app"));
    QString roamingFolder = tmp.filePath(QStringLiteral("roaming"));
    QString executableData = executableFolder + QStringLiteral("/data");
    // The roaming candidate is a subfolder named by the application's identifier, while the
    // executable's candidate is plainly "data" beside it.
    QString roamingData = roamingFolder + QLatin1Char('/') + AppIdentity::identifier();
    // A text here makes the matching lookup fail with exactly that text; empty means that the
    // lookup succeeds.
    QString roamingError;
    QString executableError;

    // Only the executable's folder is made. Both data folders are missing at first, so finding one
    // later shows that the store, or the test itself, created it.
    Sandbox() { QDir().mkpath(executableFolder); }

    void blockExecutableFolder() { writeBytes(executableData, "not a folder"); }
    void blockRoamingFolder() { writeBytes(roamingFolder, "not a folder"); }

    // The lookups hold a pointer to this sandbox, so it must outlive the store and stay where it
    // is. Each call gives a new store that remembers nothing of earlier loads and saves.
    LocalDataStore store()
    {
        return LocalDataStore({
            [this] {
                return roamingError.isEmpty() ? Result<QString>::success(roamingFolder)
                                              : Result<QString>::failure(roamingError);
            },
            [this] {
                // The lookup gives the path of the executable itself, not of its folder. No such
                // file is ever made, as only the folder around it matters.
                return executableError.isEmpty()
                    ? Result<QString>::success(executableFolder + QStringLiteral("/quenza"))
                    : Result<QString>::failure(executableError);
            },
        });
    }
};

// Hidden files are listed too, so a leftover probe or temporary file cannot escape notice by its
// name. Folders are left out, and sorting by name keeps comparisons stable.
QStringList filesIn(const QString &folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

#ifdef Q_OS_UNIX
// The identity of the file now at the path: a replacement is a new file.
ino_t fileIdentity(const QString &path)
{
    struct stat info {};
    // Gives 0 when nothing can be found at the path.
    return ::stat(path.toLocal8Bit().constData(), &info) == 0 ? info.st_ino : 0;
}
#endif

} // namespace

class LocalDataStoreTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    // The executable's folder comes first and the roaming folder is the fallback. An expected
    // folder and an expected error exclude each other in every row.
    void choosesTheFirstWritableFolder_data()
    {
        QTest::addColumn<bool>("blockExecutable");
        QTest::addColumn<bool>("blockRoaming");
        QTest::addColumn<QString>("roamingError");
        QTest::addColumn<QString>("executableError");
        QTest::addColumn<QString>("expectedFolder"); // "exe", "roaming" or empty for the error below
        QTest::addColumn<QString>("expectedError");

        QTest::newRow("executable folder writable") << false << false << ""
                                                    << ""
                                                    << "exe"
                                                    << "";
        QTest::newRow("executable folder unwritable") << true << false << ""
                                                      << ""
                                                      << "roaming"
                                                      << "";
        QTest::newRow("neither writable") << true << true << ""
                                          << ""
                                          << ""
                                          << "Unable to create a writable Quenza data folder";
        // Both folders are writable here, yet the call must fail: a lookup that fails is reported
        // with its own text and not passed over in favour of the other candidate.
        QTest::newRow("roaming folder unknown") << false << false << "The system cannot find the file specified."
                                                << ""
                                                << ""
                                                << "The system cannot find the file specified.";
        QTest::newRow("executable path unknown") << false << false << ""
                                                 << "no executable path"
                                                 << ""
                                                 << "no executable path";
    }

    void choosesTheFirstWritableFolder()
    {
        QFETCH(bool, blockExecutable);
        QFETCH(bool, blockRoaming);
        QFETCH(QString, roamingError);
        QFETCH(QString, executableError);
        QFETCH(QString, expectedFolder);
        QFETCH(QString, expectedError);

        Sandbox box;
        if (blockExecutable)
            box.blockExecutableFolder();
        if (blockRoaming)
            box.blockRoamingFolder();
        box.roamingError = roamingError;
        box.executableError = executableError;
        LocalDataStore store = box.store();

        // The save comes first, on a store that has loaded nothing, so it must choose and create
        // the folder by itself. The load then has to find the same one.
        const Result<void> saved = store.save(QByteArrayLiteral(R"({"a":"1"})"));
        const Result<QByteArray> loaded = store.load();
        if (expectedFolder.isEmpty()) {
            QCOMPARE(saved.error(), expectedError);
            QCOMPARE(loaded.error(), expectedError);
            // Asks for a folder rather than for mere existence, because a blocked candidate has a
            // plain file at this path.
            QVERIFY(!QFileInfo(box.executableData).isDir());
            return;
        }
        QVERIFY2(saved.ok(), qPrintable(saved.error()));
        QCOMPARE(loaded.value(), QByteArrayLiteral(R"({"a":"1"})"));
        const QString folder = expectedFolder == QLatin1String("exe") ? box.executableData : box.roamingData;
        // Only the data file remains: no probe, no temporary file.
        QCOMPARE(filesIn(folder), QStringList{QStringLiteral("local-storage.json")});
#ifdef Q_OS_UNIX
        namespace fs = std::filesystem;
        // Compared for equality, so a single permission for the group or for others fails the
        // test: the folder is 0700 and the file 0600.
        QCOMPARE(fs::status(folder.toStdString()).permissions(), fs::perms::owner_all);
        QCOMPARE(fs::status((folder + QStringLiteral("/local-storage.json")).toStdString()).permissions(),
                 fs::perms::owner_read | fs::perms::owner_write);
#endif
    }

    // A missing file is a normal first start and not an error. An empty file, by contrast, is
    // refused as invalid JSON in the rejection cases below.
    void loadReturnsNoFileAsEmptyObject()
    {
        Sandbox box;
        QCOMPARE(box.store().load().value(), QByteArrayLiteral("{}"));
    }

    void loadReturnsTheFileTextByteForByte_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::newRow("spaces, escapes, Japanese")
            << QByteArray("\n  { \"z\" : \"1\",\t\"a\":\"\\u0041\\n\",\n\"名前\":\"値\" }  \n");
        // The mark must not upset the JSON check, and it must still be in the text that comes
        // back.
        QTest::newRow("byte-order mark") << QByteArray("\xEF\xBB\xBF{\"a\":\"1\"}");
        // The edges of well-formed UTF-8: the last code point before the surrogates, the
        // first after them, a noncharacter, the last code point of all, an emoji.
        QTest::newRow("edges of UTF-8") << QByteArray(
            "{\"\xED\x9F\xBF\":\"\xEE\x80\x80\",\"\xEF\xBF\xBF\":\"\xF4\x8F\xBF\xBF \xF0\x9F\x98\x80\"}");
    }

    void loadReturnsTheFileTextByteForByte()
    {
        QFETCH(QByteArray, text);
        Sandbox box;
        QDir().mkpath(box.executableData);
        writeBytes(box.executableData + QStringLiteral("/local-storage.json"), text);
        QCOMPARE(box.store().load().value(), text);
    }

    // Three checks, each with its own message: the bytes must be UTF-8, the text must be JSON, and
    // the JSON must be an object.
    void loadRejectsUnreadableContent_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("expectedError");
        QTest::newRow("not JSON") << QByteArray(R"({"a":)") << "Quenza data file is not valid JSON";
        QTest::newRow("empty file") << QByteArray() << "Quenza data file is not valid JSON";
        QTest::newRow("array") << QByteArray("[]") << "Quenza data file must contain an object";
        QTest::newRow("string") << QByteArray(R"("x")") << "Quenza data file must contain an object";
        const QString notUtf8 = QStringLiteral("stream did not contain valid UTF-8");
        QTest::newRow("not UTF-8") << QByteArray("{\"a\":\"\xff\xfe\"}") << notUtf8;
        QTest::newRow("overlong slash") << QByteArray("{\"a\":\"\xC0\xAF\"}") << notUtf8;
        // These three bytes spell U+07FF, which fits in two; UTF-8 allows only the shortest form.
        QTest::newRow("overlong three bytes") << QByteArray("{\"a\":\"\xE0\x9F\xBF\"}") << notUtf8;
        // This is U+D800, the first surrogate. The accepted edge case above ends just before it,
        // at U+D7FF.
        QTest::newRow("encoded surrogate") << QByteArray("{\"a\":\"\xED\xA0\x80\"}") << notUtf8;
        // This would be U+110000, one past the last code point, which the accepted cases include
        // as F4 8F BF BF.
        QTest::newRow("above U+10FFFF") << QByteArray("{\"a\":\"\xF4\x90\x80\x80\"}") << notUtf8;
        QTest::newRow("stray continuation byte") << QByteArray("{\"a\":\"x\x80\"}") << notUtf8;
        QTest::newRow("cut short inside") << QByteArray("{\"a\":\"\xE3\x81\"}") << notUtf8;
        // A decoder that keeps state across calls would hold these bytes back and say nothing.
        QTest::newRow("cut short at the end") << QByteArray("{\"a\":\"b\"}\xE3\x81") << notUtf8;
    }

    void loadRejectsUnreadableContent()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, expectedError);
        Sandbox box;
        QDir().mkpath(box.executableData);
        writeBytes(box.executableData + QStringLiteral("/local-storage.json"), content);
        QCOMPARE(box.store().load().error(), expectedError);
    }

    // A folder stands where the file belongs, so reading fails before there is any content to
    // judge. The system's wording varies, so the test only asks that there is some and that it is
    // not one of the store's own messages about JSON.
    void loadReportsOtherReadFailuresWithTheSystemText()
    {
        Sandbox box;
        QDir().mkpath(box.executableData + QStringLiteral("/local-storage.json"));
        const Result<QByteArray> loaded = box.store().load();
        QVERIFY(!loaded.ok());
        QVERIFY(!loaded.error().isEmpty());
        QVERIFY(!loaded.error().startsWith(QStringLiteral("Quenza")));
    }

    // The texts differ from those for loading: here the caller's contents are at fault, not the
    // file.
    void saveRejectsInvalidTextWithoutTouchingTheDisk_data()
    {
        QTest::addColumn<QString>("contents");
        QTest::addColumn<QString>("expectedError");
        QTest::newRow("empty") << ""
                               << "Quenza data must be valid JSON";
        QTest::newRow("truncated") << R"({"a":"1")"
                                   << "Quenza data must be valid JSON";
        // The whole text must be one JSON value; a valid object at its start is not enough.
        QTest::newRow("trailing text") << R"({} x)"
                                       << "Quenza data must be valid JSON";
        QTest::newRow("array") << "[1]"
                               << "Quenza data must contain an object";
        // Valid JSON by itself, so it passes the first check and fails only the one for an object.
        QTest::newRow("null") << "null"
                              << "Quenza data must contain an object";
    }

    void saveRejectsInvalidTextWithoutTouchingTheDisk()
    {
        QFETCH(QString, contents);
        QFETCH(QString, expectedError);
        Sandbox box;
        QCOMPARE(box.store().save(contents.toUtf8()).error(), expectedError);
        QVERIFY(!QFileInfo::exists(box.executableData)); // the folder was not even chosen
        QVERIFY(!QFileInfo::exists(box.roamingData));
    }

    // The old file is longer than the new text, so overwriting without cutting it short would
    // leave a tail behind. The stale temporary file must neither stop the save nor remain after
    // it.
    void saveReplacesTheFileWithExactlyTheGivenText()
    {
        Sandbox box;
        QDir().mkpath(box.executableData);
        const QString dataFile = box.executableData + QStringLiteral("/local-storage.json");
        writeBytes(dataFile, R"({"old":"a much longer old file than the new one"})");
        writeBytes(box.executableData + QStringLiteral("/local-storage.json.tmp"), "stale half-written save");

        const QString text = QStringLiteral("{ \"日本\" : \"語\",\"b\":\"2\" }");
        LocalDataStore store = box.store();
        // Loading first matters: a file the store has not loaded would be kept aside by the save,
        // and the list of files below would then hold two names.
        QVERIFY(store.load().ok());
        QVERIFY(store.save(text.toUtf8()).ok());
        QCOMPARE(readBytes(dataFile), text.toUtf8());
        QCOMPARE(filesIn(box.executableData), QStringList{QStringLiteral("local-storage.json")});
    }

    void failedReplacementKeepsTheOldFileAndNoTemporaryFile()
    {
        Sandbox box;
        // A data "file" that is a non-empty folder cannot be replaced by a file.
        const QString dataFile = box.executableData + QStringLiteral("/local-storage.json");
        QDir().mkpath(dataFile);
        writeBytes(dataFile + QStringLiteral("/keep"), "kept");
        LocalDataStore store = box.store();
        // The second round shows that a failed save is not taken for a finished one: the next save
        // must try again and report its own failure.
        for (const char *contents : {R"({"a":"1"})", R"({"a":"2"})"}) {
            const Result<void> saved = store.save(QByteArray(contents));
            QVERIFY(!saved.ok());
            QVERIFY(!saved.error().isEmpty());
        }
        QCOMPARE(readBytes(dataFile + QStringLiteral("/keep")), QByteArray("kept"));
        // The folder named local-storage.json is not in this list, because filesIn names files
        // only.
        QCOMPARE(filesIn(box.executableData), QStringList()); // no local-storage.json.tmp
    }

    // Follows one store through two unreadable files. Each is copied aside once, by the first save
    // that replaces it, and the caller learns the copy's path through the second argument of save.
    void unreadableFileIsKeptAsideBeforeTheFirstReplacement()
    {
        Sandbox box;
        QDir().mkpath(box.executableData);
        const QString dataFile = box.executableData + QStringLiteral("/local-storage.json");
        const QString aside = box.executableData + QStringLiteral("/local-storage.unreadable.json");
        const QByteArray bad = "{\"vts-multi-controller-config\":\"{...}\", oops";
        writeBytes(dataFile, bad);
        LocalDataStore store = box.store();

        QCOMPARE(store.load().error(), QStringLiteral("Quenza data file is not valid JSON"));
        QVERIFY(!QFileInfo::exists(aside)); // loading alone changes nothing
        QString keptAs;
        QVERIFY(store.save(QByteArrayLiteral(R"({"a":"1"})"), &keptAs).ok());
        QCOMPARE(keptAs, QDir::toNativeSeparators(aside));
        QCOMPARE(readBytes(aside), bad);
        QCOMPARE(readBytes(dataFile), QByteArray(R"({"a":"1"})"));

        keptAs.clear();
        // keptAs was cleared just before, so it must still be empty afterwards: the file now on
        // the disk is the store's own, and there is nothing to keep.
        QVERIFY(store.save(QByteArrayLiteral(R"({"a":"2"})"), &keptAs).ok());
        QCOMPARE(readBytes(aside), bad); // only the first replacement keeps a copy
        QCOMPARE(keptAs, QString());

        // A later unreadable file gets a name of its own.
        writeBytes(dataFile, "[\"not an object\"]");
        // This failed load tells the same store that the file is unreadable again. The first copy
        // still holds its name, so the next one gets "-2" instead of overwriting it.
        QVERIFY(!store.load().ok());
        QVERIFY(store.save(QByteArrayLiteral(R"({"a":"3"})")).ok());
        QCOMPARE(readBytes(box.executableData + QStringLiteral("/local-storage.unreadable-2.json")),
                 QByteArray("[\"not an object\"]"));
        QCOMPARE(readBytes(aside), bad);
    }

#ifdef Q_OS_UNIX
    // Whatever stands where the data file belongs and was not loaded whole is kept
    // beside the new file before the first save replaces it.
    void fileNotLoadedWholeIsKeptAsideBeforeItIsReplaced_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("no read permission") << "unreadable";
        QTest::newRow("link to a folder") << "folder link";
        QTest::newRow("a stored value that is not text") << "not text";
        QTest::newRow("a value that is not text, its name repeated with text") << "not text, repeated";
        QTest::newRow("never loaded") << "never loaded";
        QTest::newRow("changed after it was loaded") << "changed";
    }

    // Each kind sets up the file, loads it where the case allows, and saves twice. The original
    // must then stand under the aside name, and the second text in the data file.
    void fileNotLoadedWholeIsKeptAsideBeforeItIsReplaced()
    {
        QFETCH(QString, kind);
        Sandbox box;
        QDir().mkpath(box.executableData);
        const QString dataFile = box.executableData + QStringLiteral("/local-storage.json");
        const QString aside = box.executableData + QStringLiteral("/local-storage.unreadable.json");
        const bool notText = kind.startsWith(QLatin1String("not text"));
        // In the repeated case the name "a" comes first with an object and then with "x". A reader
        // that keeps only the last value would see nothing but text and miss that the object is
        // about to be lost.
        const QByteArray original = kind == QLatin1String("not text")
            ? QByteArray(R"({"vts-multi-controller-config":{"theme":"dark"}})")
            : kind == QLatin1String("not text, repeated")
            ? QByteArray(R"({"a":{"theme":"dark"},"a":"x"})")
            : QByteArray("{\"vts-multi-controller-config\":\"{\\\"theme\\\":\\\"dark\\\"}\"}");
        const QString linkedFolder = box.tmp.filePath(QStringLiteral("elsewhere"));
        if (kind == QLatin1String("folder link")) {
            QDir().mkpath(linkedFolder);
            QVERIFY(QFile::link(linkedFolder, dataFile));
        } else if (kind == QLatin1String("changed")) {
            writeBytes(dataFile, R"({"a":"1"})");
        } else {
            writeBytes(dataFile, original);
        }
        // The owner may write but not read, so the load fails although the file is there and its
        // content is sound.
        if (kind == QLatin1String("unreadable"))
            QVERIFY(QFile::setPermissions(dataFile, QFileDevice::WriteOwner));

        LocalDataStore store = box.store();
        {
            // Root may read a file whatever its permission bits say, which would spoil the
            // unreadable case. The block limits nobody to the store's own work; the final checks
            // run after it has ended.
            FilesAsAnotherUser nobody(box.tmp.path());
            if (kind != QLatin1String("never loaded")) {
                const Result<QByteArray> loaded = store.load();
                // A load that succeeds does not mean the file was taken in whole: the two cases
                // with a value that is not text load well, and their file must be kept aside all
                // the same.
                QCOMPARE(loaded.ok(), notText || kind == QLatin1String("changed"));
            }
            if (kind == QLatin1String("changed"))
                writeBytes(dataFile, original); // someone else's change after the load
            QVERIFY(!QFileInfo::exists(aside)); // reading alone changes nothing
            // This save has to keep the original aside. The one after it replaces the store's own
            // file and must not make a second copy.
            const Result<void> first = store.save(QByteArrayLiteral(R"({"new":"1"})"));
            QVERIFY2(first.ok(), qPrintable(first.error()));
            QVERIFY(store.save(QByteArrayLiteral(R"({"new":"2"})")).ok());
        }
        QCOMPARE(readBytes(dataFile), QByteArray(R"({"new":"2"})"));
        // The link itself is moved aside, not the folder it leads to, so its target is compared; a
        // folder has no bytes to read.
        if (kind == QLatin1String("folder link"))
            QCOMPARE(QFileInfo(aside).symLinkTarget(), linkedFolder);
        else
            QCOMPARE(readBytes(aside), original);
        // Only the first replacement keeps a copy.
        QVERIFY(!QFileInfo::exists(box.executableData + QStringLiteral("/local-storage.unreadable-2.json")));
    }

    // Unlike a link to a folder, a real folder stays where it is with its contents. The save fails
    // instead, with a message that names the cause.
    void folderWhereTheFileBelongsIsNeverMoved()
    {
        Sandbox box;
        const QString dataFile = box.executableData + QStringLiteral("/local-storage.json");
        QDir().mkpath(dataFile);
        writeBytes(dataFile + QStringLiteral("/keep"), "kept");
        LocalDataStore store = box.store();
        QVERIFY(!store.load().ok());
        const Result<void> saved = store.save(QByteArrayLiteral(R"({"a":"1"})"));
        QVERIFY(!saved.ok());
        QVERIFY(saved.error().contains(QStringLiteral("folder")));
        QCOMPARE(readBytes(dataFile + QStringLiteral("/keep")), QByteArray("kept"));
        QVERIFY(!QFileInfo::exists(box.executableData + QStringLiteral("/local-storage.unreadable.json")));
    }

    // A save of what the file already holds writes nothing; anything else replaces it.
    void onlyChangedContentIsWritten()
    {
        Sandbox box;
        QDir().mkpath(box.executableData);
        const QString dataFile = box.executableData + QStringLiteral("/local-storage.json");
        writeBytes(dataFile, R"({"a":"1"})");
        LocalDataStore store = box.store();
        QVERIFY(store.load().ok());
        // A replacement gives the path another inode, so an unchanged number shows that a save
        // wrote nothing, even where the content would look the same either way.
        const ino_t loaded = fileIdentity(dataFile);
        QVERIFY(store.save(QByteArrayLiteral(R"({"a":"1"})")).ok());
        QCOMPARE(fileIdentity(dataFile), loaded);

        QVERIFY(store.save(QByteArrayLiteral(R"({"a":"2"})")).ok());
        const ino_t written = fileIdentity(dataFile);
        QVERIFY(written != loaded);
        // The comparison also holds against the store's own last save, not just against what it
        // loaded.
        QVERIFY(store.save(QByteArrayLiteral(R"({"a":"2"})")).ok());
        QCOMPARE(fileIdentity(dataFile), written);

        // A file removed behind our back is written again, even with the same content.
        QFile::remove(dataFile);
        // The text equals the last one saved, so remembering contents alone would skip this write;
        // the store must also notice that the file is gone.
        QVERIFY(store.save(QByteArrayLiteral(R"({"a":"2"})")).ok());
        QCOMPARE(readBytes(dataFile), QByteArray(R"({"a":"2"})"));
    }
#endif

#ifndef Q_OS_WIN
    void roamingFolderIsTheXdgDataHome()
    {
        // Environment variables belong to the whole process, so the old values are read before the
        // test changes them and written back at the end.
        const QByteArray savedXdg = qgetenv("XDG_DATA_HOME");
        const QByteArray savedHome = qgetenv("HOME");
        // The lookup is fetched once and called after each change, so it must read the environment
        // at the time of the call.
        const auto roaming = LocalDataStore::systemLocations().roamingAppDataFolder;
        qputenv("XDG_DATA_HOME", "/xdg/data");
        QCOMPARE(roaming().value(), QStringLiteral("/xdg/data"));
        // The XDG rules tell programs to ignore a relative path here, so the lookup falls back to
        // .local/share under HOME.
        qputenv("XDG_DATA_HOME", "relative/ignored");
        qputenv("HOME", "/home/someone");
        QCOMPARE(roaming().value(), QStringLiteral("/home/someone/.local/share"));
        qputenv("XDG_DATA_HOME", savedXdg);
        qputenv("HOME", savedHome);
    }
#endif
};

// Runs the tests with a QCoreApplication, so no display is needed. The moc file has to be included
// below because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_GUILESS_MAIN(LocalDataStoreTest)
#include "LocalDataStoreTest.moc"
