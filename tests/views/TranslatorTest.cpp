/*
 * Checks how Translator turns a key into text, first over small made-up tables that expose the
 * lookup order, then over the built-in ones. A lookup tries the terminology of the chosen
 * language, its main table, the English main table and last the key itself. An unknown language is
 * looked up as English, while the compact hint follows a rule of its own. The tests choose a
 * language with use and then ask for texts; further checks cover the completeness of the built-in
 * tables and the change signal.
 */
#include "views/text/Languages.h"
#include "views/text/TextTables.h"
#include "views/text/Translator.h"

#include <QSignalSpy>
#include <QTest>

using namespace quenza;

namespace {

// Each layer holds a key the layers after it also hold, so a wrong order
// shows up as the wrong text.
TextTables layeredTables()
{
    // Each language takes two tables in order, terms and then main. Swapping the two inner braces
    // would still compile but turn the lookup order around.
    TextTables tables;
    tables.languages[Languages::japanese()] = {
        {{QStringLiteral("k1"), QStringLiteral("ja-terms")}},
        {{QStringLiteral("k1"), QStringLiteral("ja-main")}, {QStringLiteral("k2"), QStringLiteral("ja-main")}}};
    // k3 has a different text in each English table, which tells apart which one a fallback reads.
    // k5 is in the English terms alone, and k4 is left out everywhere so that its lookup ends at
    // the key.
    tables.languages[Languages::english()] = {{{QStringLiteral("k1"), QStringLiteral("en-terms")},
                                               {QStringLiteral("k2"), QStringLiteral("en-terms")},
                                               {QStringLiteral("k3"), QStringLiteral("en-terms")},
                                               {QStringLiteral("k5"), QStringLiteral("en-terms")}},
                                              {{QStringLiteral("k1"), QStringLiteral("en-main")},
                                               {QStringLiteral("k2"), QStringLiteral("en-main")},
                                               {QStringLiteral("k3"), QStringLiteral("en-main")}}};
    return tables;
}

} // namespace

