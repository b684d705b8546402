/*
 * Holds JsonObjectText, a scan of JSON text, to the behaviour of nlohmann's parser, which serves
 * as the reference. The helpers bring both sides into one form: a verdict, a list of top-level
 * members in document order, and text values as UTF-8 bytes. Three tests use them: a table of
 * hand-picked texts, one object with its members spelled out, and thousands of randomly damaged
 * texts for which only the parser knows the right answer.
 */
#include "SeededRandom.h"
#include "base/JsonObjectText.h"

#include <QSet>
#include <QStringDecoder>
#include <QTest>

#include <map>
#include <optional>

#include <nlohmann/json.hpp>

using namespace quenza;
using Verdict = JsonObjectText::Verdict;

// Texts with backslashes are plain literals: moc 6.4 misreads raw strings holding them.

namespace {

// What the restore step's parser makes of the same bytes.
Verdict reference(const QByteArray &utf8)
{
    // The last argument turns exceptions off, so bad text yields a discarded value instead of a
    // throw. Passing both ends of the range makes the length count, not a terminating zero.
    const auto document = nlohmann::json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr, false);
    if (document.is_discarded())
        return Verdict::NotJson;
    return document.is_object() ? Verdict::Object : Verdict::NotObject;
}

using Members = std::vector<std::pair<QString, std::optional<QString>>>;

// UTF-8 as text, a leading byte-order mark kept (QString::fromStdString drops it).
QString utf8Text(const std::string &utf8)
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
        .decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// The parser's top-level members of an object, text values as text.
Members referenceMembers(const QByteArray &utf8)
{
    Members members;
    // The ordered type keeps the members in document order, as the scan lists them; plain json
    // would sort them by name and the lists could not be compared.
    const auto document = nlohmann::ordered_json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr,
                                                        false);
    if (document.is_discarded() || !document.is_object())
        return members;
    for (const auto &[name, value] : document.items()) {
        members.emplace_back(utf8Text(name), std::nullopt);
        // Any other kind of value stays nullopt, which keeps it apart from an empty text: "e":""
        // gives an empty string, "n":1 gives nullopt.
        if (value.is_string())
            members.back().second = utf8Text(value.get<std::string>());
    }
    return members;
}

// The scan's members, read as the restore reads them; nullopt when a name repeats (the
// parser keeps one member for those).
std::optional<Members> scannedMembers(const QByteArray &utf8)
{
    std::vector<JsonObjectText::Member> scanned;
    // The verdict is not looked at here. For refused text referenceMembers gives an empty list, so
    // the comparisons also require the scan to leave no members behind: {"a":1,} must give none,
    // although "a" was read before the error.
    JsonObjectText::members(utf8, scanned);
    Members members;
    QSet<QString> names;
    for (const JsonObjectText::Member &member : scanned) {
        const QString name = JsonObjectText::unescape(member.name);
        if (names.contains(name))
            return std::nullopt;
        names.insert(name);
        members.emplace_back(name, std::nullopt);
        if (member.valueIsString)
            members.back().second = JsonObjectText::unescape(member.value);
    }
    return members;
}

// Whether every text value the scan finds comes out in UTF-8 as the parser's bytes; of
// a repeated name, the last value, which is the one the parser keeps.
bool utf8ValuesMatchTheParser(const QByteArray &utf8)
{
    std::vector<JsonObjectText::Member> scanned;
    // Without an object there are no members to compare; the tests check the verdict separately.
    if (JsonObjectText::members(utf8, scanned) != Verdict::Object)
        return true;
    const auto document = nlohmann::ordered_json::parse(utf8.constData(), utf8.constData() + utf8.size(), nullptr,
                                                        false);
    std::map<std::string, std::optional<std::string>> last;
    for (const JsonObjectText::Member &member : scanned) {
        // Assigning through the map lets a later member replace an earlier one of the same name.
        // For {"a":"x","a":1} the entry ends as nullopt, and the loop below skips it.
        last[JsonObjectText::unescape(member.name).toStdString()] = member.valueIsString
            ? std::optional(JsonObjectText::unescapeUtf8(member.value).toStdString())
            : std::nullopt;
    }
    for (const auto &[name, value] : last) {
        const auto it = document.find(name);
        // Compared as bytes, because unescapeUtf8 is a route of its own that scannedMembers, which
        // goes through QString, never takes.
        if (value && (it == document.end() || !it->is_string() || it->get<std::string>() != *value))
            return false;
    }
    return true;
}

} // namespace

