/*
 * Checks IconKeywordMatcher against naiveMatch, a slow search that follows the rule literally.
 * Hand-written cases over a small table fix the compiled order and the word rules; after that,
 * 20000 generated names per table compare both searches on the small table and on the built-in
 * one. Both searches use the matcher's own compiled list, so a wrong order in it would go
 * unnoticed by the comparison and has to be caught by the order test.
 */
#include "deck/IconKeywordMatcher.h"
#include "deck/IconKeywordTable.h"

#include "SeededRandom.h"

#include <QTest>

#include <algorithm>

using quenza::CompiledIconKeyword;
using quenza::IconKeywordMatcher;
using quenza::IconKeywordRow;
using quenza::testing::SeededRandom;

namespace {

// QChar::isLetter would accept 猫 as well, and then "ears" right after it would no longer count as
// a whole word.
bool isAsciiLetter(QChar c)
{
    return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

// Used just for the character before a keyword. The end of a word is tested with isAsciiLetter, so
// a digit may follow.
bool isAsciiLetterOrDigit(QChar c)
{
    return isAsciiLetter(c) || (c >= u'0' && c <= u'9');
}

// The definition itself: walk the compiled list and take the first keyword that
// occurs in the text (as a word for ASCII keywords).
QString naiveMatch(const std::vector<CompiledIconKeyword> &keywords, const QString &text)
{
    for (const CompiledIconKeyword &entry : keywords) {
        // Later occurrences matter: in "abax aba" the first aba runs into x, and the one at index
        // 5 is a word. Stepping by one also finds occurrences that overlap.
        for (qsizetype at = text.indexOf(entry.keyword); at >= 0; at = text.indexOf(entry.keyword, at + 1)) {
            if (!entry.wordMatch)
                return entry.icon;
            if (at > 0 && isAsciiLetterOrDigit(text[at - 1]))
                continue;
            qsizetype end = at + entry.keyword.size();
            const bool plainEnd = end >= text.size() || !isAsciiLetter(text[end]);
            // For "bababs" the keyword babab ends at 5, where the s is the last character, so it
            // passes as a plural. A letter after the s would rule it out.
            const bool pluralEnd = end < text.size() && text[end] == u's'
                && (end + 1 >= text.size() || !isAsciiLetter(text[end + 1]));
            if (plainEnd || pluralEnd)
                return entry.icon;
        }
    }
    return {};
}

// Gives an index from 0 to count - 1: 0.5 with a count of 4 gives 2. The min keeps a product that
// reaches count in range. The count must be at least 1, as 0 would give -1.
int pick(SeededRandom &random, int count)
{
    return std::min(count - 1, int(random.uniform() * count));
}

// Names made of keyword pieces, whole or cut, glued with characters that sit on
// word boundaries or break them.
QStringList generatedNames(const std::vector<CompiledIconKeyword> &keywords, const QString &noise, int count,
                           quint32 seed)
{
    // A fixed seed yields the same names on each run, so a mismatch can be repeated.
    SeededRandom random(seed);
    QStringList names;
    for (int n = 0; n < count; ++n) {
        QString name;
        const int parts = 1 + pick(random, 4);
        for (int p = 0; p < parts; ++p) {
            // Zero to two noise characters; with zero, pieces touch and can form new keywords
            // across the seam.
            const int glue = pick(random, 3);
            for (int g = 0; g < glue; ++g)
                name += noise[pick(random, int(noise.size()))];
            QString piece = keywords[size_t(pick(random, int(keywords.size())))].keyword;
            // About three in ten pieces are cut to a random part of at least one character, which
            // needs keywords that are not empty.
            if (random.uniform() < 0.3) {
                const int from = pick(random, int(piece.size()));
                piece = piece.mid(from, 1 + pick(random, int(piece.size() - from)));
            }
            name += piece;
        }
        names << name;
    }
    return names;
}

// "ba" stands in two rows, and "ab" in two once trimmed and lower-cased, so equal keywords compete
// for different icons.
const IconKeywordRow kOverlappingRows[] = {
    {"one", {"abab", "b", "ba"}},    {"two", {"aba", "ab", "a"}},         {"three", {"bab", "ba", "babab"}},
    {"four", {"猫猫", "猫", "a猫"}}, {"five", {"  AB  ", "", "s", "bs"}},
};

} // namespace

class IconKeywordMatcherTest : public QObject {
    Q_OBJECT

private slots:
    // Longer keywords come first and equal lengths keep table order, so ba:one stands before
    // ba:three. Repeats stay in the list; just the empty keyword goes, leaving 15 of 16.
    void compilesLongestFirstInTableOrder()
    {
        const IconKeywordMatcher matcher(kOverlappingRows);
        QStringList order;
        // The suffix w marks whole-word keywords and p plain substrings; a single non-ASCII
        // character, as in a猫, makes a keyword plain.
        for (const CompiledIconKeyword &entry : matcher.keywords())
            order << entry.keyword + u':' + entry.icon + (entry.wordMatch ? u"w"_qs : u"p"_qs);
        QCOMPARE(order,
                 (QStringList{u"babab:threew"_qs, u"abab:onew"_qs, u"aba:twow"_qs, u"bab:threew"_qs, u"ba:onew"_qs,
                              u"ab:twow"_qs, u"ba:threew"_qs, u"猫猫:fourp"_qs, u"a猫:fourp"_qs, u"ab:fivew"_qs,
                              u"bs:fivew"_qs, u"b:onew"_qs, u"a:twow"_qs, u"猫:fourp"_qs, u"s:fivew"_qs}));
    }

