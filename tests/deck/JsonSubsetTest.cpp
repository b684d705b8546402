/*
 * Checks a JSON parse that keeps only named members against the plain full parse. The table rows
 * feed one test, which dumps the parsed value to compact text and compares it, so member order
 * counts too. Rows expecting a refusal also require the full parse to refuse the same text. A
 * separate test covers the empty subset, which drops nothing.
 */
#include "JsonTestPrinter.h"
#include "deck/JsonSubset.h"

#include <QTest>

using namespace quenza;

// A settings-file-like reader: the folder list whole, and two members of each hotkey.
static const json::Subset &hotkeyMembers()
{
    // An empty inner subset keeps that member whole, so everything below HotkeyFolders survives.
    // Arrays take no level of their own: the names under Hotkeys apply to each object in the list.
    static const json::Subset subset{{
        {"FolderInfo", {{{"HotkeyFolders", {}}}}},
        {"Hotkeys", {{{"HotkeyID", {}}, {"Triggers", {}}}}},
    }};
    return subset;
}

class JsonSubsetTest : public QObject {
    Q_OBJECT
private slots:
    void keepsOnlyNamedMembers_data();
    void keepsOnlyNamedMembers();
    void emptySubsetIsTheFullParse();
};

void JsonSubsetTest::keepsOnlyNamedMembers_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected"); // compact text, or empty when refused

    QTest::newRow("named members, in file order")
        << R"({"Hotkeys":[{"Name":"a","HotkeyID":"h1","Position":{"x":1},
        "Triggers":{"Trigger1":"N1"}}],"Version":1,"FolderInfo":{"ConfigItemFolders":[1],"HotkeyFolders":[{"Name":"F"}]}})"
        << R"({"Hotkeys":[{"HotkeyID":"h1","Triggers":{"Trigger1":"N1"}}],"FolderInfo":{"HotkeyFolders":[{"Name":"F"}]}})";
    // Nested arrays are walked through as well, so the inner {"Name":"n"} loses its unnamed member
    // and stays as {}.
    QTest::newRow("elements that are no objects stay") << R"({"Hotkeys":[1,"x",null,[{"Name":"n"}],{"HotkeyID":2.5}]})"
                                                       << R"({"Hotkeys":[1,"x",null,[{}],{"HotkeyID":2.5}]})";
    QTest::newRow("a repeated name keeps its first place and last value")
        << R"({"Hotkeys":[{"HotkeyID":"a","Name":"x","HotkeyID":"b"}],"Hotkeys2":0})"
        << R"({"Hotkeys":[{"HotkeyID":"b"}]})";
    QTest::newRow("a named member of another shape") << R"({"FolderInfo":[{"HotkeyFolders":1}],"Hotkeys":"x"})"
                                                     << R"({"FolderInfo":[{"HotkeyFolders":1}],"Hotkeys":"x"})";
    QTest::newRow("a top level that is no object") << R"([{"Hotkeys":[],"Other":true}])"
                                                   << R"([{"Hotkeys":[]}])";
    QTest::newRow("a scalar document") << R"(  "text"  )"
                                       << R"("text")";
    // Left-out members are still checked for syntax: the trailing comma inside Position refuses
    // the whole text.
    QTest::newRow("syntax error inside a left-out member") << R"({"Position":{"x":1,},"Hotkeys":[]})" << QString();
    QTest::newRow("trailing text") << R"({"Hotkeys":[]} x)" << QString();
    QTest::newRow("cut short") << R"({"Hotkeys":[{"HotkeyID":"a")" << QString();
    QTest::newRow("too deep inside a left-out member") << QStringLiteral("{\"Position\":")
            + QString(300, QLatin1Char('[')) + QString(300, QLatin1Char(']'))
            + QLatin1Char('}') << QString();
}

void JsonSubsetTest::keepsOnlyNamedMembers()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    const std::optional<Json> parsed = json::parseSubset(text, hotkeyMembers());
    // A kept document never dumps to empty text, so an empty cell can only mean refusal.
    if (expected.isEmpty()) {
        QVERIFY(!parsed);
        QVERIFY(!json::parse(text)); // refused exactly where the full parse refuses
        return;
    }
    QVERIFY(parsed);
    QCOMPARE(json::dump(*parsed), expected);
}

void JsonSubsetTest::emptySubsetIsTheFullParse()
{
    // Covers 2^64-1, a surrogate pair and a repeated name, where a separate code path could easily
    // drift from the full parse.
    const QString text = QStringLiteral(
        R"({"a":[1,-2,3.5,1e300,18446744073709551615,true,false,null,"\u00e9\ud83d\ude00"],"b":{"c":{},"d":[],"a":2},"a":{"x":[[]]}})");
    const std::optional<Json> subset = json::parseSubset(text, json::Subset{});
    QVERIFY(subset);
    QCOMPARE(json::dump(*subset), json::dump(*json::parse(text)));
}

QTEST_GUILESS_MAIN(JsonSubsetTest)
#include "JsonSubsetTest.moc"
