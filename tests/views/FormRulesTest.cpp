/*
 * Runs Qt data-driven tests over the input rules of forms: reading a number while it is typed and
 * again when the field is left, filtering a number field's text, placing a context menu and taking
 * the first word of a name. A test slot with a `_data` twin runs once for each row the twin adds
 * and fetches the columns by name and type. The rules are plain calls that get all their input as
 * arguments, and the validator is built anew for each row. Rows therefore share no state and can
 * be added or reordered freely.
 */
#include "views/dialogs/FormRules.h"
#include "views/dialogs/NumberTextValidator.h"

#include <QtTest>

using namespace quenza;

class FormRulesTest : public QObject {
    Q_OBJECT
private slots:
    // QtTest finds this table by its name, the test slot's name plus `_data`, so the two must be
    // renamed together. Columns are declared before rows, and values are streamed in column order
    // with the exact column type: 3.0 fits a double column, a plain 3 does not.
    void typingKeepsThePreviousValueUnlessANumberIsTyped_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("previous");
        QTest::addColumn<double>("expected");
        // typedNumber() gets no range, so 500 comes back whole. Clamping waits for
        // committedNumber(), which lets a user pass through out-of-range values while still
        // typing.
        QTest::newRow("a number, out of range, taken as typed") << "500" << 3.0 << 500.0;
        QTest::newRow("a negative number") << "-3" << 4.0 << -3.0;
        QTest::newRow("a fraction") << "2.5" << 0.0 << 2.5;
        QTest::newRow("empty keeps the previous value") << "" << 7.0 << 7.0;
        QTest::newRow("white space keeps it") << "  " << 7.0 << 7.0;
        QTest::newRow("letters keep it") << "abc" << 7.0 << 7.0;
        QTest::newRow("a half-typed sign keeps it") << "-" << 7.0 << 7.0;
        // 1e400 is beyond the largest double, about 1.8e308, so the conversion overflows. The
        // previous 2 must come back, not infinity.
        QTest::newRow("infinity is not finite") << "1e400" << 2.0 << 2.0;
        QTest::newRow("nan is not a number") << "nan" << 2.0 << 2.0;
    }
    void typingKeepsThePreviousValueUnlessANumberIsTyped()
    {
        QFETCH(QString, text);
        QFETCH(double, previous);
        QFETCH(double, expected);
        QCOMPARE(FormRules::typedNumber(text, previous), expected);
    }

    void leavingTheFieldClampsIntoTheRange_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<double>("expected");
        // The seconds dialogs' range, 0-300.
        QTest::newRow("500 becomes 300") << "500" << 300.0;
        QTest::newRow("-3 becomes 0") << "-3" << 0.0;
        QTest::newRow("in range stays") << "12.5" << 12.5;
        QTest::newRow("the upper bound stays") << "300" << 300.0;
        // The minimum here is 0, so these rows alone cannot tell "the minimum" from "zero";
        // aNonNumberBecomesTheMinimumOfAnyRange() separates the two with a range that starts at 1.
        QTest::newRow("empty becomes the minimum") << "" << 0.0;
        QTest::newRow("letters become the minimum") << "ten" << 0.0;
        // Clamping an infinity would give 300. Expecting 0 pins that a non-finite value counts as
        // no number before any clamping.
        QTest::newRow("infinity becomes the minimum") << "inf" << 0.0;
    }
    void leavingTheFieldClampsIntoTheRange()
    {
        QFETCH(QString, text);
        QFETCH(double, expected);
        QCOMPARE(FormRules::committedNumber(text, 0, 300), expected);
    }

    void aNonNumberBecomesTheMinimumOfAnyRange()
    {
        QCOMPARE(FormRules::committedNumber(QStringLiteral("x"), 1, 99), 1.0);
        // Unlike "x", "0" is a valid number; it reaches 1 by being clamped up to the minimum.
        QCOMPARE(FormRules::committedNumber(QStringLiteral("0"), 1, 99), 1.0);
    }

    // What a number field keeps of a text typed or pasted into it; an empty `kept` is
    // refused whole (the field keeps its previous text).
    void numberFieldTakesOnlyNumberText_data()
    {
        QTest::addColumn<QString>("typed");
        // The lower bound given to the validator. A negative bound is what permits a minus sign.
        QTest::addColumn<double>("from");
        QTest::addColumn<QString>("kept");
        QTest::addColumn<QValidator::State>("state");
        const auto ok = QValidator::Acceptable;
        const auto refused = QValidator::Invalid;
        QTest::newRow("digits") << "120" << 0.0 << "120" << ok;
        QTest::newRow("one decimal point") << "2.5" << 0.0 << "2.5" << ok;
        QTest::newRow("a leading point") << ".5" << 0.0 << ".5" << ok;
        // Half-typed text is Acceptable, not Intermediate: Qt's input fields hold back their
        // end-of-editing signal while a validator reports Intermediate.
        QTest::newRow("a trailing point, half typed") << "3." << 0.0 << "3." << ok;
        QTest::newRow("empty, so blur can still clamp") << "" << 1.0 << "" << ok;
        QTest::newRow("a second point") << "1.2.3" << 0.0 << "" << refused;
        QTest::newRow("a letter") << "12a" << 0.0 << "" << refused;
        QTest::newRow("only letters") << "abc" << 0.0 << "" << refused;
        QTest::newRow("a space") << "1 2" << 0.0 << "" << refused;
        QTest::newRow("an exponent") << "1e5" << 0.0 << "" << refused;
        QTest::newRow("a comma") << "2,5" << 0.0 << "" << refused;
        QTest::newRow("a plus sign") << "+3" << 0.0 << "" << refused;
        QTest::newRow("minus where the range has no negatives") << "-3" << 0.0 << "" << refused;
        QTest::newRow("minus where it has") << "-3" << -10.0 << "-3" << ok;
        QTest::newRow("a lone minus, half typed") << "-" << -10.0 << "-" << ok;
        QTest::newRow("minus after a digit") << "3-" << -10.0 << "" << refused;
        QTest::newRow("two minus signs") << "--3" << -10.0 << "" << refused;
        // U+0663 is a digit by Unicode class, so a check by class alone would let it through.
        QTest::newRow("digits of another script") << "\u0663" << 0.0 << "" << refused;
        // Full-width forms are accepted but rewritten to ASCII, so `kept` differs from `typed`
        // here.
        QTest::newRow("full-width digits and point") << "\uFF11\uFF12\uFF0E\uFF15" << 0.0 << "12.5" << ok;
        QTest::newRow("the ideographic full stop") << "3\u30025" << 0.0 << "3.5" << ok;
        QTest::newRow("full-width minus") << "\uFF0D\uFF14" << -10.0 << "-4" << ok;
        QTest::newRow("the minus of mathematics") << "\u22124" << -10.0 << "-4" << ok;
    }
    void numberFieldTakesOnlyNumberText()
    {
        QFETCH(QString, typed);
        QFETCH(double, from);
        QFETCH(QString, kept);
        QFETCH(QValidator::State, state);
        NumberTextValidator validator;
        // The bound must be set before validate(), whose verdict on a minus depends on it.
        validator.setFrom(from);
        // validate() takes the text by reference and may rewrite it, so it works on a copy. The
        // cursor stands at the end, as after typing or pasting.
        QString text = typed;
        int cursor = int(text.size());
        QCOMPARE(validator.validate(text, cursor), state);
        // A refused text is dropped by the field, so what validate() leaves in it is not checked.
        if (state == QValidator::Acceptable)
            QCOMPARE(text, kept);
    }

    void contextMenuStaysInsideTheViewport_data()
    {
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QSizeF>("menu");
        QTest::addColumn<QRectF>("surface");
        QTest::addColumn<QPointF>("expected");
        const QSizeF menu(220, 300);
        const QRectF window(0, 0, 1440, 880);
        // The full window's surface, 16 px in from the window's edges.
        const QRectF inset(16, 16, 1408, 848);
        QTest::newRow("room enough: at the pointer") << QPointF(100, 80) << menu << window << QPointF(100, 80);
        // 1300 + 220 = 1520 passes the limit 1440 - 8 = 1432, so the menu's right edge goes to the
        // pointer: 1300 - 220 = 1080.
        QTest::newRow("near the right edge: opens to the left")
            << QPointF(1300, 80) << menu << window << QPointF(1080, 80);
        // 1212 + 220 = 1432 meets the limit exactly, which still counts as fitting; 1213 gives
        // 1433 and flips to 993.
        QTest::newRow("right edge exactly 8 px away: stays")
            << QPointF(1212, 80) << menu << window << QPointF(1212, 80);
        QTest::newRow("one pixel more: flips") << QPointF(1213, 80) << menu << window << QPointF(993, 80);
        // Vertically the menu is shifted, not flipped: its top becomes 572 wherever below that the
        // pointer is.
        QTest::newRow("near the bottom: moved up to 8 px inside")
            << QPointF(100, 800) << menu << window << QPointF(100, 880 - 8 - 300);
        QTest::newRow("bottom-right corner") << QPointF(1430, 870) << menu << window << QPointF(1210, 572);
        // Flipping gives 150 - 1400 = -1250, so the left margin has to be applied after the flip.
        QTest::newRow("flipped past the left edge: clamped")
            << QPointF(150, 80) << QSizeF(1400, 300) << window << QPointF(8, 80);
        QTest::newRow("above the top: clamped") << QPointF(100, -20) << menu << window << QPointF(100, 8);
        // The bottom rule gives 880 - 8 - 900 = -28. The top margin is applied last, so the menu's
        // start stays visible and its end overflows.
        QTest::newRow("taller than the viewport: top margin wins")
            << QPointF(100, 400) << QSizeF(220, 900) << window << QPointF(100, 8);
        QTest::newRow("inset surface, near the bottom: 8 px inside the surface")
            << QPointF(100, 800) << menu << inset << QPointF(100, 864 - 8 - 300);
        // The surface ends at 16 + 1408 = 1424, so the limit is 1416: 1197 + 220 = 1417 flips,
        // 1196 + 220 = 1416 stays.
        QTest::newRow("inset surface, right edge: flips 8 px inside it")
            << QPointF(1197, 80) << menu << inset << QPointF(977, 80);
        QTest::newRow("inset surface, its right edge exactly 8 px away: stays")
            << QPointF(1196, 80) << menu << inset << QPointF(1196, 80);
        // Results share the surface's coordinate system, so the top margin is 16 + 8 = 24, not 8.
        QTest::newRow("inset surface, above its top") << QPointF(100, 4) << menu << inset << QPointF(100, 24);
        QTest::newRow("inset surface, left of it") << QPointF(2, 80) << menu << inset << QPointF(24, 80);
    }
    void contextMenuStaysInsideTheViewport()
    {
        QFETCH(QPointF, pointer);
        QFETCH(QSizeF, menu);
        QFETCH(QRectF, surface);
        QFETCH(QPointF, expected);
        QCOMPARE(FormRules::contextMenuPosition(pointer, menu, surface), expected);
    }

    void deleteQuestionNamesTheFirstWord_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("two words") << "Happy Face"
                                   << "Happy";
        QTest::newRow("one word") << "Wink"
                                  << "Wink";
        // Cutting at the first space without skipping leading ones would give an empty word.
        QTest::newRow("leading space") << "  Sad eyes"
                                       << "Sad";
        QTest::newRow("a tab between") << "Cycle\tone"
                                       << "Cycle";
        QTest::newRow("Japanese with a space") << "笑顔 モード"
                                               << "笑顔";
        QTest::newRow("empty") << ""
                               << "";
    }
    void deleteQuestionNamesTheFirstWord()
    {
        QFETCH(QString, name);
        QFETCH(QString, expected);
        QCOMPARE(FormRules::firstWord(name), expected);
    }
};

QTEST_GUILESS_MAIN(FormRulesTest)
#include "FormRulesTest.moc"