    void firstCompiledKeywordWins_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("icon");
        QTest::newRow("equal length, earlier row") << u"x ba x"_qs << u"one"_qs;
        QTest::newRow("longer keyword later in text") << u"b ab aba"_qs << u"two"_qs;
        QTest::newRow("word keyword inside a longer word") << u"xabax"_qs << QString();
        QTest::newRow("substring keyword inside a word") << u"xa猫x"_qs << u"four"_qs;
        QTest::newRow("plural of the longest") << u"bababs"_qs << u"three"_qs;
        QTest::newRow("only a later occurrence is a word") << u"abax aba"_qs << u"two"_qs;
        QTest::newRow("nothing") << u"xyz"_qs << QString();
    }

    void firstCompiledKeywordWins()
    {
        QFETCH(QString, text);
        QFETCH(QString, icon);
        const IconKeywordMatcher matcher(kOverlappingRows);
        QCOMPARE(matcher.match(text), icon);
        // The reference search is held to the same expected icon, so the generated comparisons
        // rest on a checked rule.
        QCOMPARE(naiveMatch(matcher.keywords(), text), icon);
    }

    // Overlapping keywords over a tiny alphabet exercise every fail link.
    void agreesWithNaiveOnOverlappingKeywords()
    {
        const IconKeywordMatcher matcher(kOverlappingRows);
        const QStringList names = generatedNames(matcher.keywords(), u"abs 1猫x"_qs, 20000, 7);
        for (const QString &name : names)
            QCOMPARE(matcher.match(name), naiveMatch(matcher.keywords(), name));
    }

    void agreesWithNaiveOnBuiltInTable()
    {
        const IconKeywordMatcher &matcher = IconKeywordMatcher::builtIn();
        // Repeated characters in the noise are drawn more often, which favors plural endings and
        // word gaps.
        const QStringList names = generatedNames(matcher.keywords(), u"s s  -_2 9xq猫的】【[]は"_qs, 20000, 1234);
        for (const QString &name : names)
            QCOMPARE(matcher.match(name), naiveMatch(matcher.keywords(), name));
    }
};

QTEST_APPLESS_MAIN(IconKeywordMatcherTest)
#include "IconKeywordMatcherTest.moc"
