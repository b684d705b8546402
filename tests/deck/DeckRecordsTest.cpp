/*
 * Checks how DeckStorage turns the text kept in a KeyValueStore into configuration, model
 * profiles, avatars, icons and accents, and what text it writes back. A test typically puts raw
 * text under a key, reads or saves through DeckStorage, and then compares both the values returned
 * and the text left in the store. Storage tests build their own store, and several change its text
 * behind a live DeckStorage, because the next read or save has to work from the new text and not
 * from what was cached. Damaged input has to give defaults on reading, while a later write has to
 * keep what it could not read.
 */
#include "JsonTestPrinter.h"
#include "deck/DeckStorage.h"
#include "deck/KeyValueStore.h"

#include <QTest>

#include <functional>

using namespace quenza;

namespace {

// Parses the stored text directly, without going through DeckStorage, so a test sees what was
// really written and not values that were filled in or corrected on reading. Text that does not
// parse gives a default Json, which then fails the comparison that follows.
Json storedConfig(const KeyValueStore &kv)
{
    return json::parse(kv.value(DeckStorage::ConfigKey)).value_or(Json());
}

// Only the pinned list is set and everything else keeps its default, so two profiles made here
// differ by the given ID alone.
ModelProfile pinnedProfile(const QString &id)
{
    ModelProfile profile;
    profile.pinned = QStringList{id};
    return profile;
}

// A configuration read and written through the storage, so that its cache is warm.
void storeDarkDeck(DeckStorage &storage)
{
    // m2 goes in through a patch and m1 through a profile save, so both ways of writing have run
    // before a test changes the text underneath. The theme "dark" serves as a marker: finding it
    // later means that old cached data came back.
    storage.patchConfig(Json{{"theme", "dark"}, {"modelProfiles", Json{{"m2", Json{{"pinned", Json::array({"k"})}}}}}});
    storage.storeModelProfile(QStringLiteral("m1"), pinnedProfile(QStringLiteral("h1")));
}

} // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for the slot with the same name before the suffix. The names must therefore stay paired.
// The comparison macros return from the current function on failure, so later checks in a test may
// rely on the earlier ones.
class DeckRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void firstStartGivesDefaults();
    void unparsableConfigGivesDefaults_data();
    void unparsableConfigGivesDefaults();
    void unreadableConfigIsKeptEvenWhenNeverRead();
    void membersOfAnUnusableTypeAreKeptBeforeTheFirstWrite_data();
    void membersOfAnUnusableTypeAreKeptBeforeTheFirstWrite();
    void pinnedTopNeedsConfiguredFlag();
    void instanceLabels_data();
    void instanceLabels();
    void storedLabelsAreRewrittenByNextPatch();
    void nestedRecordsAreNotMergedFieldByField();
    void wrongShapesInsideConfigFallBack();
    void missingInstancesGiveDefaultEntryButEmptyListStays();
    void rewriteKeepsMemberOrderAndUnknownFields();
    void profileFieldsOfWrongShapeReadAsEmpty();
    void saveAfterStoredTextChangedBuildsOnTheNewText_data();
    void saveAfterStoredTextChangedBuildsOnTheNewText();
    void repeatedProfileSavesWriteTheWholeRecordsText();
    void clearModelSettingsRemovesOnlyThatModel();
    void clearWithoutModelRemovesNothing();
    void iconCache_data();
    void iconCache();
    void avatar_data();
    void avatar();
    void customAccentsKeepTenNewestWithoutDuplicates();
};

void DeckRecordsTest::firstStartGivesDefaults()
{
    KeyValueStore kv;
    DeckStorage storage(kv);
    // The store is still empty here, so every value checked below comes from the defaults.
    const ControllerConfig config = storage.loadConfig();
    QCOMPARE(config.language(), QStringLiteral("中文"));
    QCOMPARE(config.theme(), QStringLiteral("light"));
    QCOMPARE(config.accent(), QStringLiteral("#c4b5ff"));
    QCOMPARE(config.showBindings(), true);
    QCOMPARE(config.pinnedTop(), false);
    QCOMPARE(config.hotkeyView(), QStringLiteral("grid"));
    QCOMPARE(config.comboView(), QStringLiteral("list"));
    const std::vector<InstanceEntry> instances = config.instances();
    QCOMPARE(instances.size(), size_t(1));
    QCOMPARE(instances[0].id, QStringLiteral("i1"));
    QCOMPARE(instances[0].port, 8001);
    QCOMPARE(instances[0].label, QStringLiteral("Port: 8001"));
    QVERIFY(!instances[0].authToken);
    QCOMPARE_JSON(config.scanConfig(), ControllerConfig::defaultScanConfig());
    QVERIFY(!kv.contains(DeckStorage::ConfigKey)); // reading writes nothing

    storage.storeConfig(config);
    // The text is compared, not the parsed value, so this also fixes the order of the members, the
    // compact form without spaces, 中文 written as it is and not as escapes, and an absent token
    // written as null. A new default setting has to be added here at its place in the order.
    QCOMPARE(
        kv.value(DeckStorage::ConfigKey),
        QStringLiteral(R"({"theme":"light","accent":"#c4b5ff","language":"中文","showBindings":true,)"
                       R"("pinnedTop":false,"pinnedTopConfigured":false,"hotkeyView":"grid","comboView":"list",)"
                       R"("instances":[{"id":"i1","port":8001,"label":"Port: 8001","authToken":null}],)"
                       R"("modelProfiles":{},"scanConfig":{"mode":"full","order":"sequential","speedMode":"fixed",)"
                       R"("holdSec":2.5,"intervalMs":400,"cycle":false,"autoMotion":true,"speed":1,"ampl":100,)"
                       R"("jitter":true,"autoBlink":true,"blinkCount":3,"blinkSpeed":140,"closeStay":2,)"
                       R"("closeSmile":1.5,"staticStay":1,"staticSmile":2,)"
                       R"("paramOn":{"FaceAngleX":true,"FaceAngleY":true,"FaceAngleZ":true}}})"));
}

