/*
 * Checks which bundled font face draws which text, and when the deferred Japanese face and the
 * punctuation slices are asked for. The first tests lay text out against the registered faces and
 * read back the family that drew it. The later ones question JapaneseFaceNeed directly or drive a
 * JapaneseFaceWatch through a real DeckStore and count its callbacks. Order matters: Qt Test runs
 * the slots as declared, and the test that registers the Japanese face comes after the one that
 * must do without it.
 */
#include "FakeHostServices.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "views/JapaneseFaceWatch.h"
#include "views/style/FontLibrary.h"
#include "views/style/JapaneseFaceNeed.h"

#include <QFile>
#include <QGlyphRun>
#include <QJsonDocument>
#include <QJsonObject>
#include <QGuiApplication>
#include <QRawFont>
#include <QTextLayout>
#include <QTest>

using namespace quenza;
using quenza::testing::FakeHostServices;
using quenza::testing::ManualScheduler;
using quenza::testing::SeededRandom;

// An English or Chinese start leaves the Japanese face out until text needs it.
class JapaneseFaceTest : public QObject {
    Q_OBJECT
private:
    // As registered at the start, with japanese and punctuation empty. Tests that fill these in
    // work on a copy, so each begins from the same faces.
    FontLibrary::Faces m_faces;
    QString m_chinese;
    QStringList m_punctuation;

    // The family of the face that draws the text's first glyph in the body font; empty
    // when no face holds it and the body face draws its empty box.
    static QString faceDrawing(const QString &text, const QString &bodyFamily)
    {
        QTextLayout layout(text, QFont(bodyFamily));
        // glyphRuns() has nothing to return until a line has been laid out. The layout resolves
        // fallback faces, so the run's raw font is the face really used, which need not be
        // bodyFamily.
        layout.beginLayout();
        layout.createLine();
        layout.endLayout();
        const QList<QGlyphRun> runs = layout.glyphRuns();
        // Glyph index 0 is the font's missing-glyph box. value(0) also yields 0 for a run without
        // glyphs, so both cases return the empty string.
        if (runs.isEmpty() || runs.constFirst().glyphIndexes().value(0) == 0)
            return QString();
        return runs.constFirst().rawFont().familyName();
    }

    struct Deck {
        // The comma expression writes the configuration and then yields true, so the write happens
        // during member initialisation. In the constructor body it would come too late: deck, the
        // last member, would already exist.
        explicit Deck(const QString &config)
            : stored((store.set(QStringLiteral("vts-multi-controller-config"), config), true))
        {
        }
        KeyValueStore store;
        bool stored; // before the deck, which reads the configuration when made
        FakeHostServices host;
        ManualScheduler scheduler;
        SeededRandom random;
        DeckStore deck{store, host, scheduler, random};
    };

private Q_SLOTS:
    void initTestCase()
    {
        m_faces = FontLibrary::registerBundled(FontLibrary::Japanese::Deferred);
        m_chinese = m_faces.chinese;
        QVERIFY(!m_chinese.isEmpty());
        QVERIFY(m_faces.japanese.isEmpty());
        QVERIFY(m_faces.punctuation.isEmpty());
        m_punctuation = FontLibrary::registerPunctuation();
        QVERIFY(!m_punctuation.isEmpty());
    }

    // Every character of the Chinese texts is drawn without the Japanese face, in body
    // text and in headings: none shows as an empty box, and none asks for the face.
    void theChineseTextsNeedNoJapaneseFace_data()
    {
        QTest::addColumn<QString>("table");
        QTest::newRow("main") << QStringLiteral("main.zh-TW");
        QTest::newRow("terms") << QStringLiteral("terms.zh-TW");
    }
    void theChineseTextsNeedNoJapaneseFace()
    {
        QFETCH(QString, table);
        QFile file(QStringLiteral(":/quenza/i18n/%1.json").arg(table));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QJsonObject texts = QJsonDocument::fromJson(file.readAll()).object();
        QVERIFY(!texts.isEmpty());
        QString characters;
        // Collects each character above 0x7E once, over all the values. A value that is not a
        // string gives an empty toString() and adds nothing.
        for (const QJsonValue &text : texts)
            for (const QChar c : text.toString())
                if (c.unicode() > 0x7E && !characters.contains(c))
                    characters += c;

        FontLibrary::Faces faces = m_faces;
        faces.punctuation = m_punctuation;
        const FontFamilies families = FontLibrary::chain(faces);
        for (const QString &family : {families.body, families.heading})
            for (const QChar c : characters)
                QVERIFY2(!faceDrawing(c, family).isEmpty(), qPrintable(QStringLiteral("%1 in %2").arg(c, family)));
        QVERIFY(!JapaneseFaceNeed(m_chinese, m_punctuation).in(characters));
    }

