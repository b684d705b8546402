/*
 * Checks which icon id autoIcon picks for a free-form name, with one data row per matching rule.
 * No keyword list is passed in, so the expected ids depend on the keywords autoIcon has built in.
 * A null QString as the expected icon means that nothing matched.
 */
#include "deck/AutoIcon.h"

#include <QTest>

using quenza::autoIcon;

class AutoIconTest : public QObject {
    Q_OBJECT

private slots:
    void choosesIconFromName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("icon");

        // The longest matching keyword decides, wherever it stands.
        QTest::newRow("two-word keyword beats its first word") << u"Cat Ears"_qs << u"a-catears"_qs;
        // "mad" is an f-angry keyword and "face" an f-smile one; four letters beat three.
        QTest::newRow("longer keyword beats earlier row") << u"Mad face"_qs << u"f-smile"_qs;
        QTest::newRow("keyword containing a shorter one") << u"Sunglasses"_qs << u"p-glasses"_qs;
        QTest::newRow("simplified two-character keyword") << u"开心"_qs << u"f-smile"_qs;
        // The two-character keyword is the simplified form, so here just the second character, 心,
        // matches.
        QTest::newRow("traditional form falls back to one character") << u"開心"_qs << u"g-heart"_qs;

        // ASCII keywords match whole words, with an optional plural.
        QTest::newRow("plural s") << u"cats"_qs << u"p-cat"_qs;
        QTest::newRow("followed by a letter") << u"category"_qs << QString();
        // Digits are treated unevenly: one may follow a keyword, as here, but one in front blocks
        // it, as in "2cat" below.
        QTest::newRow("followed by a digit") << u"ears2"_qs << u"a-catears"_qs;
        QTest::newRow("preceded by a letter") << u"year"_qs << QString();
        QTest::newRow("preceded by a digit") << u"2cat"_qs << QString();
        QTest::newRow("plural then a letter") << u"catsy"_qs << QString();
        QTest::newRow("plural then a digit") << u"cats3"_qs << u"p-cat"_qs;
        QTest::newRow("between punctuation") << u"(cat)"_qs << u"p-cat"_qs;
        QTest::newRow("underscore is no letter") << u"show_cat_2"_qs << u"p-cat"_qs;
        QTest::newRow("case does not matter") << u"SMILE"_qs << u"f-smile"_qs;
        QTest::newRow("next to Chinese text") << u"猫耳ears"_qs << u"a-catears"_qs;
        QTest::newRow("non-ASCII keyword inside a word") << u"超可愛的猫咪"_qs << u"f-uwu"_qs;

        // One leading category bracket is ignored.
        QTest::newRow("bracketed prefix removed") << u"【Face】Smile"_qs << u"f-smile"_qs;
        // Sunglasses is longer than cat and would win, so p-cat proves that the bracket is removed
        // before matching.
        QTest::newRow("bracket text is not matched") << u"[Sunglasses] cat"_qs << u"p-cat"_qs;
        // The opening and closing brackets need not be of the same kind, and white space may stand
        // in front.
        QTest::newRow("mixed bracket pair") << u" 【Sunglasses] hi"_qs << u"g-wave"_qs;
        QTest::newRow("empty bracket") << u"[] cat"_qs << u"p-cat"_qs;
        // Once [x] is gone, the second bracket is plain punctuation around a whole word.
        QTest::newRow("only the first bracket") << u"[x][cat]"_qs << u"p-cat"_qs;
        QTest::newRow("unclosed bracket kept") << u"[cat"_qs << u"p-cat"_qs;
        QTest::newRow("bracket later in the name kept") << u"Hat [cat]"_qs << u"p-cat"_qs;

        // Nothing to match.
        QTest::newRow("empty name") << QString() << QString();
        QTest::newRow("only a bracketed prefix") << u"[Outfit]"_qs << QString();
        // 表情 is itself an f-smile keyword, so the empty result shows that its text was dropped.
        QTest::newRow("bracket and white space") << u"  【表情】  "_qs << QString();
        QTest::newRow("white space only") << u"   "_qs << QString();
        QTest::newRow("keyword then a number") << u"Expression 12"_qs << u"f-smile"_qs;
        QTest::newRow("unknown word") << u"Zorblat 12"_qs << QString();
    }

    void choosesIconFromName()
    {
        QFETCH(QString, name);
        QFETCH(QString, icon);
        QCOMPARE(autoIcon(name), icon);
    }
};

QTEST_APPLESS_MAIN(AutoIconTest)
#include "AutoIconTest.moc"