// Each row must be refused as a whole. Several rows hold a readable "theme":"dark", so a parser
// that accepted the part before the damage would give "dark" where the test expects the defaults.
void DeckRecordsTest::unparsableConfigGivesDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("garbage") << QStringLiteral("{theme:");
    // This row and the next are valid JSON, but the top level is not an object, so there are no
    // members to read.
    QTest::newRow("array") << QStringLiteral("[1,2]");
    QTest::newRow("text") << QStringLiteral("\"dark\"");
    // With 100000 levels, a parser that recursed without a depth limit could exhaust the stack and
    // end the whole test run, not just fail this row.
    QTest::newRow("deep nesting") << QString(100000, QLatin1Char('[')) + QString(100000, QLatin1Char(']'));
    QTest::newRow("trailing comma") << QStringLiteral(R"({"theme":"dark","modelProfiles":{},})");
    // Code that treats the text as a C string would stop at the NUL and see a complete, valid
    // object. The whole length has to be looked at for this to count as unreadable.
    QTest::newRow("a NUL byte and more after the object")
        << QStringLiteral(R"({"theme":"dark"})") + QChar(u'\0') + QStringLiteral(R"({"modelProfiles":{}})");
    // The brackets balance, so only the depth of 300 makes this unreadable. The limit applies to
    // the record as a whole: the theme in front of the nested part is not rescued.
    QTest::newRow("profiles nested past the limit") << QStringLiteral(R"({"theme":"dark","modelProfiles":)")
            + QString(300, QLatin1Char('[')) + QString(300, QLatin1Char(']')) + QLatin1Char('}');
}

// The unreadable text is kept under its own key before the first write replaces it,
// and only then: the next writes leave that copy alone.
void DeckRecordsTest::unparsableConfigGivesDefaults()
{
    QFETCH(QString, text);
    KeyValueStore kv;
    kv.set(DeckStorage::ConfigKey, text);
    DeckStorage storage(kv);
    QCOMPARE_JSON(storage.loadConfig().json(), ControllerConfig::defaults());
    QVERIFY(!kv.contains(DeckStorage::UnreadableConfigKey)); // reading writes nothing
    storage.patchConfig(Json{{"theme", "dark"}});
    QCOMPARE(storage.loadConfig().theme(), QStringLiteral("dark"));
    // The copy has to equal the stored text exactly, including any NUL in it, since it is all that
    // remains of the old configuration once the patch has replaced it.
    QCOMPARE(kv.value(DeckStorage::UnreadableConfigKey), text);
    storage.patchConfig(Json{{"theme", "light"}});
    // Comparing the full key list also shows that the second patch made no further copy under a
    // numbered key.
    QCOMPARE(kv.keys(), (QStringList{DeckStorage::ConfigKey, DeckStorage::UnreadableConfigKey}));
}

// An import writes a whole new configuration without reading the old one first.
void DeckRecordsTest::unreadableConfigIsKeptEvenWhenNeverRead()
{
    KeyValueStore kv;
    // The key for the copy is already taken, so the newer text must go to the same key with "-2"
    // added. Writing over the older copy would lose it.
    kv.set(DeckStorage::UnreadableConfigKey, QStringLiteral("{an older one"));
    kv.set(DeckStorage::ConfigKey, QStringLiteral(R"({"theme":"dark",})"));
    DeckStorage storage(kv);
    storage.storeConfig(ControllerConfig());
    QCOMPARE(kv.value(DeckStorage::UnreadableConfigKey), QStringLiteral("{an older one"));
    QCOMPARE(kv.value(DeckStorage::UnreadableConfigKey + QStringLiteral("-2")), QStringLiteral(R"({"theme":"dark",})"));
    QCOMPARE(storage.loadConfig().theme(), QStringLiteral("light"));
}

