/*
 * Checks how the text of a model's settings JSON becomes a ModelSummary, and how the reader
 * coroutine gets that text from a host. The table-driven slots come in pairs: Qt Test runs the
 * `_data` function first, then the slot of the same name once per row, where QFETCH picks the
 * columns by name. The parsing tests feed literal JSON straight to the functions. The reader tests
 * go through a FakeModelLookupHost, whose `lookup` sets the reply and whose `calls` records the
 * requests. The slots share no state, so they can run in any order.
 */
#include "JsonTestPrinter.h"
#include "FakeModelLookupHost.h"
#include "deck/ModelKeyText.h"
#include "deck/ModelSummary.h"
#include "deck/ModelSummaryReader.h"

#include <QTest>

#include <QCoro/QCoroTask>

using namespace quenza;
using quenza::testing::FakeModelLookupHost;

// Qt Test finds tests through the meta-object, so a new test has to be declared under `private
// slots`; as a plain member function it would compile but not run.
class ModelSummaryTest : public QObject {
    Q_OBJECT
private slots:
    void foldersAndColors();
    void hotkeyFoldersAndKeys();
    void modelKeyText_data();
    void modelKeyText();
    void keyDisplayName_data();
    void keyDisplayName();
    void resetPresets_data();
    void resetPresets();
    void neutralValue_data();
    void neutralValue();
    void wrongShapesAreSkipped();
    void readerTurnsFailuresIntoEmptySummary();
    void readerPassesNamesAndIcon();
};

// Names are trimmed and the first folder of a name wins, so the blue "  Hair  " neither appears
// again nor recolors "Hair". Blank and missing names drop out, which leaves five of the eight
// entries, in file order.
void ModelSummaryTest::foldersAndColors()
{
    const ModelSummary s = ModelSummary::fromSettingsText(QStringLiteral(R"({"FolderInfo":{"HotkeyFolders":[
        {"Name":"Hair","Color":{"r":1,"g":0.5,"b":0,"a":1}},
        {"Name":"Plain"},
        {"Name":"  Hair  ","Color":{"r":0,"g":0,"b":1}},
        {"Name":"   "},
        {"Color":{"r":1}},
        {"Name":"OnlyRed","Color":{"r":0.2}},
        {"Name":"Clamped","Color":{"r":2,"g":-1,"b":0.999}},
        {"Name":"NoRed","Color":{"g":1}}]}})"),
                                                          QString());
    QVERIFY(s.found);
    // Channels are scaled from 0-1 to 0-255 and clamped: 0.5 * 255 = 127.5 becomes 80 hex, 0.2 *
    // 255 = 51 becomes 33 hex, 2 becomes ff, -1 becomes 00 and 0.999 rounds up to ff. A missing
    // green or blue counts as 0, but without red there is no color at all, as NoRed shows.
    const std::vector<ModelSummary::Folder> expected{
        {"Hair", QStringLiteral("#ff8000")},    {"Plain", std::nullopt}, {"OnlyRed", QStringLiteral("#330000")},
        {"Clamped", QStringLiteral("#ff00ff")}, {"NoRed", std::nullopt},
    };
    // The sizes go first because a failed QCOMPARE leaves the slot, so the loop can't index past
    // the end of s.folders.
    QCOMPARE(s.folders.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        QCOMPARE(s.folders[i].name, expected[i].name);
        QCOMPARE(s.folders[i].color, expected[i].color);
    }
}

// Just h1 reaches the two maps. h2 has an empty folder and no real key, so it gets no entry rather
// than an empty one; the last two hotkeys have no usable id to be stored under.
void ModelSummaryTest::hotkeyFoldersAndKeys()
{
    const ModelSummary s = ModelSummary::fromSettingsText(QStringLiteral(R"({"Hotkeys":[
        {"HotkeyID":"h1","Folder":" Hair ","Triggers":{"Trigger1":"LeftControl","Trigger2":"N","Trigger3":""}},
        {"HotkeyID":"h2","Folder":"","Triggers":{"Trigger1":"NONE","Trigger2":"","Trigger3":""}},
        {"HotkeyID":"","Folder":"Hair","Triggers":{"Trigger1":"A"}},
        {"Folder":"Hair"}]})"),
                                                          QStringLiteral("data:image/png;base64,AA"));
    // The extra parentheses keep the commas inside the template arguments and braces from
    // splitting the macro's arguments.
    QCOMPARE(s.catById, (QHash<QString, QString>{{"h1", "Hair"}}));
    QCOMPARE(s.keyById, (QHash<QString, QString>{{"h1", "Ctrl + N"}}));
    QCOMPARE(s.iconDataUrl, QStringLiteral("data:image/png;base64,AA"));
}

