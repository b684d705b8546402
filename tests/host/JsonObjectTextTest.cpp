/*
 * Holds the hand-off between two JSON readers to one verdict: JsonObjectText must class a text as
 * object, other JSON or no JSON exactly as nlohmann's parser does. One test walks a table of named
 * edge cases and checks both readers against it; the other damages a realistic document at random
 * and compares the readers with each other. A difference would mean that a text passes one of them
 * and is turned down by the other.
 */
#include "SeededRandom.h"
#include "host/JsonObjectText.h"

#include <QTest>

#include <nlohmann/json.hpp>

using namespace quenza;
using Verdict = JsonObjectText::Verdict;

// Texts with backslashes are plain literals: moc 6.4 misreads raw strings holding them.

namespace {

// What the restore step's parser makes of the same bytes.
Verdict reference(const QByteArray &utf8)
{
    // With exceptions off, a syntax error comes back as a discarded value, which has to be asked
    // about before the type.
    const auto document = nlohmann::json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
    if (document.is_discarded())
        return Verdict::NotJson;
    return document.is_object() ? Verdict::Object : Verdict::NotObject;
}

} // namespace

class JsonObjectTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agreesWithTheRestoreParser_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<int>("verdict");
        // The verdict goes through the table as an int, so a mismatch is printed with its numbers.
        const auto row = [](const char *tag, const QByteArray &text, Verdict verdict) {
            QTest::newRow(tag) << text << int(verdict);
        };
        row("empty object", "{}", Verdict::Object);
        row("spaced object", " \t\r\n{ \"a\" : \"1\" , \"b\":[1,2,{}] }\n", Verdict::Object);
        row("byte-order mark", "\xEF\xBB\xBF{}", Verdict::Object);
        row("escapes", "{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDE00\"}", Verdict::Object);
        row("numbers", R"({"n":[0,-0,1.5,-2e10,3E+2,4e-2,123456789012345678901234567890]})", Verdict::Object);
        row("literals", R"({"t":true,"f":false,"n":null})", Verdict::Object);
        // The checker has to get through 10000 open arrays and still report the kind of the
        // outermost value.
        row("deep nesting", QByteArray(10000, '[') + QByteArray(10000, ']'), Verdict::NotObject);
        row("array", "[]", Verdict::NotObject);
        row("string", "\"x\"", Verdict::NotObject);
        row("number", "12", Verdict::NotObject);
        row("null", "null", Verdict::NotObject);
        row("nothing", "", Verdict::NotJson);
        row("only spaces", "  ", Verdict::NotJson);
        // The mark is skipped, as in the object row above, and then no value follows: the same
        // verdict as for empty text.
        row("only a byte-order mark", "\xEF\xBB\xBF", Verdict::NotJson);
        row("two values", "{}{}", Verdict::NotJson);
        row("trailing comma", R"({"a":1,})", Verdict::NotJson);
        row("missing colon", R"({"a" 1})", Verdict::NotJson);
        row("unquoted name", "{a:1}", Verdict::NotJson);
        row("single quotes", "{'a':1}", Verdict::NotJson);
        row("leading zero", "[01]", Verdict::NotJson);
        row("bare minus", "[-]", Verdict::NotJson);
        row("dot without digits", "[1.]", Verdict::NotJson);
        row("plus sign", "[+1]", Verdict::NotJson);
        row("exponent without digits", "[1e]", Verdict::NotJson);
        row("raw control character", "{\"a\":\"\x01\"}", Verdict::NotJson);
        row("raw line break in string", "{\"a\":\"\n\"}", Verdict::NotJson);
        row("bad escape", "{\"a\":\"\\x\"}", Verdict::NotJson);
        row("short unicode escape", "{\"a\":\"\\u12\"}", Verdict::NotJson);
        row("lone high surrogate", "{\"a\":\"\\uD800\"}", Verdict::NotJson);
        row("lone low surrogate", "{\"a\":\"\\uDC00\"}", Verdict::NotJson);
        row("high surrogate then letter", "{\"a\":\"\\uD800\\u0041\"}", Verdict::NotJson);
        row("unclosed string", "{\"a\":\"b}", Verdict::NotJson);
        row("unclosed object", "{\"a\":{}", Verdict::NotJson);
        row("mismatched bracket", "{\"a\":[}", Verdict::NotJson);
        row("word prefix", "{\"a\":tru}", Verdict::NotJson);
        row("NaN", "[NaN]", Verdict::NotJson);
    }

    void agreesWithTheRestoreParser()
    {
        QFETCH(QByteArray, text);
        QFETCH(int, verdict);
        QCOMPARE(int(reference(text)), verdict); // the table itself states the parser's view
        QCOMPARE(int(JsonObjectText::check(text)), verdict);
    }

    // Random damage to a realistic document: every mutant must get the parser's verdict.
    void agreesWithTheRestoreParserOnDamagedText()
    {
        // The sample holds what the grammar finds hard: escaped quotes, a surrogate pair, an
        // exponent, a negative fraction and empty containers, so that small edits land on many
        // different rules.
        const QByteArray sample = "{\"vts-multi-controller-config\":\"{\\\"a\\\":[1,2.5e-3,true,null]}\",\"k\\u00e9y\":"
                                  "\"\\uD83D\\uDE00 x\",\"n\":[{},[],-0.5]}";
        const QByteArray alphabet = "{}[]\":,\\ -+.eE0123456789tfnulrsa\x01\xEF\xBB\xBF";
        quenza::testing::SeededRandom random(7);
        // Scales a draw from 0 up to 1 to an index: with n = 3, a draw of 0.7 gives 2.1 and so 2.
        const auto pick = [&](qsizetype n) { return qsizetype(random.uniform() * double(n)); };
        for (int round = 0; round < 20000; ++round) {
            QByteArray text = sample;
            const int edits = 1 + int(pick(3));
            for (int e = 0; e < edits; ++e) {
                // One past the last byte is a valid place to insert or cut at, but not to remove
                // from, hence the check in case 1.
                const qsizetype at = pick(text.size() + 1);
                switch (pick(3)) {
                case 0: text.insert(at, alphabet[pick(alphabet.size())]); break;
                case 1:
                    if (at < text.size())
                        text.remove(at, 1);
                    break;
                default: text = text.left(at);
                }
            }
            // Ill-formed bytes decode to the replacement character and come back as other bytes,
            // so such a text no longer matches itself.
            if (!QString::fromUtf8(text).toUtf8().startsWith(text)) // keep to valid UTF-8 inputs
                continue;
            QCOMPARE(int(JsonObjectText::check(text)), int(reference(text)));
        }
    }
};

QTEST_GUILESS_MAIN(JsonObjectTextTest)
#include "JsonObjectTextTest.moc"
