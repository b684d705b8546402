/*
 * Checks the built-in icon keyword table from two sides: its rows are compared with literal ids,
 * row counts and keywords, and each keyword is put through the built-in matcher, which must answer
 * with an icon. The tests keep no state between them, so they can run alone or in any order.
 * Adding a row to the table means changing the literals here too.
 */
#include "deck/IconKeywordMatcher.h"
#include "deck/IconKeywordTable.h"

#include <QTest>

#include <algorithm>

#include <map>

using quenza::IconKeywordRow;
using quenza::iconKeywordTable;

namespace {

// Keywords are stored as UTF-8, many of them Japanese or Chinese, hence the explicit decoding.
// Order and spacing stay as stored, because the verbatim test compares whole lists.
QStringList keywordsOf(const IconKeywordRow &row)
{
    QStringList keywords;
    for (const char *keyword : row.keywords)
        keywords << QString::fromUtf8(keyword);
    return keywords;
}

} // namespace

// Card pictures are referred to by these ids and chosen through these rows, so the
// table's shape is fixed: which ids exist and in which order they first appear, which
// rows say what, and that each keyword chooses a picture.
class IconKeywordTableTest : public QObject {
    Q_OBJECT

private slots:
    // Every keyword, as a hotkey's whole name, chooses a picture: its own row's, or that of
    // an earlier row with the same keyword. A keyword the matcher cannot find (blank, or
    // lost when the table is compiled) chooses none.
    void everyKeywordChoosesAPicture()
    {
        const auto &matcher = quenza::IconKeywordMatcher::builtIn();
        for (const IconKeywordRow &row : iconKeywordTable()) {
            for (const QString &keyword : keywordsOf(row)) {
                // Comes first and reports the row's icon, since a blank keyword would leave the
                // later messages empty.
                QVERIFY2(!keyword.trimmed().isEmpty(), row.icon);
                // This form is both the name to match and the text compared with compiled.keyword
                // below, which therefore has to be trimmed and in lower case too.
                const QString name = keyword.trimmed().toLower();
                const QString chosen = matcher.match(name);
                QVERIFY2(!chosen.isEmpty(), qPrintable(keyword));
                // Another icon is accepted only if the compiled list pairs it with this very
                // keyword. If "cat ears" came back as p-cat through the shorter "cat", the test
                // would fail unless p-cat had "cat ears" as a keyword of its own.
                if (chosen != QString::fromUtf8(row.icon))
                    QVERIFY2(std::any_of(matcher.keywords().cbegin(), matcher.keywords().cend(),
                                         [&](const quenza::CompiledIconKeyword &compiled) {
                                             return compiled.keyword == name && compiled.icon == chosen;
                                         }),
                             qPrintable(keyword + u" chose "_qs + chosen));
            }
        }
    }

    void introducesIdsInOrder()
    {
        // The adjacent literals join into one string, so each piece but the last ends in a space;
        // without it two ids would fuse into one at the split.
        const QStringList expected =
            QStringLiteral(
                "a-catears p-cat a-dog a-fox a-rabbit a-bear a-fish a-butterfly a-dragon l-turtle l-bug l-bone a-paw "
                "tail-down tail-curl tail-fluff tail-up a-bird o-crown f-blush f-sob f-cry f-laugh f-smile f-angry "
                "f-evil f-love f-star f-surprise f-shock f-wink f-tongue f-kiss f-sleep f-neutral f-cool f-xeyes "
                "f-sweat f-uwu f-money g-heart g-wave g-thumb g-peace g-fist g-ok h-twin h-bun h-pony h-curl h-bob "
                "h-short o-palette o-flame droplet o-balloon o-snow l-sprout l-flower sun moon p-glasses c-tophat "
                "c-cap c-dress c-skirt c-hoodie c-shirt c-pants c-shoe c-bowtie c-bow o-lipstick o-ring o-bag "
                "o-mirror x-confetti x-sparkle l-stars star l-wand bolt o-rainbow o-cloud o-rain o-moonstar o-leaf "
                "l-cherry l-tree l-clover l-mountain o-umbrella o-music o-headphone p-mic o-mute o-volume l-guitar "
                "l-piano o-game l-disc l-clapper l-camera l-film l-tv o-video o-image o-scissors o-gift o-cake "
                "l-icecream l-pizza l-cookie l-candy l-croissant l-drumstick l-carrot l-apple l-egg o-coffee l-soda "
                "l-wine sym-female sym-male o-bell o-bulb l-lamp o-eye o-shield o-flag o-bookmark l-book o-tag "
                "o-power o-shuffle o-repeat snooze o-clock o-calendar o-gem l-diamond l-trophy l-medal o-ghost "
                "l-rocket l-plane l-car l-bike l-puzzle l-dice l-bot l-feather l-compass l-anchor l-tent link pin "
                "play gear reload")
                .split(u' ');

        const auto table = iconKeywordTable();
        QStringList firstRowOrder;
        for (size_t row = 0; row < table.size(); ++row) {
            const QString icon = QString::fromUtf8(table[row].icon);
            const bool isNew = !firstRowOrder.contains(icon);
            // Rows 1-159 and 190 introduce an id; rows 160-189 add to earlier ones.
            const bool addsToEarlierId = row >= 159 && row < 189;
            // The index counts from 0 and the message from 1: indexes 159 to 188 are rows 160 to
            // 189. The check works both ways, failing on a new id inside that band and on a
            // repeated one outside it.
            QVERIFY2(isNew != addsToEarlierId, qPrintable(u"row %1: %2"_qs.arg(row + 1).arg(icon)));
            if (isNew)
                firstRowOrder << icon;
        }
        QCOMPARE(firstRowOrder, expected);
    }