// Each row is one hotkey entry. Triggers are read first, then the other fields; a source that
// yields no key is passed over and the next one is tried. The resulting names are joined with " +
// ".
void ModelSummaryTest::modelKeyText_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("expected");
    QTest::newRow("triggers") << R"({"Triggers":{"Trigger1":"LeftControl","Trigger2":"N","Trigger3":""}})"
                              << "Ctrl + N";
    QTest::newRow("key codes") << R"({"KeyCodes":[162,78]})"
                               << "Ctrl + N";
    // "NONE" in either letter case and "NullKey" all stand for no key, so no text is left to show.
    QTest::newRow("all NONE, no other field")
        << R"({"Triggers":{"Trigger1":"NONE","Trigger2":"none","Trigger3":"NullKey"}})"
        << "";
    QTest::newRow("all NONE falls back to key codes")
        << R"({"Triggers":{"Trigger1":"NONE","Trigger2":"","Trigger3":""},"KeyCodes":[9]})"
        << "Tab";
    QTest::newRow("triggers trimmed, blank skipped")
        << R"({"Triggers":{"Trigger1":"  RightShift ","Trigger2":"  ","Trigger3":"F5"}})"
        << "Shift + F5";
    // A trigger of the wrong JSON type is left out without spoiling the one beside it.
    QTest::newRow("non-text trigger skipped") << R"({"Triggers":{"Trigger1":5,"Trigger2":"Space"}})"
                                              << "Space";
    // KeyCodes is present but holds nothing, so the search goes on to Keys. That text is split at
    // the plus sign and joined again with spaces around it.
    QTest::newRow("empty key codes list skipped") << R"({"KeyCodes":[],"Keys":"Alt+Tab"})"
                                                  << "Alt + Tab";
    // The pieces are trimmed and then named one by one: LeftShift gives Shift, KeyA gives A.
    QTest::newRow("text with plus") << R"({"KeyCombination":" LeftShift + KeyA "})"
                                    << "Shift + A";
    QTest::newRow("plain text") << R"({"Keybinding":" Numpad5 "})"
                                << "Num5";
    // List elements may be objects that carry the key under keyID, key or Key. The empty object
    // adds nothing, so four elements give three names.
    QTest::newRow("objects") << R"({"keyCombination":[{"keyID":"LeftAlt"},{"key":"Return"},{"Key":"Escape"},{}]})"
                             << "Alt + Enter + Esc";
    // The field that wins is not the one written first: KeyCombinations beats keyCodes, so 66
    // gives B and the A of 65 must not show up.
    QTest::newRow("field order") << R"({"keyCodes":[65],"KeyCombinations":[66]})"
                                 << "B";
    // KeyCodes and keyCodes are separate fields, and blank text in the first counts as no value.
    QTest::newRow("blank text skipped") << R"({"KeyCodes":"  ","keyCodes":[67]})"
                                        << "C";
    QTest::newRow("nothing") << R"({"Name":"x"})"
                             << "";
    QTest::newRow("not an object") << R"([1,2])"
                                   << "";
}

void ModelSummaryTest::modelKeyText()
{
    QFETCH(QString, entry);
    QFETCH(QString, expected);
    // The qualifier is required, since the bare name would find this slot itself. The parse result
    // is dereferenced unchecked, so each row must hold valid JSON.
    QCOMPARE(quenza::modelKeyText(*json::parse(entry)), expected);
}