    // Text laid out after the face came in late takes it from the body's chain.
    void aLateJapaneseFaceDrawsKanaInTheBodyFont()
    {
        FontLibrary::Faces faces = m_faces;
        // Taken before the Japanese face is registered and used throughout. As chain() must return
        // the same string afterwards, text already set in this font needs no new family name to
        // reach the late face.
        const QString body = FontLibrary::chain(faces).body;
        QCOMPARE(faceDrawing(QStringLiteral("微笑"), body), m_chinese);
        faces.japanese = FontLibrary::registerJapanese();
        QVERIFY(!faces.japanese.isEmpty());
        QCOMPARE(FontLibrary::chain(faces).body, body);
        QCOMPARE(faceDrawing(QStringLiteral("にこ"), body), faces.japanese);
        QCOMPARE(faceDrawing(QStringLiteral("微笑"), body), m_chinese);
    }

    void textNeedsTheJapaneseFace_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("needed");
        QTest::newRow("Latin") << QStringLiteral("Smile 2") << false;
        QTest::newRow("traditional Chinese") << QStringLiteral("微笑 眼鏡") << false;
        QTest::newRow("hiragana") << QStringLiteral("Aにこにこ") << true;
        QTest::newRow("katakana") << QStringLiteral("スマイル") << true;
        QTest::newRow("half-width katakana") << QStringLiteral("ｽﾏｲﾙ") << true;
        QTest::newRow("Japanese kanji the Chinese face lacks") << QStringLiteral("音楽") << true;
        QTest::newRow("full-width punctuation") << QStringLiteral("微笑（大）") << false;
        // Compare the row above: the slices hold （ and ）, so that name asks for nothing, but
        // neither they nor the Chinese face holds ＃.
        QTest::newRow("full-width forms no slice holds") << QStringLiteral("微笑＃") << true;
        QTest::newRow("CJK punctuation the Chinese face has") << QStringLiteral("「微笑」。") << false;
        // The emoji and the kanji in the next row both take two UTF-16 units, yet only the kanji
        // asks, so a surrogate by itself must not count as a need.
        QTest::newRow("outside the basic plane") << QStringLiteral("😀") << false;
        // A kanji beyond the basic plane, written as a surrogate pair.
        QTest::newRow("kanji outside the basic plane") << QStringLiteral("𠀋") << true;
        QTest::newRow("empty") << QString() << false;
    }
    void textNeedsTheJapaneseFace()
    {
        QFETCH(QString, text);
        QFETCH(bool, needed);
        QCOMPARE(JapaneseFaceNeed(m_chinese, m_punctuation).in(text), needed);
    }

    // Without the Chinese face every kanji takes the Japanese one.
    void withoutTheChineseFaceKanjiNeedIt() { QVERIFY(JapaneseFaceNeed(QString()).in(QStringLiteral("微笑"))); }

    void theStoredLanguageDecidesAtOnce_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("japaneseAsked");
        QTest::addColumn<bool>("punctuationAsked");
        QTest::newRow("English window") << QStringLiteral(R"({"language":"English"})") << false << false;
        // The Chinese texts' full-width punctuation comes from the slices alone.
        QTest::newRow("Chinese window") << QStringLiteral(R"({"language":"中文"})") << false << true;
        QTest::newRow("Japanese window") << QStringLiteral(R"({"language":"日本語"})") << true << false;
    }
    void theStoredLanguageDecidesAtOnce()
    {
        QFETCH(QString, config);
        QFETCH(bool, japaneseAsked);
        QFETCH(bool, punctuationAsked);
        Deck d(config);
        int japanese = 0;
        int punctuation = 0;
        // The watch has to act on the stored language in its constructor, as nothing changes the
        // deck before the checks. The first callback counts its call, then returns the slices'
        // families.
        JapaneseFaceWatch watch(
            d.deck, m_chinese, [&] { return ++punctuation, m_punctuation; }, [&japanese] { ++japanese; });
        QCOMPARE(japanese, japaneseAsked ? 1 : 0);
        QCOMPARE(punctuation, punctuationAsked ? 1 : 0);
    }

    // Once the slices are in, a name with their punctuation needs no Japanese face; in
    // the English window, which has no slices, it still does.
    void punctuationInNamesAsksByTheWindowsFaces_data()
    {
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("japaneseAsked");
        QTest::newRow("English window") << QStringLiteral(R"({"language":"English"})") << true;
        QTest::newRow("Chinese window") << QStringLiteral(R"({"language":"中文"})") << false;
    }
    void punctuationInNamesAsksByTheWindowsFaces()
    {
        QFETCH(QString, config);
        QFETCH(bool, japaneseAsked);
        Deck d(config);
        int japanese = 0;
        // The callback's return value is how the watch learns of the slices. In the Chinese window
        // it has been called, so （ and ） are covered; in the English one it has not, and the same
        // name asks for the Japanese face.
        JapaneseFaceWatch watch(
            d.deck, m_chinese, [this] { return m_punctuation; }, [&japanese] { ++japanese; });
        d.deck.addCombo(
            Combo{.id = QStringLiteral("c1"), .name = QStringLiteral("微笑（大）"), .mode = QStringLiteral("toggle")});
        QCOMPARE(japanese, japaneseAsked ? 1 : 0);
    }

    // Names that need the face get it before any later listener (the views) hears of
    // them, and only once.
    void aChangeAsksBeforeTheViewsHear()
    {
        Deck d(QStringLiteral(R"({"language":"English"})"));
        int calls = 0;
        JapaneseFaceWatch watch(d.deck, m_chinese, {}, [&calls] { ++calls; });
        QList<int> callsSeenByView;
        // Must stay after the watch: Qt calls direct connections of a signal in the order they
        // were made, and this listener plays a view that may hear of a change only once the face
        // was asked for.
        connect(&d.deck, &DeckStore::changed, this, [&] { callsSeenByView << calls; });

        d.deck.addCombo(
            Combo{.id = QStringLiteral("c1"), .name = QStringLiteral("微笑"), .mode = QStringLiteral("toggle")});
        QCOMPARE(calls, 0);
        d.deck.addCombo(Combo{
            .id = QStringLiteral("c2"), .name = QStringLiteral("笑顔スマイル"), .mode = QStringLiteral("toggle")});
        QCOMPARE(calls, 1);
        QCOMPARE(callsSeenByView.last(), 1);
        // スマイル in c2 already asked for the face, so even a switch that would ask by itself leaves
        // the count at 1.
        d.deck.setLanguage(QStringLiteral("日本語"));
        QCOMPARE(calls, 1);
    }

    void switchingToJapaneseAsks()
    {
        Deck d(QStringLiteral(R"({"language":"English"})"));
        int calls = 0;
        JapaneseFaceWatch watch(d.deck, m_chinese, {}, [&calls] { ++calls; });
        d.deck.setLanguage(QStringLiteral("English"));
        QCOMPARE(calls, 0);
        d.deck.setLanguage(QStringLiteral("日本語"));
        QCOMPARE(calls, 1);
    }

    void switchingToChineseAsksForThePunctuationOnly()
    {
        Deck d(QStringLiteral(R"({"language":"English"})"));
        int japanese = 0;
        int punctuation = 0;
        JapaneseFaceWatch watch(
            d.deck, m_chinese, [&] { return ++punctuation, m_punctuation; }, [&japanese] { ++japanese; });
        // Two entries into the Chinese window make one call: a watch asks for the slices once,
        // whatever language comes in between.
        d.deck.setLanguage(QStringLiteral("中文"));
        d.deck.setLanguage(QStringLiteral("English"));
        d.deck.setLanguage(QStringLiteral("中文"));
        QCOMPARE(punctuation, 1);
        QCOMPARE(japanese, 0);
    }
};

// Fonts and text layout need a QGuiApplication, so it is made first and outlives the test object.
// qExec returns 0 only when no test failed, which becomes the exit code.
int main(int argc, char *argv[])
{
    QGuiApplication app(argc, argv);
    JapaneseFaceTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "JapaneseFaceTest.moc"