// Here the text parses and its top level is an object, but instances is not a list or
// modelProfiles is not an object. The savesAProfile column picks the kind of first write, since a
// profile save and a patch must both keep the text aside before they replace it.
void DeckRecordsTest::membersOfAnUnusableTypeAreKeptBeforeTheFirstWrite_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("keptAside");
    QTest::addColumn<bool>("savesAProfile"); // else the first write is a preference
    QTest::newRow("profiles as a list, then a preference")
        << QStringLiteral(R"({"theme":"dark","modelProfiles":[{"pinned":["k"]}]})") << true << false;
    QTest::newRow("profiles as a list, then a profile")
        << QStringLiteral(R"({"theme":"dark","modelProfiles":[{"pinned":["k"]}]})") << true << true;
    QTest::newRow("profiles as text") << QStringLiteral(R"({"modelProfiles":"m1"})") << true << true;
    QTest::newRow("instances as an object")
        << QStringLiteral(R"({"instances":{"id":"i7","port":8002,"label":"Studio B"}})") << true << false;
    QTest::newRow("both") << QStringLiteral(R"({"instances":3,"modelProfiles":[]})") << true << true;
    // A null member has the wrong type too, but replacing it loses nothing, so no copy is
    // expected.
    QTest::newRow("null members hold nothing")
        << QStringLiteral(R"({"instances":null,"modelProfiles":null})") << false << true;
    QTest::newRow("usable members") << QStringLiteral(R"({"instances":[],"modelProfiles":{}})") << false << true;
}

// The stored text is kept whole under the unreadable key, once: the written record no
// longer holds the unusable members, so a later start reads it without keeping anything.
void DeckRecordsTest::membersOfAnUnusableTypeAreKeptBeforeTheFirstWrite()
{
    QFETCH(QString, text);
    QFETCH(bool, keptAside);
    QFETCH(bool, savesAProfile);
    KeyValueStore kv;
    kv.set(DeckStorage::ConfigKey, text);
    {
        DeckStorage storage(kv);
        QVERIFY(!storage.loadConfig().modelProfile(QStringLiteral("m1")));
        QVERIFY(!kv.contains(DeckStorage::UnreadableConfigKey)); // reading writes nothing
        if (savesAProfile)
            storage.storeModelProfile(QStringLiteral("m1"), pinnedProfile(QStringLiteral("h1")));
        else
            storage.patchConfig(Json{{"accent", "#112233"}});
        // A second write through the same storage must not make another copy. The key count at the
        // end of the test would show it.
        storage.patchConfig(Json{{"showBindings", false}});
    }
    QCOMPARE(kv.value(DeckStorage::UnreadableConfigKey), keptAside ? text : QString());
    const Json written = storedConfig(kv);
    QVERIFY(written.value("instances", Json()).is_array());
    QVERIFY(written.value("modelProfiles", Json()).is_object());

    DeckStorage nextStart(kv);
    nextStart.patchConfig(Json{{"theme", "light"}});
    // The expected keys are the configuration alone, or the configuration and one copy. A third
    // key would mean that the text already put right was judged unusable again on the next start.
    QCOMPARE(kv.keys().size(), keptAside ? 2 : 1);
}

// A stored pinnedTop of true counts only when pinnedTopConfigured is true as well. Without the
// flag it reads as false, and the next patch, even of an unrelated setting, writes that false into
// the record.
void DeckRecordsTest::pinnedTopNeedsConfiguredFlag()
{
    KeyValueStore kv;
    kv.set(DeckStorage::ConfigKey, QStringLiteral(R"({"pinnedTop":true})"));
    DeckStorage storage(kv);
    QCOMPARE(storage.loadConfig().pinnedTop(), false);
    storage.patchConfig(Json{{"theme", "dark"}});
    QCOMPARE_JSON(storedConfig(kv)["pinnedTop"], Json(false));

    // The text is replaced under the live storage, so this load also shows that the cached
    // configuration from the patch above is not used once the text differs.
    kv.set(DeckStorage::ConfigKey, QStringLiteral(R"({"pinnedTop":true,"pinnedTopConfigured":true})"));
    QCOMPARE(storage.loadConfig().pinnedTop(), true);
}

// Default names are matched without regard to case and after trimming, and give way to "Port: "
// with the port number. The match covers the whole label, so "Main Stage" stays, and inner spaces
// count, so "Main  Camera" with two spaces stays as well. A label that is kept still loses its
// outer spaces: "  Studio A " becomes "Studio A".
void DeckRecordsTest::instanceLabels_data()
{
    QTest::addColumn<QString>("label");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("expected");
    QTest::newRow("main camera, lower case") << "main camera" << 8002 << "Port: 8002";
    QTest::newRow("Main") << "Main" << 8002 << "Port: 8002";
    QTest::newRow("MAIN CAMERA") << "MAIN CAMERA" << 8002 << "Port: 8002";
    QTest::newRow("empty") << "" << 8002 << "Port: 8002";
    QTest::newRow("blank") << "   " << 8003 << "Port: 8003";
    QTest::newRow("chinese default") << "主鏡頭 Main" << 8001 << "Port: 8001";
    QTest::newRow("chinese default, no space") << "主鏡頭main" << 8001 << "Port: 8001";
    QTest::newRow("surrounding spaces on Main") << "  Main " << 8001 << "Port: 8001";
    QTest::newRow("other label trimmed") << "  Studio A " << 8002 << "Studio A";
    QTest::newRow("Main Stage stays") << "Main Stage" << 8002 << "Main Stage";
    QTest::newRow("two spaces is not the default") << "Main  Camera" << 8002 << "Main  Camera";
}