// Unknown codes are treated by JSON type: the number 500 gives empty text, while the string "500"
// is kept as it stands.
void ModelSummaryTest::keyDisplayName_data()
{
    QTest::addColumn<QString>("key"); // JSON text of one element
    QTest::addColumn<QString>("expected");
    QTest::newRow("number in table") << "162"
                                     << "Ctrl";
    QTest::newRow("letter code") << "78"
                                 << "N";
    QTest::newRow("digit code") << "48"
                                << "0";
    QTest::newRow("function key") << "123"
                                  << "F12";
    QTest::newRow("arrow code") << "37"
                                << "←";
    QTest::newRow("number not in table") << "500"
                                         << "";
    // Cutting 78.5 down to 78 would wrongly give N.
    QTest::newRow("fraction") << "78.5"
                              << "";
    QTest::newRow("decimal text") << R"("78")"
                                  << "N";
    QTest::newRow("decimal text not in table") << R"("500")"
                                               << "500";
    // Read as a number this would be 78 and give N; the kept text shows that a digit string of
    // this length is not taken as a code.
    QTest::newRow("five digits stay") << R"("00078")"
                                      << "00078";
    // 0xA2 is 10 * 16 + 2 = 162, the same code as in the first row.
    QTest::newRow("hex text") << R"("0xA2")"
                              << "Ctrl";
    // 0x4e is 4 * 16 + 14 = 78, so lower-case hex digits work too.
    QTest::newRow("hex text lower digits") << R"("0x4e")"
                                           << "N";
    QTest::newRow("hex not in table") << R"("0xFFFF")"
                                      << "0xFFFF";
    // More digits than a 64-bit integer holds: the text must come back whole, not wrapped around
    // to some other code.
    QTest::newRow("huge hex") << R"("0xFFFFFFFFFFFFFFFFFFFFFFFF")"
                              << "0xFFFFFFFFFFFFFFFFFFFFFFFF";
    QTest::newRow("Escape") << R"("Escape")"
                            << "Esc";
    QTest::newRow("arrow name") << R"("ArrowUp")"
                                << "↑";
    QTest::newRow("mouse") << R"("MiddleMouseButton")"
                           << "MsM";
    QTest::newRow("numpad") << R"("NumpadAdd")"
                            << "NumAdd";
    QTest::newRow("key prefix") << R"("KeyQ")"
                                << "Q";
    QTest::newRow("key prefix and a space") << R"("Key X")"
                                            << "X";
    // A single letter is trimmed and upper-cased, while longer unknown names such as PageUp keep
    // their spelling.
    QTest::newRow("one letter") << R"(" q ")"
                                << "Q";
    QTest::newRow("other name") << R"("PageUp")"
                                << "PageUp";
    QTest::newRow("null key") << R"("nullkey")"
                              << "";
    QTest::newRow("bool") << "true"
                          << "";
    QTest::newRow("object") << R"({"a":1})"
                            << "";
}

void ModelSummaryTest::keyDisplayName()
{
    QFETCH(QString, key);
    QFETCH(QString, expected);
    QCOMPARE(quenza::keyDisplayName(*json::parse(key)), expected);
}

// A hotkey counts as a color reset when its action is ArtMeshColorPreset and no preset entry holds
// a colored value. An empty list, a missing preset and unreadable values therefore still count as
// a reset, while a single red entry is enough to rule it out.
void ModelSummaryTest::resetPresets_data()
{
    QTest::addColumn<QString>("preset"); // the ColorScreenMultiplyPreset member, or empty for none
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("reset");
    QTest::newRow("all neutral") << R"({"ArtMeshMultiplyAndScreenColors":[{"ID":"a","Value":"FFFFFF00|000000FF"},)"
                                    R"({"ID":"b","Value":"ffffffff|00000000"}]})"
                                 << "ArtMeshColorPreset" << true;
    QTest::newRow("one red multiply") << R"({"ArtMeshMultiplyAndScreenColors":[{"ID":"a","Value":"FFFFFF00|000000FF"},)"
                                         R"({"ID":"b","Value":"FF0000FF|000000FF"}]})"
                                      << "ArtMeshColorPreset" << false;
    QTest::newRow("empty list") << R"({"ArtMeshMultiplyAndScreenColors":[]})"
                                << "ArtMeshColorPreset" << true;
    QTest::newRow("no preset member") << QString() << "ArtMeshColorPreset" << true;
    QTest::newRow("other action") << R"({"ArtMeshMultiplyAndScreenColors":[]})"
                                  << "ToggleExpression" << false;
    QTest::newRow("value not text") << R"({"ArtMeshMultiplyAndScreenColors":[{"Value":5},"x"]})"
                                    << "ArtMeshColorPreset" << true;
}