// Qt Test runs the private slots as tests. The one ending in _data is no test itself: it fills the
// table, and agreesWithTheRestoreParser then runs once for each row.
class JsonObjectTextTest : public QObject {
    Q_OBJECT
private Q_SLOTS:
    void agreesWithTheRestoreParser_data()
    {
        QTest::addColumn<QByteArray>("text");
        // Carried as int, which a test column can hold and a failed comparison can print as it is.
        QTest::addColumn<int>("verdict");
        const auto row = [](const char *tag, const QByteArray &text, Verdict verdict) {
            QTest::newRow(tag) << text << int(verdict);
        };
        row("empty object", "{}", Verdict::Object);
        row("spaced object", " \t\r\n{ \"a\" : \"1\" , \"b\":[1,2,{}] }\n", Verdict::Object);
        row("byte-order mark", "\xEF\xBB\xBF{}", Verdict::Object);
        row("escapes", "{\"a\":\"\\\"\\\\\\/\\b\\f\\n\\r\\t\\u00e9\\uD83D\\uDE00\"}", Verdict::Object);
        // The last number has 30 digits and fits no 64-bit integer. The parser falls back to
        // floating point, so the scan must not refuse a number for its length.
        row("numbers", R"({"n":[0,-0,1.5,-2e10,3E+2,4e-2,123456789012345678901234567890]})", Verdict::Object);
        row("literals", R"({"t":true,"f":false,"n":null})", Verdict::Object);
        // Nesting alone is no error to the parser, which does not recurse for it, so the scan has
        // to cope with 10000 levels too. The verdict follows from the outermost value, here an
        // array.
        row("deep nesting", QByteArray(10000, '[') + QByteArray(10000, ']'), Verdict::NotObject);
        row("array", "[]", Verdict::NotObject);
        row("string", "\"x\"", Verdict::NotObject);
        row("number", "12", Verdict::NotObject);
        row("null", "null", Verdict::NotObject);
        row("nothing", "", Verdict::NotJson);
        row("only spaces", "  ", Verdict::NotJson);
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
        std::vector<JsonObjectText::Member> members;
        QCOMPARE(int(JsonObjectText::members(text, members)), verdict);
        // No row repeats a name, so scannedMembers always has a list to give here; nullopt would
        // fail the row.
        QCOMPARE(scannedMembers(text), std::optional(referenceMembers(text)));
        QVERIFY(utf8ValuesMatchTheParser(text));
    }

    // The members of the object as the restore takes them: names and text values with
    // their escapes resolved, other values marked as not text.
    void membersReadAsTheParserReadsThem()
    {
        // The literal is broken before "bom" because a hex escape takes every hex digit that
        // follows: \xBF and the b would otherwise be read as one escape.
        const QByteArray text =
            "\xEF\xBB\xBF { \"plain\" : \"abc\" ,\"n\":-1.5e3, \"o\":{\"x\":[1,{}]},\"e\":\"\","
            "\"k\\u00e9y\\n\":\"\\\"q\\\\ \\/ \\b\\f\\n\\r\\t \\uD83D\\uDE00 名前 \\u0000\", \"t\":true,"
            "\"\xEF\xBB\xBF"
            "bom\":\"\xEF\xBB\xBF\\n\xEF\xBB\xBF\"}";
        const Members expected{
            {QStringLiteral("plain"), QStringLiteral("abc")},
            {QStringLiteral("n"), std::nullopt},
            {QStringLiteral("o"), std::nullopt},
            {QStringLiteral("e"), QString()},
            {QStringLiteral("k\u00e9y\n"), QStringLiteral("\"q\\ / \b\f\n\r\t \U0001F600 名前 ") + QChar(u'\0')},
            {QStringLiteral("t"), std::nullopt},
            // A byte-order mark inside a string is a character, at a string's start too.
            {QStringLiteral("\uFEFFbom"), QStringLiteral("\uFEFF\n\uFEFF")},
        };
        QCOMPARE(referenceMembers(text), expected); // the parser's view
        QCOMPARE(scannedMembers(text), std::optional(expected));
        QVERIFY(utf8ValuesMatchTheParser(text));
        std::vector<JsonObjectText::Member> members;
        JsonObjectText::members(text, members);
        // A value that is not text is handed over as its source text, brackets included. The
        // indexes follow document order: 1 is "n", 2 is "o".
        QCOMPARE(members[2].value, QByteArrayView("{\"x\":[1,{}]}"));
        QCOMPARE(members[1].value, QByteArrayView("-1.5e3"));
    }

    // Random damage to a realistic document: every mutant must get the parser's verdict.
    void agreesWithTheRestoreParserOnDamagedText()
    {
        // Holds JSON escaped inside a string, an escaped name, a surrogate pair and nested values,
        // so that one small edit can hit any of these.
        const QByteArray sample = "{\"vts-multi-controller-config\":\"{\\\"a\\\":[1,2.5e-3,true,null]}\",\"k\\u00e9y\":"
                                  "\"\\uD83D\\uDE00 x\",\"n\":[{},[],-0.5]}";
        // Mostly characters with a meaning in JSON, so that edits often land near the edge of
        // validity, plus a control character and the three bytes of a byte-order mark.
        const QByteArray alphabet = "{}[]\":,\\ -+.eE0123456789tfnulrsa\x01\xEF\xBB\xBF";
        // A fixed seed gives the same mutants on each run, so a failure can be repeated.
        quenza::testing::SeededRandom random(7);
        // With uniform() below 1 the result is 0 to n - 1: for n = 3, 0.99 gives 2.97, cut to 2.
        const auto pick = [&](qsizetype n) { return qsizetype(random.uniform() * double(n)); };
        for (int round = 0; round < 20000; ++round) {
            QByteArray text = sample;
            const int edits = 1 + int(pick(3));
            for (int e = 0; e < edits; ++e) {
                // The text's end is a valid position too, for appending; a removal drawn there
                // does nothing. This also keeps pick working once a cut has left the text empty.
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
            // An inserted \xEF on its own breaks the encoding. Decoding puts a replacement
            // character there, the bytes no longer match, and the round is skipped.
            if (!QString::fromUtf8(text).toUtf8().startsWith(text)) // keep to valid UTF-8 inputs
                continue;
            QCOMPARE(int(JsonObjectText::check(text)), int(reference(text)));
            // With a repeated name the two lists differ by design, so only the check of the last
            // values below applies.
            if (const std::optional<Members> scanned = scannedMembers(text))
                QCOMPARE(*scanned, referenceMembers(text));
            QVERIFY(utf8ValuesMatchTheParser(text));
        }
    }
};

// Runs with a QCoreApplication, so no display is needed. The moc file is included below because
// the Q_OBJECT class is defined in a source file.
QTEST_GUILESS_MAIN(JsonObjectTextTest)
#include "JsonObjectTextTest.moc"