void DeckRecordsTest::instanceLabels()
{
    QFETCH(QString, label);
    QFETCH(int, port);
    QFETCH(QString, expected);
    QCOMPARE(normaliseInstanceLabel(label, port), expected);
}

void DeckRecordsTest::storedLabelsAreRewrittenByNextPatch()
{
    KeyValueStore kv;
    kv.set(DeckStorage::ConfigKey,
           QStringLiteral(R"({"instances":[{"id":"i1","port":8002,"label":"main camera","authToken":"tok","note":1},)"
                          R"({"id":"i2","port":8003,"label":"Studio A","authToken":null}]})"));
    DeckStorage storage(kv);
    // Reading already gives the corrected label, while the stored text still says "main camera"
    // until something is written. The status is not in the stored text at all; an entry that has
    // just been read starts as "connecting".
    const std::vector<InstanceEntry> instances = storage.loadConfig().instances();
    QCOMPARE(instances[0].label, QStringLiteral("Port: 8002"));
    QCOMPARE(instances[0].authToken, std::optional<QString>(QStringLiteral("tok")));
    QCOMPARE(statusName(instances[0].status), QStringLiteral("connecting"));
    QCOMPARE(instances[1].label, QStringLiteral("Studio A"));

    // The patch touches only the language, yet the instance label is rewritten with it. The token
    // and the unknown member "note" must come through unchanged and in their old order.
    storage.patchConfig(Json{{"language", "English"}});
    const Json stored = storedConfig(kv);
    QCOMPARE_JSON(stored["instances"][0],
                  Json::parse(R"({"id":"i1","port":8002,"label":"Port: 8002","authToken":"tok","note":1})"));
}

// Defaults fill in whole top-level members only. A stored scanConfig with two fields stays at two
// fields, both on reading and after an unrelated patch; merging it with the default record would
// add members such as "order" and "speedMode".
void DeckRecordsTest::nestedRecordsAreNotMergedFieldByField()
{
    KeyValueStore kv;
    kv.set(DeckStorage::ConfigKey, QStringLiteral(R"({"scanConfig":{"mode":"quick","holdSec":1}})"));
    DeckStorage storage(kv);
    const Json expected = Json::parse(R"({"mode":"quick","holdSec":1})");
    QCOMPARE_JSON(storage.loadConfig().scanConfig(), expected);
    storage.patchConfig(Json{{"theme", "dark"}});
    QCOMPARE_JSON(storedConfig(kv)["scanConfig"], expected);
}

void DeckRecordsTest::wrongShapesInsideConfigFallBack()
{
    KeyValueStore kv;
    // Each member is wrong in its own way: another type, null, or, for "tiles", text that is not
    // one of the known views. One bad member must not spoil the others, so each falls back by
    // itself.
    kv.set(DeckStorage::ConfigKey,
           QStringLiteral(
               R"({"theme":3,"accent":null,"showBindings":"no","hotkeyView":"tiles","scanConfig":[1],)"
               R"("modelProfiles":[],"instances":[5,{"id":"a","port":1e300,"label":""},{"port":"x","label":7}]})"));
    DeckStorage storage(kv);
    const ControllerConfig config = storage.loadConfig();
    QCOMPARE(config.theme(), QStringLiteral("light"));
    QCOMPARE(config.accent(), QStringLiteral("#c4b5ff"));
    QCOMPARE(config.showBindings(), true);
    QCOMPARE(config.hotkeyView(), QStringLiteral("grid"));
    QCOMPARE_JSON(config.scanConfig(), ControllerConfig::defaultScanConfig());
    QVERIFY(!config.modelProfile(QStringLiteral("m1")));
    const std::vector<InstanceEntry> instances = config.instances();
    // Of the three list elements, the number 5 is dropped because it is not an object, and the two
    // objects stay even though their fields are unusable.
    QCOMPARE(instances.size(), size_t(2));
    // 1e300 is a valid JSON number that does not fit an int, and converting it directly would be
    // undefined in C++. It has to read as 0, which then also shows in the label made from the
    // port.
    QCOMPARE(instances[0].port, 0);
    QCOMPARE(instances[0].label, QStringLiteral("Port: 0"));
    QCOMPARE(instances[1].label, QStringLiteral("Port: 0"));

    // A profile can still be stored; the list in place of the profiles object gives way.
    storage.storeModelProfile(QStringLiteral("m1"), ModelProfile{});
    QVERIFY(storage.readModelProfile(QStringLiteral("m1")));
    QCOMPARE(storage.loadConfig().theme(), QStringLiteral("light"));
}