void ModelSummaryTest::resetPresets()
{
    QFETCH(QString, preset);
    QFETCH(QString, action);
    QFETCH(bool, reset);
    Json hotkey{{"HotkeyID", "p1"}, {"Action", json::utf8(action)}};
    // An empty string is no valid JSON to parse, so the member is left out; this is how the "no
    // preset member" row is built.
    if (!preset.isEmpty())
        hotkey["ColorScreenMultiplyPreset"] = *json::parse(preset);
    // Hotkeys has to be a list even for one hotkey: an object in its place is skipped, as
    // wrongShapesAreSkipped shows.
    const Json file{{"Hotkeys", Json::array({hotkey})}};
    const ModelSummary s = ModelSummary::fromSettingsText(json::dump(file), QString());
    QCOMPARE(s.resetColorIds, reset ? QStringList{"p1"} : QStringList{});
}

// A value reads as multiply|screen. White is neutral for multiply and black for screen, because
// both leave a color unchanged. Digits after the first six don't matter, so ffffff80 is still
// white, and an empty or missing piece counts as neutral.
void ModelSummaryTest::neutralValue_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("neutral");
    QTest::newRow("empty") << "" << true;
    QTest::newRow("multiply only, white") << "FFFFFF" << true;
    QTest::newRow("lower-case white") << "ffffff80|000000" << true;
    QTest::newRow("empty multiply") << "|000000FF" << true;
    QTest::newRow("empty screen") << "FFFFFFFF|" << true;
    QTest::newRow("red multiply") << "FF0000FF|000000FF" << false;
    QTest::newRow("colored screen") << "FFFFFFFF|100000FF" << false;
    // Five digits are not accepted as white, although each of them is F.
    QTest::newRow("short white") << "FFFFF|000000" << false;
    QTest::newRow("three pieces use the second as screen") << "FFFFFF|000000|FF0000" << true;
}

void ModelSummaryTest::neutralValue()
{
    QFETCH(QString, value);
    QFETCH(bool, neutral);
    QCOMPARE(ModelSummary::isNeutralColorValue(value), neutral);
}

// Valid JSON with parts of the wrong shape still counts as found and merely loses those parts.
// Text that can't be parsed gives found == false and drops even the icon passed in with it.
void ModelSummaryTest::wrongShapesAreSkipped()
{
    const ModelSummary s = ModelSummary::fromSettingsText(
        QStringLiteral(R"({"FolderInfo":[1],"Hotkeys":{"HotkeyID":"x"}})"), QString());
    QVERIFY(s.found);
    QVERIFY(s.folders.empty() && s.catById.isEmpty() && s.keyById.isEmpty() && s.resetColorIds.isEmpty());

    // Numbers are accepted where text is expected: the name 7 becomes "7" and the id 12 becomes
    // "12".
    const ModelSummary numbers = ModelSummary::fromSettingsText(
        QStringLiteral(R"({"FolderInfo":{"HotkeyFolders":[{"Name":7}]},"Hotkeys":[{"HotkeyID":12,"Folder":7}]})"),
        QString());
    QCOMPARE(numbers.folders.size(), size_t(1));
    QCOMPARE(numbers.folders[0].name, QStringLiteral("7"));
    QCOMPARE(numbers.catById.value(QStringLiteral("12")), QStringLiteral("7"));

    const ModelSummary broken = ModelSummary::fromSettingsText(QStringLiteral("{\"Hotkeys\":["),
                                                               QStringLiteral("data:x"));
    QVERIFY(!broken.found);
    QVERIFY(broken.iconDataUrl.isEmpty());

    // Nesting deep enough to exhaust the stack of a recursive reader is refused as unparsable.
    const QString deep = QStringLiteral("{\"Hotkeys\":") + QString(200000, QLatin1Char('['))
        + QString(200000, QLatin1Char(']')) + QLatin1Char('}');
    // The brackets are balanced, 200000 on each side, so the refusal comes from the depth and not
    // from a missing end.
    QVERIFY(!ModelSummary::fromSettingsText(deep, QString()).found);
    // Length alone is no reason to refuse: a name of 1 << 20 = 1048576 characters must come
    // through uncut.
    const QString hugeName = QStringLiteral(R"({"FolderInfo":{"HotkeyFolders":[{"Name":"%1"}]}})")
                                 .arg(QString(1 << 20, QLatin1Char('x')));
    QCOMPARE(ModelSummary::fromSettingsText(hugeName, QString()).folders[0].name.size(), 1 << 20);
}