class TranslatorTest : public QObject {
    Q_OBJECT

private slots:
    void lookupOrder_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        // k1 is in all four tables, so this row fails if any other layer is asked first.
        QTest::newRow("terminology first") << Languages::japanese() << "k1"
                                           << "ja-terms";
        QTest::newRow("then the language's main table") << Languages::japanese() << "k2"
                                                        << "ja-main";
        // Japanese lacks k3 and English has it twice. Getting en-main shows that the fallback
        // passes over the English terms.
        QTest::newRow("then English main, not English terms") << Languages::japanese() << "k3"
                                                              << "en-main";
        // The sole text for k5 is an English term, which the fallback does not read, so the key
        // comes back.
        QTest::newRow("English terms only count in English") << Languages::japanese() << "k5"
                                                             << "k5";
        QTest::newRow("then the key itself") << Languages::japanese() << "k4"
                                             << "k4";
        QTest::newRow("English terminology in English") << Languages::english() << "k5"
                                                        << "en-terms";
        // An unknown language gets the English terms too. With the plain fallback to the English
        // main table, k5 would come back as k5.
        QTest::newRow("unknown language reads as English") << "Deutsch"
                                                           << "k5"
                                                           << "en-terms";
    }
    void lookupOrder()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        Translator translator(layeredTables());
        translator.use(language);
        // The language is kept as it was given, even when its lookups are done in English: after
        // Deutsch, cur returns Deutsch.
        QCOMPARE(translator.cur(), language);
        QCOMPARE(translator.t(key), expected);
    }

    void builtInTexts_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("expected");
        QTest::newRow("resetAll en") << Languages::english() << "resetAll"
                                     << "Reset all toggles";
        QTest::newRow("resetAll zh") << Languages::chinese() << "resetAll"
                                     << "重置所有切換按鍵";
        QTest::newRow("permaTitle zh from main") << Languages::chinese() << "permaTitle"
                                                 << "持續循環";
        QTest::newRow("permaTitle en") << Languages::english() << "permaTitle"
                                       << "Scheduled loop";
        QTest::newRow("permaTitle ja") << Languages::japanese() << "permaTitle"
                                       << "スケジュールループ";
        QTest::newRow("missing key") << Languages::chinese() << "noSuchKey"
                                     << "noSuchKey";
        // This row and the next cover both English tables for an unknown language: a text from the
        // terminology here, one from the main table there.
        QTest::newRow("unknown language: terminology") << "Klingon"
                                                       << "hotkeyPanelTitle"
                                                       << "Toggles";
        QTest::newRow("unknown language: main") << "Klingon"
                                                << "trayQuit"
                                                << "Quit";
        QTest::newRow("tray zh show") << Languages::chinese() << "trayShow"
                                      << "顯示主介面";
        QTest::newRow("tray zh expand") << Languages::chinese() << "trayExpand"
                                        << "展開視窗";
        QTest::newRow("tray zh quit") << Languages::chinese() << "trayQuit"
                                      << "結束程式";
        QTest::newRow("tray en show") << Languages::english() << "trayShow"
                                      << "Show window";
        QTest::newRow("tray ja quit") << Languages::japanese() << "trayQuit"
                                      << "終了";
        // The question is split around a name, so both halves must fit together: the first ends
        // with an opening quote, and the second starts with the closing one.
        QTest::newRow("delete pre en") << Languages::english() << "deleteAskPre"
                                       << "Delete \"";
        QTest::newRow("delete post en") << Languages::english() << "deleteAskPost"
                                        << "\"?";
        // In Japanese the verb follows the name, so the second half carries the closing bracket
        // and the rest of the sentence. A change to one half has to be matched in the other.
        QTest::newRow("delete post ja") << Languages::japanese() << "deleteAskPost"
                                        << "」を削除しますか？";
        QTest::newRow("import failed ja") << Languages::japanese() << "importFailed"
                                          << "インポート失敗:ファイル形式が正しくありません";
        QTest::newRow("port placeholder zh") << Languages::chinese() << "portPlaceholder"
                                             << "Port（預設 8001）";
        // The expected text has the typographic apostrophe U+2019; a plain one in the table would
        // fail the comparison.
        QTest::newRow("clear note keeps its apostrophe")
            << Languages::english() << "clearAllNote"
            << QString::fromUtf8("Resets only the current model\u2019s in-app settings, including categories, combos, "
                                 "pins, locks, cooldowns, conditions, schedules, and custom avatars, back to their "
                                 "default state. Settings for other models, connections, and theme preferences are "
                                 "preserved. VTube Studio itself is not affected.");
    }
    void builtInTexts()
    {
        QFETCH(QString, language);
        QFETCH(QString, key);
        QFETCH(QString, expected);
        Translator translator(TextTables::builtIn());
        translator.use(language);
        QCOMPARE(translator.t(key), expected);
    }

    // Every key is written out in every language, never left to the English fallback.
    void builtInTablesAreComplete()
    {
        // Reads the tables directly, because a Translator would hide a gap by answering with the
        // English text.
        const TextTables tables = TextTables::builtIn();
        const auto &english = tables.languages.value(Languages::english());
        // Exact counts, so adding or removing an English key fails here until the number is
        // updated, and the loops below then ask for the key in the other languages.
        QCOMPARE(english.terms.size(), 26);
        QCOMPARE(english.main.size(), 213);
        for (const QString &language : {Languages::chinese(), Languages::japanese()}) {
            const auto &tablesOf = tables.languages.value(language);
            for (auto it = english.main.cbegin(); it != english.main.cend(); ++it) {
                // A missing key gives an empty string from value, so this one check catches both
                // an absent entry and a blank one.
                QVERIFY2(!tablesOf.main.value(it.key()).isEmpty(), qPrintable(language + " main " + it.key()));
                // A text equal to the English one counts as not translated. portLabel is the one
                // key allowed to be the same.
                QVERIFY2(tablesOf.main.value(it.key()) != it.value() || it.key() == QLatin1String("portLabel"),
                         qPrintable(language + " untranslated " + it.key()));
            }
            for (auto it = english.terms.cbegin(); it != english.terms.cend(); ++it) {
                // Either table will do, since a lookup tries both before it turns to English. A
                // key found in neither would show an English text or the bare key.
                const bool held = tablesOf.terms.contains(it.key()) || tablesOf.main.contains(it.key());
                QVERIFY2(held, qPrintable(language + " terms " + it.key()));
            }
        }
        // Chinese has no terminology entry for permaTitle; its main table holds it.
        QVERIFY(!tables.languages.value(Languages::chinese()).terms.contains(QStringLiteral("permaTitle")));
    }

    void compactHintByLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("hint");
        QTest::newRow("English") << Languages::english() << "Double-click to return to full view";
        QTest::newRow("Japanese") << Languages::japanese() << "ダブルクリックで完全表示に戻る";
        QTest::newRow("Chinese") << Languages::chinese() << "雙擊返回完整介面";
        // Unlike t, which reads an unknown language as English, the hint falls back to Chinese.
        QTest::newRow("unknown gets Chinese") << "Esperanto"
                                              << "雙擊返回完整介面";
    }
    void compactHintByLanguage()
    {
        QFETCH(QString, language);
        QFETCH(QString, hint);
        // Empty tables on purpose: the hint must not depend on any table entry.
        Translator translator(TextTables{});
        translator.use(language);
        QCOMPARE(translator.compactHint(), hint);
        // True for Japanese and false for the other three rows, the unknown language included.
        QCOMPARE(translator.condensedResetDoneSub(), language == Languages::japanese());
    }

    void languageChangeIsAnnounced()
    {
        Translator translator(TextTables::builtIn());
        // English is in force before use is called, so the switch to Chinese below is a real
        // change.
        QCOMPARE(translator.cur(), Languages::english());
        QSignalSpy changed(&translator, &Translator::languageChanged);
        const int before = translator.revision();
        translator.use(Languages::chinese());
        QCOMPARE(changed.count(), 1);
        // Asks for a different revision, not for one that is higher by one, so the way it is
        // counted stays open.
        QVERIFY(translator.revision() != before);
        // Passing the current revision along must not change the text that t returns.
        QCOMPARE(translator.t(QStringLiteral("trayShow"), translator.revision()), QStringLiteral("顯示主介面"));
        // Choosing the language already in use is no change, so the signal count stays at 1.
        translator.use(Languages::chinese());
        QCOMPARE(changed.count(), 1);
    }
};

// Texts, tables and signals need no window, so the tests run without a display.
QTEST_GUILESS_MAIN(TranslatorTest)
#include "TranslatorTest.moc"