// A missing list and an empty list mean different things. Without the member the single default
// entry appears; an empty list is a stored choice and must not be filled up again.
void DeckRecordsTest::missingInstancesGiveDefaultEntryButEmptyListStays()
{
    KeyValueStore kv;
    DeckStorage storage(kv);
    kv.set(DeckStorage::ConfigKey, QStringLiteral(R"({"theme":"dark"})"));
    QCOMPARE(storage.loadConfig().instances().size(), size_t(1));
    kv.set(DeckStorage::ConfigKey, QStringLiteral(R"({"instances":[]})"));
    QCOMPARE(storage.loadConfig().instances().size(), size_t(0));
}

void DeckRecordsTest::rewriteKeepsMemberOrderAndUnknownFields()
{
    KeyValueStore kv;
    kv.set(DeckStorage::ConfigKey,
           QStringLiteral(R"({"futureSetting":{"z":1,"a":2},"theme":"dark","modelProfiles":{"m1":)"
                          R"({"zeta":true,"pinned":["h1"],"combos":[{"id":"c1","extra":"x","name":"C",)"
                          R"("mode":"toggle","members":["h1"],"active":false}],)"
                          R"("hotkey_meta":{"h1":{"later":5,"enabled":true}}}}})"));
    // The profile is read, changed in one place and saved, which is the usual round trip. The
    // members "zeta", "extra" and "later" are unknown to the code and have to survive it at their
    // old places.
    DeckStorage storage(kv);
    std::optional<ModelProfile> profile = storage.readModelProfile(QStringLiteral("m1"));
    QVERIFY(profile);
    QCOMPARE(profile->pinned, QStringList{QStringLiteral("h1")});
    QCOMPARE(profile->hotkeyMeta.value(QStringLiteral("h1")).enabled, true);
    profile->combos[0].name = QStringLiteral("Renamed");
    storage.storeModelProfile(QStringLiteral("m1"), *profile);

    const QString text = kv.value(DeckStorage::ConfigKey);
    // Defaults first, then what this version does not know, in stored order.
    QVERIFY(text.startsWith(QStringLiteral(R"({"theme":"dark","accent")")));
    QVERIFY(text.contains(QStringLiteral(R"("futureSetting":{"z":1,"a":2})")));
    const Json m1 = storedConfig(kv)["modelProfiles"]["m1"];
    QCOMPARE(m1.begin().key(), std::string("zeta"));
    QCOMPARE_JSON(
        m1["combos"][0],
        Json::parse(R"({"id":"c1","extra":"x","name":"Renamed","mode":"toggle","members":["h1"],"active":false})"));
    QCOMPARE_JSON(m1["hotkey_meta"]["h1"]["later"], Json(5));
    // Unset optional fields are written in two ways: actionOrder is left out altogether, while
    // permaLoop is written as null.
    QVERIFY(!m1.contains("actionOrder"));
    QCOMPARE_JSON(m1["permaLoop"], Json(nullptr));
}

// Lists and maps of the wrong type read as empty, and the optional fields read as unset. Within a
// list of the right type only the bad elements go: the combos keep the one object, whose missing
// mode becomes "toggle", and ["a",3,"b"] gives "a" and "b".
void DeckRecordsTest::profileFieldsOfWrongShapeReadAsEmpty()
{
    const ModelProfile p = ModelProfile::fromJson(
        Json::parse(R"({"categories":"x","hotkey_meta":[1],"pinned":{"a":1},"combos":[5,"c",{"id":"c1"}],)"
                    R"("schedules":null,"permaLoop":"loop","actionOrder":7,"hotkeyOrder":["a",3,"b"]})"));
    QVERIFY(p.categories.empty());
    QVERIFY(p.hotkeyMeta.isEmpty());
    QVERIFY(p.pinned.isEmpty());
    QCOMPARE(p.combos.size(), size_t(1));
    QCOMPARE(p.combos[0].mode, QStringLiteral("toggle"));
    QVERIFY(p.schedules.empty());
    QVERIFY(!p.permaLoop);
    QVERIFY(!p.actionOrder);
    QCOMPARE(p.hotkeyOrder, std::optional<QStringList>(QStringList{"a", "b"}));
}