    void repeatsOnlyTheseIds()
    {
        std::map<QString, int> rowsPerId;
        for (const IconKeywordRow &row : iconKeywordTable())
            ++rowsPerId[QString::fromUtf8(row.icon)];
        std::map<QString, int> repeated;
        for (const auto &[icon, rows] : rowsPerId) {
            if (rows > 1)
                repeated[icon] = rows;
        }
        std::map<QString, int> expected;
        for (const char *icon :
             {"a-catears", "tail-fluff", "o-crown",  "f-cry",     "f-angry", "f-love",    "f-star",  "f-surprise",
              "f-shock",   "f-tongue",   "f-sleep",  "f-neutral", "f-cool",  "f-xeyes",   "f-sweat", "f-uwu",
              "o-palette", "c-dress",    "c-hoodie", "c-shirt",   "c-pants", "x-sparkle", "o-eye",   "o-gem"})
            expected[QString::fromUtf8(icon)] = 2;
        // The counts agree with the band of rows 160 to 189: 24 ids with one further row and three
        // ids with two make 30 added rows.
        for (const char *icon : {"f-laugh", "f-smile", "f-evil"})
            expected[QString::fromUtf8(icon)] = 3;
        QCOMPARE(repeated, expected);
    }

    void longestKeywordIsColorVariation()
    {
        const auto &keywords = quenza::IconKeywordMatcher::builtIn().keywords();
        // Sizes count UTF-16 units, not bytes, so リセット counts 4. The strict comparison of the
        // second entry rules out a tie for the first place.
        QCOMPARE(keywords[0].keyword, u"color variation"_qs);
        QCOMPARE(keywords[0].keyword.size(), 15);
        QVERIFY(keywords[1].keyword.size() < 15);
    }

    void keepsTellingRowsVerbatim_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<QString>("keywords");
        QTest::newRow("1") << 1 << u"a-catears"_qs
                           << u"猫耳, 貓耳, cat ears, kitty ears, neko ears, ねこみみ, 猫の耳, ネコ耳"_qs;
        QTest::newRow("2") << 2 << u"p-cat"_qs << u"猫, 貓, cat, kitty, neko, ねこ, ネコ, にゃー, nya"_qs;
        QTest::newRow("24") << 24 << u"f-smile"_qs
                            << u"笑, 微笑, smile, smiling, 笑顔, えがお, にこにこ, 开心笑, 高兴"_qs;
        QTest::newRow("25") << 25 << u"f-angry"_qs
                            << u"怒, 生气, 生氣, angry, mad, 怒り, おこ, プンプン, 愤怒, 發怒"_qs;
        QTest::newRow("41")
            << 41 << u"g-heart"_qs
            << u"比心, 手势心, heart hands, finger heart, ハートポーズ, 指ハート, 手比心, 心, 愛心, 爱心, "
               "heart, ハート, はーと, 恋, 红心, 真心, 好き"_qs;
        QTest::newRow("53") << 53 << u"o-palette"_qs
                            << u"发色, 髪色, hair color, hair colour, 变色, change color, カラー, 髪の色, 染发, 配色, "
                               "color preset, 换色"_qs;
        QTest::newRow("60") << 60 << u"sun"_qs
                            << u"金发, 金髮, blonde, blond, gold hair, yellow hair, 黄发, 金色, イエロー, 太阳, 太陽, "
                               "sun, sunny, 晴れ, 晴天, 白天, 阳光"_qs;
        QTest::newRow("61") << 61 << u"moon"_qs
                            << u"黑发, 黑髮, black hair, 黒髪, 乌黑, 深色发, 月, 月亮, moon, つき, ムーン, 夜, night, "
                               "夜晚, 月光, 满月"_qs;
        // Rows 24, 160 and 171 are the three that repeatsOnlyTheseIds counts for f-smile. 高兴
        // stands in both 24 and 160, which is no conflict because both name the same icon.
        QTest::newRow("160")
            << 160 << u"f-smile"_qs
            << u"happy, happy face, joy, glad, 开心, 高兴, 喜び, grin, にっこり, cheerful, 愉快, 嬉しい"_qs;
        QTest::newRow("171") << 171 << u"f-smile"_qs << u"face, 表情, expression, emote, おかお"_qs;
        QTest::newRow("172") << 172 << u"a-catears"_qs << u"ear, ears, 耳, みみ, ミミ, 兽耳, animal ears, 兽人耳"_qs;
        QTest::newRow("190") << 190 << u"reload"_qs << u"reset, 重置, 还原, 復原, リセット, revert, 初期化, 复位"_qs;
    }

    void keepsTellingRowsVerbatim()
    {
        QFETCH(int, row);
        QFETCH(QString, icon);
        QFETCH(QString, keywords);
        // Data rows count from 1, so row 190 reads index 189. The index is not checked: a row
        // number past the end of the table must not be added.
        const IconKeywordRow &stored = iconKeywordTable()[size_t(row - 1)];
        QCOMPARE(QString::fromUtf8(stored.icon), icon);
        // Splitting gives back the stored list only if no keyword contains a comma followed by a
        // space. A changed order fails as well as a changed word.
        QCOMPARE(keywordsOf(stored), keywords.split(u", "_qs));
    }
};

QTEST_APPLESS_MAIN(IconKeywordTableTest)
#include "IconKeywordTableTest.moc"