// One host is reused and its `lookup` replaced before each further read. After the read without a
// file name come a failed lookup, a lookup without a file, and a file with broken text. Of these
// three replies, just the one without a file keeps its icon.
void ModelSummaryTest::readerTurnsFailuresIntoEmptySummary()
{
    FakeModelLookupHost host;
    ModelSummary s = QCoro::waitFor(readModelSummary(host, QString(), QStringLiteral("icon.png")));
    QVERIFY(!s.found);
    // This has to be checked before the reads below, since the host adds later requests to the
    // same record.
    QVERIFY(host.calls.empty()); // no file name: the Host is not asked

    host.lookup = Result<ModelLookupResult>::failure(QStringLiteral("worker failed"));
    s = QCoro::waitFor(readModelSummary(host, QStringLiteral("m.vtube.json"), QString()));
    QVERIFY(!s.found);
    QVERIFY(s.iconDataUrl.isEmpty());

    host.lookup = Result<ModelLookupResult>::success({false, {}, {}, QStringLiteral("data:image/png;base64,AA")});
    s = QCoro::waitFor(readModelSummary(host, QStringLiteral("m.vtube.json"), QString()));
    QVERIFY(!s.found);
    QCOMPARE(s.iconDataUrl, QStringLiteral("data:image/png;base64,AA"));

    // The lookup works but its text doesn't parse, so the icon is dropped just as for `broken`
    // above.
    host.lookup = FakeModelLookupHost::foundFile(QStringLiteral("not json"),
                                                 QStringLiteral("data:image/png;base64,AA"));
    s = QCoro::waitFor(readModelSummary(host, QStringLiteral("m.vtube.json"), QString()));
    QVERIFY(!s.found);
    QVERIFY(s.iconDataUrl.isEmpty());
}

// The two names differ, so swapped arguments would be noticed. The host must be asked exactly
// once, with an empty hint.
void ModelSummaryTest::readerPassesNamesAndIcon()
{
    FakeModelLookupHost host;
    host.lookup = FakeModelLookupHost::foundFile(QStringLiteral(R"({"Hotkeys":[{"HotkeyID":"h","Folder":"F"}]})"),
                                                 QStringLiteral("data:image/png;base64,AA"));
    const ModelSummary s = QCoro::waitFor(
        readModelSummary(host, QStringLiteral("m.vtube.json"), QStringLiteral("i.png")));
    QVERIFY(s.found);
    QCOMPARE(s.catById.value(QStringLiteral("h")), QStringLiteral("F"));
    QCOMPARE(s.iconDataUrl, QStringLiteral("data:image/png;base64,AA"));
    QCOMPARE(host.calls.size(), size_t(1));
    QCOMPARE(host.calls[0].modelName, QStringLiteral("m.vtube.json"));
    QCOMPARE(host.calls[0].iconName, QStringLiteral("i.png"));
    QCOMPARE(host.calls[0].hint, QString());
}

// QCoro::waitFor may run an event loop, which needs the QCoreApplication this macro creates; the
// appless variant would not provide one.
QTEST_GUILESS_MAIN(ModelSummaryTest)
#include "ModelSummaryTest.moc"