void DeckRecordsTest::saveAfterStoredTextChangedBuildsOnTheNewText_data()
{
    QTest::addColumn<QString>("replacement"); // a null text removes the record

    KeyValueStore scratch;
    DeckStorage scratchStorage(scratch);
    storeDarkDeck(scratchStorage);
    // Only the case of one word changes, so the text has the same length as the one the storage
    // wrote itself. Noticing a change by comparing lengths would miss this row.
    QString sameLength = scratch.value(DeckStorage::ConfigKey);
    sameLength.replace(QStringLiteral("\"dark\""), QStringLiteral("\"DARK\""));

    QTest::newRow("imported") << QStringLiteral(R"({"accent":"#123456","modelProfiles":{"m3":{"pinned":["z"]}}})");
    QTest::newRow("edited, same length") << sameLength;
    QTest::newRow("does not parse") << QStringLiteral("{\"theme\":");
    // A null QString stands for removal, and the test asks for it with isNull. An empty string
    // literal would instead be stored as text.
    QTest::newRow("removed") << QString();
}

void DeckRecordsTest::saveAfterStoredTextChangedBuildsOnTheNewText()
{
    QFETCH(QString, replacement);
    KeyValueStore kv;
    DeckStorage storage(kv);
    storeDarkDeck(storage);
    // The same change and save on storage that has never seen the old text.
    KeyValueStore freshKv;
    DeckStorage fresh(freshKv);

    for (KeyValueStore *store : {&kv, &freshKv}) {
        if (replacement.isNull())
            store->clear();
        else
            store->set(DeckStorage::ConfigKey, replacement);
    }
    // The storage with a warm cache must behave just like the one that has seen only the
    // replacement. The load comes first, and the save after it has to build on the same new text.
    QCOMPARE_JSON(storage.loadConfig().json(), fresh.loadConfig().json());
    storage.storeModelProfile(QStringLiteral("m1"), pinnedProfile(QStringLiteral("h2")));
    fresh.storeModelProfile(QStringLiteral("m1"), pinnedProfile(QStringLiteral("h2")));

    QCOMPARE(kv.value(DeckStorage::ConfigKey), freshKv.value(DeckStorage::ConfigKey));
    // Comparing the two stores shows that they agree; this line also rules out the old theme. The
    // search is case-sensitive and includes the quotes, so the row with "DARK" does not trip it.
    QVERIFY(!kv.value(DeckStorage::ConfigKey).contains(QStringLiteral("\"dark\"")));
}

// Saves of one profile in a row splice their text; each must still be byte for byte the
// compact text of the whole record with the profile laid over it.
void DeckRecordsTest::repeatedProfileSavesWriteTheWholeRecordsText()
{
    // The profile to be saved sits between two others and is followed by another member, so a
    // splice with wrong bounds would damage its neighbours. A quote inside a hotkey name, a
    // control character, non-ASCII letters and unknown members make character offsets and escaping
    // matter.
    const QString stored = QStringLiteral(
        R"({"theme":"dark","modelProfiles":{"m0":{"pinned":["a"]},"m1":{"zeta":{"q":[1,2.5]},"hotkey_meta":)"
        R"({"h1":{"later":"x","cooldown":2.5,"enabled":true},"表情\"1":{"icon":"img:data:image/png;base64,QQ==",)"
        R"("conditions":[{"state":"on","hotkeyId":"h1","note":1}]}},"pinned":["h1"],"tail":null},)"
        R"("m2":{"hotkeyOrder":["k"]}},"future":{"b":1,"a":"\u0001é"}})");
    KeyValueStore kv;
    kv.set(DeckStorage::ConfigKey, stored);
    DeckStorage storage(kv);
    // This second copy of the record never goes through the storage. It gets the same changes and
    // is dumped in full, which gives the text that each save is measured against.
    ControllerConfig expected = ControllerConfig::fromStored(*json::parse(stored));
    ModelProfile profile = *storage.readModelProfile(QStringLiteral("m1"));
    const QString hotkey1 = QStringLiteral("h1");
    const QString hotkey2 = QStringLiteral("表情\"1");

    // The steps build on each other, since they all change the same profile, so their order
    // matters. The first changes nothing, and the save after it must still give the full text. A
    // QVERIFY inside a step returns only from that lambda on failure, so the loop goes on although
    // the test is marked as failed.
    const std::vector<std::pair<const char *, std::function<void()>>> steps = {
        {"unchanged", [] {}},
        {"one hotkey switched", [&] { profile.hotkeyMeta[hotkey1].enabled = false; }},
        {"condition and icon edited",
         [&] {
             profile.hotkeyMeta[hotkey2].conditions[0].state = QStringLiteral("off");
             profile.hotkeyMeta[hotkey2].icon.reset();
             profile.hotkeyMeta[hotkey1].cooldown = 0.1;
         }},
        {"action order appears", [&] { profile.actionOrder = QStringList{QStringLiteral("c1")}; }},
        {"hotkey added, combo added",
         [&] {
             // The map of hotkeys and the list with their order are separate members, so a new
             // hotkey is entered in both.
             profile.hotkeyMetaOrder.append(QStringLiteral("h3"));
             profile.hotkeyMeta.insert(QStringLiteral("h3"), HotkeyMeta{});
             Combo combo;
             combo.id = QStringLiteral("c1");
             combo.name = QStringLiteral("Ünï \t");
             profile.combos.push_back(combo);
         }},
        {"hotkey order replaces action order",
         [&] {
             profile.actionOrder.reset();
             profile.hotkeyOrder = QStringList{hotkey2, hotkey1};
         }},
        {"read in between", [&] { QVERIFY(storage.readModelProfile(QStringLiteral("m1"))); }},
        {"another setting changed",
         [&] {
             // The patch rewrites the record between two profile saves. The next save must carry
             // the new accent, so it cannot splice into the text remembered from before the patch.
             storage.patchConfig(Json{{"accent", "#010203"}});
             expected.set(Json{{"accent", "#010203"}});
             profile.hotkeyMeta[hotkey1].locked = true;
         }},
        {"one hotkey switched back", [&] { profile.hotkeyMeta[hotkey1].enabled = true; }},
    };
    for (const auto &[name, change] : steps) {
        change();
        storage.storeModelProfile(QStringLiteral("m1"), profile);
        expected.setModelProfile(QStringLiteral("m1"), profile);
        // The step's name is the failure message, since the two long texts would say little about
        // which change went wrong.
        QVERIFY2(kv.value(DeckStorage::ConfigKey) == json::dump(expected.json()), name);
    }
    // Reads see the last save, from this storage and from a fresh one.
    QCOMPARE_JSON(storage.loadConfig().json(), expected.json());
    QCOMPARE_JSON(DeckStorage(kv).loadConfig().json(), expected.json());
    QCOMPARE(storage.readModelProfile(QStringLiteral("m1"))->hotkeyMeta.value(hotkey1).locked, true);

    // Another model's save after these starts from the record with the last one in it.
    storage.storeModelProfile(QStringLiteral("m2"), profile);
    expected.setModelProfile(QStringLiteral("m2"), profile);
    QCOMPARE(kv.value(DeckStorage::ConfigKey), json::dump(expected.json()));
}

void DeckRecordsTest::clearModelSettingsRemovesOnlyThatModel()
{
    KeyValueStore kv;
    DeckStorage storage(kv);
    storage.patchConfig(
        Json{{"theme", "dark"},
             {"instances", Json::array({Json{{"id", "i1"}, {"port", 8002}, {"label", "A"}, {"authToken", "t"}}})},
             {"scanConfig", Json{{"mode", "quick"}}},
             {"modelProfiles",
              Json{{"m1", Json{{"pinned", Json::array({"h"})}}}, {"m2", Json{{"pinned", Json::array({"k"})}}}}}});
    kv.set(QStringLiteral("vts-avatar:m1"), QStringLiteral(R"({"src":"","scale":1,"x":0,"y":0})"));
    kv.set(QStringLiteral("vts-avatar:m2"), QStringLiteral(R"({"src":"","scale":2,"x":0,"y":0})"));
    kv.set(QStringLiteral("vts-model-icon:m1"), QStringLiteral("data:image/png;base64,AAAA"));
    kv.set(DeckStorage::CustomAccentsKey, QStringLiteral(R"(["#112233"])"));

    // Clearing takes away the model's profile in the configuration and its avatar key. The cached
    // icon of the same model stays, as do the other model's data, the general settings and the
    // accents.
    storage.clearModelSettings(QStringLiteral("m1"));

    const ControllerConfig config = storage.loadConfig();
    QVERIFY(!config.modelProfile(QStringLiteral("m1")));
    QVERIFY(config.modelProfile(QStringLiteral("m2")));
    QCOMPARE(config.theme(), QStringLiteral("dark"));
    QCOMPARE(config.instances()[0].authToken, std::optional<QString>(QStringLiteral("t")));
    QCOMPARE_JSON(config.scanConfig(), (Json{{"mode", "quick"}}));
    QVERIFY(!kv.contains(QStringLiteral("vts-avatar:m1")));
    QVERIFY(kv.contains(QStringLiteral("vts-avatar:m2")));
    QCOMPARE(storage.readModelIconCache(QStringLiteral("m1")), QStringLiteral("data:image/png;base64,AAAA"));
    QCOMPARE(storage.readCustomAccents(), QStringList{QStringLiteral("#112233")});
}

void DeckRecordsTest::clearWithoutModelRemovesNothing()
{
    KeyValueStore kv;
    // This is the key that an empty model ID would lead to if it were simply added to the prefix.
    // The count of 1 at the end shows that it was not removed and that no configuration was
    // written either.
    kv.set(QStringLiteral("vts-avatar:"), QStringLiteral("{}"));
    DeckStorage storage(kv);
    storage.clearModelSettings(QString());
    QCOMPARE(kv.size(), 1);
}

// A value passes when it is a base64 data address of an image type with a non-empty subtype. Upper
// and lower case are equal in this test, and the subtype may contain signs such as "+", "." and
// "-", but no space.
void DeckRecordsTest::iconCache_data()
{
    QTest::addColumn<QString>("value");
    QTest::addColumn<bool>("passes");
    QTest::newRow("png") << "data:image/png;base64,iVBORw0KGgo=" << true;
    QTest::newRow("jpeg") << "data:image/jpeg;base64,/9j/4AAQ" << true;
    QTest::newRow("svg+xml") << "data:image/svg+xml;base64,PHN2Zz4=" << true;
    QTest::newRow("upper-case letters") << "DATA:IMAGE/PNG;BASE64,AAAA" << true;
    QTest::newRow("vnd.subtype") << "data:image/vnd.microsoft-icon;base64,AA" << true;
    QTest::newRow("plain text") << "data:text/plain;base64,aGVsbG8=" << false;
    QTest::newRow("web address") << "https://example.com/icon.png" << false;
    QTest::newRow("not base64") << "data:image/png,rawbytes" << false;
    QTest::newRow("empty subtype") << "data:image/;base64,AAAA" << false;
    QTest::newRow("subtype with space") << "data:image/p ng;base64,AAAA" << false;
    QTest::newRow("empty") << "" << false;
}

void DeckRecordsTest::iconCache()
{
    QFETCH(QString, value);
    QFETCH(bool, passes);
    KeyValueStore kv;
    DeckStorage storage(kv);
    storage.writeModelIconCache(QStringLiteral("m1"), value);
    // Writing a value that does not pass leaves no key behind, not even one with empty text.
    QCOMPARE(kv.contains(QStringLiteral("vts-model-icon:m1")), passes);
    // A value that got in some other way (an import) is read through the same test.
    kv.set(QStringLiteral("vts-model-icon:m2"), value);
    QCOMPARE(storage.readModelIconCache(QStringLiteral("m2")), passes ? value : QString());
    // Without a model ID nothing is written or read.
    storage.writeModelIconCache(QString(), value);
    QVERIFY(!kv.contains(QStringLiteral("vts-model-icon:")));
}

void DeckRecordsTest::avatar_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("src");
    QTest::addColumn<double>("scale");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("missing") << QString() << QString() << 1.0 << 0.0 << 0.0;
    QTest::newRow("unparsable") << "{src:" << QString() << 1.0 << 0.0 << 0.0;
    QTest::newRow("valid") << R"({"src":"data:image/png;base64,AA","scale":2,"x":-50,"y":100})"
                           << "data:image/png;base64,AA" << 2.0 << -50.0 << 100.0;
    // The allowed offset grows with the scale. At scale 1 it ends at 26, so 40 becomes 26 and -99
    // becomes -26, while at scale 2 in the row above, -50 and 100 are both within range.
    QTest::newRow("offsets clamped to the zoom") << R"({"src":"data:image/png;base64,AA","scale":1,"x":40,"y":-99})"
                                                 << "data:image/png;base64,AA" << 1.0 << 26.0 << -26.0;
    // Scale 9 is cut to 3, and the offset 500 to 200. The missing src and y take their defaults,
    // so a partly filled record is still used.
    QTest::newRow("scale clamped") << R"({"scale":9,"x":500})" << QString() << 3.0 << 200.0 << 0.0;
    QTest::newRow("wrong types") << R"({"src":5,"scale":"big","x":null})" << QString() << 1.0 << 0.0 << 0.0;
    QTest::newRow("web address is not a picture")
        << R"({"src":"http://example.com/a.png"})" << QString() << 1.0 << 0.0 << 0.0;
}

void DeckRecordsTest::avatar()
{
    QFETCH(QString, text);
    QFETCH(QString, src);
    QFETCH(double, scale);
    QFETCH(double, x);
    QFETCH(double, y);
    KeyValueStore kv;
    // The row with a null text leaves the key out, which is a different case from a key holding
    // text that does not parse.
    if (!text.isNull())
        kv.set(QStringLiteral("vts-avatar:m1"), text);
    DeckStorage storage(kv);
    const ModelAvatar avatar = storage.readModelAvatar(QStringLiteral("m1"));
    QCOMPARE(avatar.src, src);
    QCOMPARE(avatar.scale, scale);
    QCOMPARE(avatar.x, x);
    QCOMPARE(avatar.y, y);
    // The avatar is stored after its values were already limited on reading. Reading it again must
    // give the same picture and offset, so limiting twice changes nothing.
    storage.storeModelAvatar(QStringLiteral("m1"), avatar);
    const ModelAvatar again = storage.readModelAvatar(QStringLiteral("m1"));
    QCOMPARE(again.src, src);
    QCOMPARE(again.x, x);
}

void DeckRecordsTest::customAccentsKeepTenNewestWithoutDuplicates()
{
    KeyValueStore kv;
    DeckStorage storage(kv);
    for (int i = 0; i < 12; ++i)
        storage.rememberCustomAccent(QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0')));
    // #000005 is still in the list, so it moves to the front and is not added a second time. The
    // former newest, #000011, becomes second and the size stays at ten.
    storage.rememberCustomAccent(QStringLiteral("#000005"));
    const QStringList accents = storage.readCustomAccents();
    QCOMPARE(accents.size(), 10);
    QCOMPARE(accents.first(), QStringLiteral("#000005"));
    QCOMPARE(accents.count(QStringLiteral("#000005")), 1);
    QCOMPARE(accents.at(1), QStringLiteral("#000011"));
}

// These tests need no window system, so the main function creates a core application only. The
// class with Q_OBJECT is declared in a .cpp file, so its generated meta-object code has to be
// included below, after the class.
QTEST_GUILESS_MAIN(DeckRecordsTest)
#include "DeckRecordsTest.moc"
