/*
 * Checks how settings text goes to disk and back: which file names are let through, that the text
 * survives as UTF-8, and what a failure returns. The tests that touch the disk use a QTemporaryDir
 * of their own, which is deleted when the test returns, so no test depends on another. Where one
 * direction is under test, the file is made or read with plain QFile, so a fault in writing cannot
 * hide one in reading.
 */
#include "host/SettingsFiles.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace quenza;

class SettingsFilesTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void acceptsOnlyJsonFileNames_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("plain") << "/home/u/vts-config.json" << true;
        QTest::newRow("upper case") << "/home/u/vts-config.JSON" << true;
        QTest::newRow("mixed case") << "C:/Users/u/Export.Json" << true;
        QTest::newRow("dot-led name with extension") << "/home/u/.cfg.json" << true;
        QTest::newRow("txt") << "/home/u/vts-config.txt" << false;
        QTest::newRow("json.bak") << "/home/u/vts-config.json.bak" << false;
        QTest::newRow("name is .json alone") << "/home/u/.json" << false;
        QTest::newRow("no extension") << "/home/u/vts-config" << false;
        // The check has to look at the last path component: here ".json" ends a folder's name,
        // while the file itself is called "config".
        QTest::newRow("json folder, plain file") << "/home/u/x.json/config" << false;
        QTest::newRow("trailing dot") << "/home/u/config.json." << false;
        QTest::newRow("longer extension") << "/home/u/config.jsonc" << false;
        // U+017F, the long s, folds to a plain "s" in a Unicode case-insensitive comparison, so
        // the extension may ignore case for ASCII letters only.
        QTest::newRow("non-ASCII look-alike") << QString::fromUtf8("/home/u/config.j\u017Fon") << false;
    }

    void acceptsOnlyJsonFileNames()
    {
        QFETCH(QString, path);
        QFETCH(bool, accepted);
        QCOMPARE(SettingsFiles::isJsonFileName(path), accepted);
    }

    void refusedNamesTouchNothing()
    {
        QTemporaryDir tmp;
        const QString txt = tmp.filePath(QStringLiteral("settings.txt"));
        QCOMPARE(SettingsFiles::writeTextFile(txt, QStringLiteral("{}")).error(),
                 QStringLiteral("Only .json files are allowed"));
        QVERIFY(!QFile::exists(txt));
        // The file now exists and holds valid text, so the refusal below can come only from its
        // name and not from a failed open.
        QFile existing(txt);
        QVERIFY(existing.open(QIODevice::WriteOnly));
        existing.write("{}");
        existing.close();
        QCOMPARE(SettingsFiles::readTextFile(txt).error(), QStringLiteral("Only .json files are allowed"));
    }

    void japaneseTextRoundTripsAsUtf8AndOverwritesCompletely()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("vts-config.json"));
        // The first text is 500 bytes and the second is shorter, so a write that did not cut the
        // old content off would leave a tail of "x" for the comparison of bytes below to catch.
        QVERIFY(SettingsFiles::writeTextFile(path, QStringLiteral("x").repeated(500)).ok());
        const QString text = QStringLiteral("{\"名前\":\"ホットキー　切り替え\",\"emoji\":\"😀\"}");
        QVERIFY(SettingsFiles::writeTextFile(path, text).ok());
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), text.toUtf8());
        QCOMPARE(SettingsFiles::readTextFile(path).value(), text);
    }

    void fileErrorsCarryTheSystemText()
    {
        QTemporaryDir tmp;
        const QString inMissingFolder = tmp.filePath(QStringLiteral("missing/vts-config.json"));
        const Result<void> written = SettingsFiles::writeTextFile(inMissingFolder, QStringLiteral("{}"));
        QVERIFY(!written.ok());
        QVERIFY(!written.error().isEmpty());
        QVERIFY(!QFile::exists(tmp.filePath(QStringLiteral("missing")))); // the folder is not created

        const Result<QString> missing = SettingsFiles::readTextFile(tmp.filePath(QStringLiteral("none.json")));
        QVERIFY(!missing.ok());
        QVERIFY(!missing.error().isEmpty());
    }

    void readRejectsTextThatIsNotUtf8()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("shift-jis.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 0x83 is a continuation byte in UTF-8 and cannot begin a character, so decoding has to
        // fail at the first byte of the name. The read reports this as an error instead of
        // returning replacement characters.
        file.write("{\"name\":\"\x83\x65\x83\x58\x83\x67\"}"); // "テスト" in Shift-JIS
        file.close();
        QCOMPARE(SettingsFiles::readTextFile(path).error(), QStringLiteral("stream did not contain valid UTF-8"));
    }

    // The text is the file's content unchanged, a leading byte-order mark included.
    void readKeepsByteOrderMark()
    {
        QTemporaryDir tmp;
        const QString path = tmp.filePath(QStringLiteral("bom.json"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("\xEF\xBB\xBF{}");
        file.close();
        QCOMPARE(SettingsFiles::readTextFile(path).value(), QStringLiteral("\uFEFF{}"));
    }
};

QTEST_GUILESS_MAIN(SettingsFilesTest)
#include "SettingsFilesTest.moc"
