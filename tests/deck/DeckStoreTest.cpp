#include "JsonTestPrinter.h"
#include "FakeModelLookupHost.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"

#include <QSignalSpy>
#include <QTest>

using namespace quenza;
using quenza::testing::FakeModelLookupHost;
using quenza::testing::ManualScheduler;
using quenza::testing::SeededRandom;

namespace {

const QString Model = QStringLiteral("m1");

Json vtsHotkey(const char *id, const char *name, const char *type = "ToggleExpression")
{
    return Json{{"name", name}, {"type", type}, {"file", ""}, {"hotkeyID", id}, {"keyCombination", Json::array()}};
}

// Three hotkeys, two with a name prefix; the third matches no icon keyword.
Json sampleList()
{
    return Json::array({vtsHotkey("h1", "[Face]Smile"), vtsHotkey("h2", "[Hair]Blonde", "ArtMeshColorPreset"),
                        vtsHotkey("h3", "Qzxv", "TriggerAnimation")});
}

QStringList ids(const std::vector<DeckHotkey> &hotkeys)
{
    QStringList out;
    for (const DeckHotkey &h : hotkeys)
        out.append(h.id);
    return out;
}

QStringList categoryIds(const std::vector<HotkeyCategory> &categories)
{
    QStringList out;
    for (const HotkeyCategory &c : categories)
        out.append(c.id);
    return out;
}

struct Fixture {
    KeyValueStore kv;
    FakeModelLookupHost host;
    ManualScheduler scheduler;
    SeededRandom random;
    std::unique_ptr<DeckStore> deck;

    Fixture() { restart(); }
    void restart() { deck = std::make_unique<DeckStore>(kv, host, scheduler, random); }
    void storeProfile(const char *profileJson)
    {
        DeckStorage(kv).patchConfig(Json{{"modelProfiles", Json{{"m1", Json::parse(profileJson)}}}});
    }
    // The model arrives, then its hotkey list, with no model file name.
    void loadModel(const Json &list = sampleList())
    {
        deck->followModel(Model);
        QCoro::waitFor(deck->applyHotkeyList(list, QString(), QString()));
    }
    Json storedProfile() const
    {
        const std::optional<Json> config = json::parse(kv.value(DeckStorage::ConfigKey));
        if (!config || !config->contains("modelProfiles") || !(*config)["modelProfiles"].contains("m1"))
            return Json();
        return (*config)["modelProfiles"]["m1"];
    }
};

} // namespace

class DeckStoreTest : public QObject {
    Q_OBJECT
private slots:
    void initialStateFromConfig();
    void preferenceSettersStoreTheirField();
    void transientFieldsAreNotStored();
    void modelChangeLoadsProfile();
    void modelChangeDerivesActionOrderAndUsesEntryList();
    void modelChangeStopsOnlyTheLoop();
    void hotkeyArrivalRebuildsDeck();
    void hotkeyArrivalKeepsCategoriesWithoutPrefixes();
    void hotkeyArrivalWithoutModelDoesNothing();
    void summaryMerge_data();
    void summaryMerge();
    void summaryIconIsCachedAndShown();
    void failedSummaryKeepsDeckAndCachedIcon();
    void staleSummaryIsIgnored();
    void summaryAfterStoreIsGoneIsIgnored();
    void newHotkeysGetAutomaticIconsOnce();
    void draggedCategorySurvivesRestart();
    void saveProfileWritesLiveState();
    void saveKeepsSettingsOfUnlistedHotkeys_data();
    void saveKeepsSettingsOfUnlistedHotkeys();
    void noSavesWithoutModel();
    void togglePinAndReorders();
    void reorderWithUnknownIdChangesNothing();
    void setCategoriesSaves();
    void tabMissingFromNewModelFallsBackToAll_data();
    void tabMissingFromNewModelFallsBackToAll();
    void tabEmptiedOfHotkeysFallsBackToAll();
};

void DeckStoreTest::initialStateFromConfig()
{
    Fixture f;
    const DeckStore &d = *f.deck;
    QCOMPARE(d.language(), QStringLiteral("中文"));
    QCOMPARE(d.theme(), QStringLiteral("light"));
    QCOMPARE(d.accent(), QStringLiteral("#c4b5ff"));
    QCOMPARE(d.showBindings(), true);
    QCOMPARE(d.pinnedTop(), false);
    QCOMPARE(d.hotkeyView(), QStringLiteral("grid"));
    QCOMPARE(d.comboView(), QStringLiteral("list"));
    QCOMPARE(d.instances().size(), size_t(1));
    QCOMPARE(d.instances()[0].label, QStringLiteral("Port: 8001"));
    QCOMPARE(statusName(d.instances()[0].status), QStringLiteral("connecting"));
    QVERIFY(!d.instances()[0].modelId && !d.instances()[0].modelName);
    QVERIFY(d.instances()[0].hotkeys.empty());
    QVERIFY(!d.currentModelId());
    QVERIFY(d.currentModelIcon().isEmpty());
    QVERIFY(d.categories().empty() && d.hotkeys().empty() && d.combos().empty());
    QVERIFY(d.exclusiveGroups().empty() && d.schedules().empty() && !d.permaLoop());
    QVERIFY(d.resetColorIds().isEmpty() && d.runningSchedules().isEmpty());
    QVERIFY(d.pinnedIds().isEmpty() && d.actionOrder().isEmpty() && d.hotkeyOrder().isEmpty());
    QCOMPARE(d.activeTab(), QStringLiteral("all"));
    QVERIFY(d.searchQuery().isEmpty());
    QVERIFY(!d.scanning());
    QCOMPARE_JSON(d.scanConfig(), ControllerConfig::defaultScanConfig());
    QVERIFY(!d.dialog() && !d.ctxMenu() && d.gearMenu().is_null());
    QVERIFY(!d.compactOpen());
    QVERIFY(!f.kv.contains(DeckStorage::ConfigKey));

    f.kv.set(DeckStorage::ConfigKey,
             QStringLiteral(R"({"theme":"dark","pinnedTop":true,"hotkeyView":"tiles",)"
                            R"("comboView":"grid","language":"English"})"));
    f.restart();
    QCOMPARE(f.deck->theme(), QStringLiteral("dark"));
    QCOMPARE(f.deck->pinnedTop(), false); // never configured by the user
    QCOMPARE(f.deck->hotkeyView(), QStringLiteral("grid"));
    QCOMPARE(f.deck->comboView(), QStringLiteral("grid"));
    QCOMPARE(f.deck->language(), QStringLiteral("English"));
}

void DeckStoreTest::preferenceSettersStoreTheirField()
{
    Fixture f;
    QSignalSpy spy(f.deck.get(), &DeckStore::changed);
    f.deck->setTheme(QStringLiteral("dark"));
    f.deck->setAccent(QStringLiteral("#112233"));
    f.deck->setLanguage(QStringLiteral("日本語"));
    f.deck->setShowBindings(false);
    f.deck->setHotkeyView(QStringLiteral("list"));
    f.deck->setComboView(QStringLiteral("grid"));
    f.deck->setPinnedTop(true);
    f.deck->setScanConfig(Json{{"mode", "quick"}});
    QCOMPARE(spy.count(), 8);
    QCOMPARE(spy.at(0).at(0).value<DeckStore::Fields>(), DeckStore::Fields(DeckStore::Field::Theme));

    const ControllerConfig stored = DeckStorage(f.kv).loadConfig();
    QCOMPARE(stored.theme(), QStringLiteral("dark"));
    QCOMPARE(stored.accent(), QStringLiteral("#112233"));
    QCOMPARE(stored.language(), QStringLiteral("日本語"));
    QCOMPARE(stored.showBindings(), false);
    QCOMPARE(stored.hotkeyView(), QStringLiteral("list"));
    QCOMPARE(stored.comboView(), QStringLiteral("grid"));
    QCOMPARE(stored.pinnedTop(), true);
    QCOMPARE_JSON(stored.json()["pinnedTopConfigured"], Json(true));
    QCOMPARE_JSON(stored.scanConfig(), (Json{{"mode", "quick"}}));

    f.restart();
    QCOMPARE(f.deck->pinnedTop(), true);
    QCOMPARE(f.deck->accent(), QStringLiteral("#112233"));
}

void DeckStoreTest::transientFieldsAreNotStored()
{
    Fixture f;
    f.loadModel();
    const QString before = f.kv.value(DeckStorage::ConfigKey);
    f.deck->setActiveTab(QStringLiteral("Face"));
    f.deck->setSearchQuery(QStringLiteral("smi"));
    f.deck->setDialog(DialogRequest::of(DialogKind::Conditions, QStringLiteral("h1")));
    f.deck->setCtxMenu(ContextMenuRequest{MenuKind::Hotkey, QStringLiteral("h1"), QPointF(1, 0)});
    f.deck->setGearMenu(Json{{"x", 2}, {"y", 3}});
    f.deck->setCompactOpen(true);
    QCOMPARE(f.deck->activeTab(), QStringLiteral("Face"));
    QCOMPARE(f.deck->searchQuery(), QStringLiteral("smi"));
    QCOMPARE(f.deck->dialog()->target, QStringLiteral("h1"));
    QCOMPARE_JSON(f.deck->gearMenu()["y"], Json(3));
    QVERIFY(f.deck->compactOpen());
    f.deck->setDialog(std::nullopt);
    QVERIFY(!f.deck->dialog());
    QCOMPARE(f.kv.value(DeckStorage::ConfigKey), before);
}

void DeckStoreTest::modelChangeLoadsProfile()
{
    Fixture f;
    f.storeProfile(R"({"categories":[{"id":"Mine","name":"Mine"}],
        "hotkey_meta":{"h1":{"enabled":true,"cat":"Mine","categoryOverride":true},"h9":{"enabled":true}},
        "pinned":["h3","h9"],
        "combos":[{"id":"c1","name":"C","mode":"toggle","members":["h1"],"active":true}],
        "exclusive_groups":[{"id":"g1","name":"G","members":["h1","h2"]}],
        "schedules":[{"id":"s1","name":"S","enabled":false,"playMode":"times","times":2,"steps":[]}],
        "permaLoop":{"id":"__perma","name":"L","playMode":"loop","times":1,"steps":[{"action":"gap","target":"","delay":1}]},
        "actionOrder":["s1","c1"],
        "hotkeyOrder":["h3","x","h1"]})");
    f.kv.set(QStringLiteral("vts-model-icon:m1"), QStringLiteral("data:image/png;base64,AA"));
    QSignalSpy spy(f.deck.get(), &DeckStore::changed);
    f.deck->followModel(Model);
    QCOMPARE(spy.count(), 1); // views see the model and its deck in one update
    const auto fields = spy.at(0).at(0).value<DeckStore::Fields>();
    QVERIFY(fields.testFlags(DeckStore::Field::CurrentModelId | DeckStore::Field::CurrentModelIcon
                             | DeckStore::Field::Hotkeys | DeckStore::Field::Combos | DeckStore::Field::HotkeyOrder));

    const DeckStore &d = *f.deck;
    QCOMPARE(d.currentModelId(), std::optional<QString>(Model));
    QCOMPARE(d.currentModelIcon(), QStringLiteral("data:image/png;base64,AA"));
    QCOMPARE(categoryIds(d.categories()), QStringList{"Mine"});
    QCOMPARE(d.combos().size(), size_t(1));
    QCOMPARE(d.combos()[0].active, true);
    QCOMPARE(d.exclusiveGroups()[0].members, (QStringList{"h1", "h2"}));
    QCOMPARE(d.schedules()[0].times, 2);
    QVERIFY(d.permaLoop());
    QCOMPARE(d.permaLoop()->steps.size(), size_t(1));
    QCOMPARE(d.actionOrder(), (QStringList{"s1", "c1"}));
}

void DeckStoreTest::modelChangeDerivesActionOrderAndUsesEntryList()
{
    Fixture f;
    f.storeProfile(R"({"combos":[{"id":"c1"},{"id":"c2"}],
        "schedules":[{"id":"s1","playMode":"loop"},{"id":"s2","playMode":"times"}]})");
    f.deck->followModel(Model);
    QCOMPARE(f.deck->actionOrder(), (QStringList{"c1", "c2", "s2"}));
    QVERIFY(f.deck->hotkeys().empty()); // no connection holds this model's list yet
    QVERIFY(f.deck->currentModelIcon().isEmpty());
}

void DeckStoreTest::modelChangeStopsOnlyTheLoop()
{
    Fixture f;
    int loopFired = 0;
    int cycleFired = 0;
    ScheduleRuns &runs = f.deck->scheduleRuns();
    runs.addTimer(DeckStore::PermaLoopId, f.scheduler.startOneShot(1000, [&] { ++loopFired; }));
    runs.addTimer(QStringLiteral("s1"), f.scheduler.startOneShot(1000, [&] { ++cycleFired; }));
    const quint64 loopToken = runs.token(DeckStore::PermaLoopId);

    f.deck->followModel(Model);
    f.scheduler.advance(2000);
    QCOMPARE(loopFired, 0);
    QCOMPARE(cycleFired, 1);
    QVERIFY(runs.token(DeckStore::PermaLoopId) > loopToken);
    QVERIFY(!runs.hasTimers(DeckStore::PermaLoopId));
}

void DeckStoreTest::hotkeyArrivalRebuildsDeck()
{
    Fixture f;
    f.storeProfile(R"({"categories":[{"id":"Old","name":"Old"}],
        "hotkey_meta":{"h1":{"enabled":true,"icon":"star"}},
        "pinned":["gone","h2","h1"],"hotkeyOrder":["h3","gone","h1"]})");
    f.deck->followModel(Model);
    QSignalSpy spy(f.deck.get(), &DeckStore::changed);
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QString(), QString()));

    const DeckStore &d = *f.deck;
    QCOMPARE(ids(d.hotkeys()), (QStringList{"h1", "h2", "h3"}));
    QVERIFY(d.hotkeys()[0].enabled);
    QCOMPARE(d.hotkeys()[0].icon, std::optional<QString>(QStringLiteral("star")));
    QCOMPARE(d.hotkeys()[0].cat, std::optional<QString>(QStringLiteral("Face")));
    QCOMPARE(categoryIds(d.categories()), (QStringList{"Face", "Hair"}));
    QCOMPARE(d.pinnedIds(), (QStringList{"h2", "h1"}));
    QCOMPARE(d.hotkeyOrder(), (QStringList{"h3", "h1", "h2"}));
    QVERIFY(spy.count() >= 1);
    const auto fields = spy.at(0).at(0).value<DeckStore::Fields>();
    QVERIFY(fields.testFlag(DeckStore::Field::Hotkeys) && fields.testFlag(DeckStore::Field::Categories));
    QVERIFY(f.host.calls.empty()); // no model file name: no summary
}

void DeckStoreTest::hotkeyArrivalKeepsCategoriesWithoutPrefixes()
{
    Fixture f;
    f.storeProfile(R"({"categories":[{"id":"Mine","name":"Mine"}]})");
    f.deck->followModel(Model);
    QCoro::waitFor(f.deck->applyHotkeyList(Json::array({vtsHotkey("a", "Plain")}), QString(), QString()));
    QCOMPARE(categoryIds(f.deck->categories()), QStringList{"Mine"});
}

void DeckStoreTest::hotkeyArrivalWithoutModelDoesNothing()
{
    Fixture f;
    f.host.lookup = FakeModelLookupHost::foundFile(QStringLiteral("{}"));
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString()));
    QVERIFY(f.deck->hotkeys().empty());
    QVERIFY(f.host.calls.empty());
    QVERIFY(!f.kv.contains(DeckStorage::ConfigKey));
}

void DeckStoreTest::summaryMerge_data()
{
    QTest::addColumn<QString>("settings"); // the model settings file
    QTest::addColumn<QStringList>("categories");
    QTest::addColumn<QStringList>("cats"); // per hotkey h1, h2, h3; "-" = none
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("resetIds");

    QTest::newRow("folders replace prefixes; a hotkey in no folder is uncategorised")
        << R"({"FolderInfo":{"HotkeyFolders":[{"Name":"Eyes","Color":{"r":1,"g":0.5,"b":0}},{"Name":"Mouth"}]},
              "Hotkeys":[{"HotkeyID":"h2","Folder":"Eyes","Triggers":{"Trigger1":"LeftControl","Trigger2":"N"}},
                         {"HotkeyID":"h3","Folder":"Mouth","Action":"ArtMeshColorPreset"}]})"
        << QStringList{"Eyes", "Mouth"} << QStringList{"-", "Eyes", "Mouth"} << QStringList{"—", "Ctrl + N", "—"}
        << QStringList{"h3"};
    QTest::newRow("without folders a hotkey's folder still applies, others keep their prefix")
        << R"({"Hotkeys":[{"HotkeyID":"h3","Folder":"Loose"}]})" << QStringList{"Face", "Hair"}
        << QStringList{"Face", "Hair", "Loose"} << QStringList{"—", "—", "—"} << QStringList{};
    QTest::newRow("empty file leaves the deck")
        << R"({})" << QStringList{"Face", "Hair"} << QStringList{"Face", "Hair", "-"} << QStringList{"—", "—", "—"}
        << QStringList{};
}

void DeckStoreTest::summaryMerge()
{
    QFETCH(QString, settings);
    QFETCH(QStringList, categories);
    QFETCH(QStringList, cats);
    QFETCH(QStringList, keys);
    QFETCH(QStringList, resetIds);
    Fixture f;
    f.host.lookup = FakeModelLookupHost::foundFile(settings);
    f.deck->followModel(Model);
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QStringLiteral("icon.png")));

    QCOMPARE(f.host.calls.size(), size_t(1));
    QCOMPARE(f.host.calls[0].modelName, QStringLiteral("m.vtube.json"));
    QCOMPARE(f.host.calls[0].iconName, QStringLiteral("icon.png"));
    QCOMPARE(categoryIds(f.deck->categories()), categories);
    QStringList gotCats, gotKeys;
    for (const DeckHotkey &h : f.deck->hotkeys()) {
        gotCats.append(h.cat.value_or(QStringLiteral("-")));
        gotKeys.append(h.key);
        QVERIFY(!h.categoryOverride);
    }
    QCOMPARE(gotCats, cats);
    QCOMPARE(gotKeys, keys);
    QCOMPARE(f.deck->resetColorIds(), resetIds);
}

void DeckStoreTest::summaryIconIsCachedAndShown()
{
    Fixture f;
    const QString icon = QStringLiteral("data:image/png;base64,iVBO");
    f.host.lookup = FakeModelLookupHost::foundFile(
        QStringLiteral(R"({"FolderInfo":{"HotkeyFolders":[{"Name":"Eyes"}]}})"), icon);
    f.host.scheduler = &f.scheduler;
    f.host.delayMs = 10;
    f.deck->followModel(Model);
    auto pending = f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QStringLiteral("i.png"));
    const QString configBefore = f.kv.value(DeckStorage::ConfigKey);
    f.scheduler.advance(10);
    QCOMPARE(f.deck->currentModelIcon(), icon);
    QCOMPARE(f.kv.value(QStringLiteral("vts-model-icon:m1")), icon);
    QCOMPARE(categoryIds(f.deck->categories()), QStringList{"Eyes"});
    // The summary step stores no profile of its own; the next save carries its categories.
    QCOMPARE(f.kv.value(DeckStorage::ConfigKey), configBefore);
    f.deck->togglePin(QStringLiteral("h1"));
    QCOMPARE_JSON(f.storedProfile()["categories"], Json::parse(R"([{"id":"Eyes","name":"Eyes"}])"));
}

void DeckStoreTest::failedSummaryKeepsDeckAndCachedIcon()
{
    Fixture f;
    const QString cached = QStringLiteral("data:image/png;base64,CACHED");
    f.kv.set(QStringLiteral("vts-model-icon:m1"), cached);
    f.host.lookup = FakeModelLookupHost::foundFile(
        QStringLiteral(R"({"Hotkeys":[{"HotkeyID":"h2","Action":"ArtMeshColorPreset"}]})"));
    f.deck->followModel(Model);
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString()));
    QCOMPARE(f.deck->resetColorIds(), QStringList{"h2"});

    f.host.lookup = Result<ModelLookupResult>::failure(QStringLiteral("search failed"));
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString()));
    QVERIFY(f.deck->resetColorIds().isEmpty());
    QCOMPARE(f.deck->currentModelIcon(), cached);
    QCOMPARE(categoryIds(f.deck->categories()), (QStringList{"Face", "Hair"}));
    QCOMPARE(f.deck->hotkeys()[0].cat, std::optional<QString>(QStringLiteral("Face")));
}

void DeckStoreTest::staleSummaryIsIgnored()
{
    Fixture f;
    f.host.scheduler = &f.scheduler;
    f.host.delayMs = 100;
    f.deck->followModel(Model);
    f.host.lookup = FakeModelLookupHost::foundFile(
        QStringLiteral(R"({"FolderInfo":{"HotkeyFolders":[{"Name":"Old"}]}})"));
    auto first = f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString());
    f.scheduler.advance(50);
    f.host.lookup = FakeModelLookupHost::foundFile(
        QStringLiteral(R"({"FolderInfo":{"HotkeyFolders":[{"Name":"New"}]}})"));
    auto second = f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString());
    f.scheduler.advance(60); // the first answer arrives: a newer request is pending
    QCOMPARE(categoryIds(f.deck->categories()), (QStringList{"Face", "Hair"}));
    f.scheduler.advance(100);
    QCOMPARE(categoryIds(f.deck->categories()), QStringList{"New"});

    // An answer for a model that is no longer current changes nothing.
    f.host.lookup = FakeModelLookupHost::foundFile(
        QStringLiteral(R"({"FolderInfo":{"HotkeyFolders":[{"Name":"Other"}]}})"));
    auto third = f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString());
    f.deck->followModel(QStringLiteral("m2"));
    f.scheduler.advance(200);
    QVERIFY(categoryIds(f.deck->categories()) != QStringList{"Other"});
}

void DeckStoreTest::summaryAfterStoreIsGoneIsIgnored()
{
    Fixture f;
    f.host.scheduler = &f.scheduler;
    f.host.delayMs = 100;
    f.host.lookup = FakeModelLookupHost::foundFile(QStringLiteral("{}"), QStringLiteral("data:image/png;base64,AA"));
    f.deck->followModel(Model);
    auto pending = f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString());
    f.deck.reset(); // the UI is rebuilt while the search runs
    f.scheduler.advance(200);
    QVERIFY(!f.kv.contains(QStringLiteral("vts-model-icon:m1")));
}

void DeckStoreTest::newHotkeysGetAutomaticIconsOnce()
{
    Fixture f;
    f.storeProfile(R"({"hotkey_meta":{"k3":{"icon":"img:data:image/png;base64,AA"}}})");
    const Json list = Json::array({vtsHotkey("k1", "Cat Ears"), vtsHotkey("k2", "【Face】Smile"),
                                   vtsHotkey("k3", "Cat"), vtsHotkey("k4", "Qzxv")});
    f.loadModel(list);
    const auto icon = [&](const char *id) {
        return f.deck->hotkey(QLatin1String(id))->icon.value_or(QStringLiteral("-"));
    };
    QCOMPARE(icon("k1"), QStringLiteral("a-catears"));
    QCOMPARE(icon("k2"), QStringLiteral("f-smile"));
    QCOMPARE(icon("k3"), QStringLiteral("img:data:image/png;base64,AA")); // a chosen picture is never replaced
    QCOMPARE(icon("k4"), QStringLiteral("-"));
    const Json meta = f.storedProfile()["hotkey_meta"];
    QCOMPARE_JSON(meta["k1"]["icon"], Json("a-catears"));
    QVERIFY(!meta["k4"].contains("icon"));

    // Chosen once: a rename in VTube Studio keeps the stored icon.
    Json renamed = list;
    renamed[0]["name"] = "Dog";
    QCoro::waitFor(f.deck->applyHotkeyList(renamed, QString(), QString()));
    QCOMPARE(icon("k1"), QStringLiteral("a-catears"));

    // Nothing new to choose: the list arrival stores nothing.
    const QString stored = f.kv.value(DeckStorage::ConfigKey);
    QCoro::waitFor(f.deck->applyHotkeyList(renamed, QString(), QString()));
    QCOMPARE(f.kv.value(DeckStorage::ConfigKey), stored);

    // Clearing the model's settings lets the next arrival choose again, from the new name.
    DeckStorage(f.kv).clearModelSettings(Model);
    f.restart();
    f.loadModel(renamed);
    QCOMPARE(icon("k1"), QStringLiteral("a-dog"));
    QCOMPARE(icon("k3"), QStringLiteral("p-cat"));
}

void DeckStoreTest::draggedCategorySurvivesRestart()
{
    Fixture f;
    // h1 was dragged to "Mine" earlier; its prefix says Face and the model file puts it in Eyes.
    f.storeProfile(R"({"hotkey_meta":{"h1":{"cat":"Mine","categoryOverride":true}}})");
    f.host.lookup = FakeModelLookupHost::foundFile(QStringLiteral(
        R"({"FolderInfo":{"HotkeyFolders":[{"Name":"Eyes"}]},"Hotkeys":[{"HotkeyID":"h1","Folder":"Eyes"}]})"));
    f.deck->followModel(Model);
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString()));
    QCOMPARE(f.deck->hotkeys()[0].cat, std::optional<QString>(QStringLiteral("Mine")));
    QVERIFY(f.deck->hotkeys()[0].categoryOverride);

    f.deck->togglePin(QStringLiteral("h3")); // any save
    f.restart();
    f.deck->followModel(Model);
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString()));
    QCOMPARE(f.deck->hotkeys()[0].cat, std::optional<QString>(QStringLiteral("Mine")));
    QCOMPARE_JSON(f.storedProfile()["hotkey_meta"]["h1"]["categoryOverride"], Json(true));
}

void DeckStoreTest::saveProfileWritesLiveState()
{
    Fixture f;
    f.storeProfile(R"({"hotkey_meta":{"h1":{"enabled":true,"cooldown":2.5,"icon":"star","futureFlag":1},
                                      "gone":{"enabled":true}},
                       "combos":[{"id":"c1","name":"C","mode":"toggle","members":[],"active":false}],
                       "unknownProfileField":[1,2]})");
    f.loadModel();
    f.deck->togglePin(QStringLiteral("h2"));

    const Json profile = f.storedProfile();
    QCOMPARE_JSON(profile["unknownProfileField"], Json::parse("[1,2]"));
    // A hotkey VTube Studio no longer lists keeps its settings (it may come back).
    QVERIFY(profile["hotkey_meta"].contains("gone"));
    QCOMPARE_JSON(profile["hotkey_meta"]["gone"]["enabled"], Json(true));
    QCOMPARE_JSON(
        profile["hotkey_meta"]["h1"],
        Json::parse(R"({"enabled":true,"cooldown":2.5,"icon":"star","futureFlag":1,"locked":false,"pinned":false,)"
                    R"("autorevert":0,"conditions":[],"cat":"Face","categoryOverride":false})"));
    QCOMPARE_JSON(profile["hotkey_meta"]["h3"],
                  Json::parse(R"({"enabled":false,"locked":false,"pinned":false,"cooldown":0,"autorevert":0,)"
                              R"("conditions":[],"categoryOverride":false})"));
    QCOMPARE_JSON(profile["pinned"], Json::parse(R"(["h2"])"));
    QCOMPARE_JSON(profile["categories"], Json::parse(R"([{"id":"Face","name":"Face"},{"id":"Hair","name":"Hair"}])"));
    QCOMPARE_JSON(profile["actionOrder"], Json::parse(R"(["c1"])"));
    QCOMPARE_JSON(profile["hotkeyOrder"], Json::parse(R"(["h1","h2","h3"])"));
    QCOMPARE_JSON(profile["permaLoop"], Json(nullptr));
    QCOMPARE_JSON(profile["exclusive_groups"], Json::array());
}

void DeckStoreTest::saveKeepsSettingsOfUnlistedHotkeys_data()
{
    QTest::addColumn<bool>("listArrived");
    QTest::newRow("the list lacks them") << true;
    QTest::newRow("no list read yet") << false;
}

// Thousands of stored hotkeys the deck does not list: a save (here a combo's lock)
// writes the listed ones' settings and keeps every other as stored, in stored order,
// with its pin in its place.
void DeckStoreTest::saveKeepsSettingsOfUnlistedHotkeys()
{
    QFETCH(bool, listArrived);
    constexpr int Unlisted = 5000;
    Fixture f;
    Json meta = Json::object();
    QStringList expectedOrder;
    for (int i = 0; i < Unlisted; ++i) {
        const std::string id = "g" + std::to_string(i);
        meta[id] = Json{{"locked", true}, {"cooldown", i}, {"icon", "img:data:image/png;base64,AAAA"}};
        expectedOrder.append(QString::fromStdString(id));
        if (i == 2)
            meta["h1"] = Json{{"enabled", true}, {"icon", "star"}};
    }
    expectedOrder.insert(3, QStringLiteral("h1"));
    Json stored = Json{{"hotkey_meta", meta},
                       {"pinned", Json::array({"g1", "h1", "g4999"})},
                       {"combos", Json::array({Json{{"id", "c1"}, {"name", "C"}, {"members", Json::array()}}})}};
    f.storeProfile(json::dump(stored).toUtf8().constData());
    if (listArrived) {
        f.loadModel();
        expectedOrder << QStringLiteral("h2") << QStringLiteral("h3");
    } else {
        f.deck->followModel(Model);
    }
    f.deck->toggleComboLock(QStringLiteral("c1"));

    const Json profile = f.storedProfile();
    QVERIFY(profile["combos"][0]["locked"] == Json(true));
    QStringList order;
    for (const auto &[id, value] : profile["hotkey_meta"].items())
        order.append(QString::fromStdString(id));
    QCOMPARE(order, expectedOrder);
    QCOMPARE_JSON(profile["hotkey_meta"]["g4999"]["cooldown"], Json(4999));
    QCOMPARE_JSON(profile["hotkey_meta"]["g7"]["icon"], Json("img:data:image/png;base64,AAAA"));
    QCOMPARE_JSON(profile["hotkey_meta"]["h1"]["icon"], Json("star"));
    QCOMPARE_JSON(profile["pinned"], Json::parse(R"(["g1","h1","g4999"])"));
}

void DeckStoreTest::noSavesWithoutModel()
{
    Fixture f;
    f.deck->instances(); // an entry holds a list but no model is current
    f.deck->togglePin(QStringLiteral("h1"));
    f.deck->setCategories({HotkeyCategory{QStringLiteral("A"), QStringLiteral("A"), std::nullopt}});
    f.deck->reorderHotkeys(QStringLiteral("a"), QStringLiteral("b"));
    f.deck->saveProfile();
    QVERIFY(!f.kv.contains(DeckStorage::ConfigKey));
    QCOMPARE(categoryIds(f.deck->categories()), QStringList{"A"});
}

void DeckStoreTest::togglePinAndReorders()
{
    Fixture f;
    f.storeProfile(R"({"combos":[{"id":"c1"},{"id":"c2"}],"schedules":[{"id":"s1","playMode":"times"}]})");
    f.loadModel(Json::array({vtsHotkey("A", "a"), vtsHotkey("B", "b"), vtsHotkey("C", "c"), vtsHotkey("D", "d")}));

    f.deck->togglePin(QStringLiteral("C"));
    f.deck->togglePin(QStringLiteral("A"));
    f.deck->togglePin(QStringLiteral("D"));
    QCOMPARE(f.deck->pinnedIds(), (QStringList{"C", "A", "D"}));
    QVERIFY(f.deck->hotkey(QStringLiteral("A"))->pinned);
    f.deck->togglePin(QStringLiteral("A"));
    QCOMPARE(f.deck->pinnedIds(), (QStringList{"C", "D"}));
    QVERIFY(!f.deck->hotkey(QStringLiteral("A"))->pinned);
    f.deck->reorderPinned(QStringLiteral("D"), QStringLiteral("C"));
    QCOMPARE(f.deck->pinnedIds(), (QStringList{"D", "C"}));

    f.deck->reorderHotkeys(QStringLiteral("A"), QStringLiteral("C"));
    QCOMPARE(f.deck->hotkeyOrder(), (QStringList{"B", "C", "A", "D"}));
    f.deck->reorderActions(QStringLiteral("s1"), QStringLiteral("c1"));
    QCOMPARE(f.deck->actionOrder(), (QStringList{"s1", "c1", "c2"}));

    const Json profile = f.storedProfile();
    QCOMPARE_JSON(profile["pinned"], Json::parse(R"(["D","C"])"));
    QCOMPARE_JSON(profile["hotkeyOrder"], Json::parse(R"(["B","C","A","D"])"));
    QCOMPARE_JSON(profile["actionOrder"], Json::parse(R"(["s1","c1","c2"])"));
    QCOMPARE_JSON(profile["hotkey_meta"]["D"]["pinned"], Json(true));

    // A restart brings back the same orders.
    f.restart();
    f.loadModel(Json::array({vtsHotkey("A", "a"), vtsHotkey("B", "b"), vtsHotkey("C", "c"), vtsHotkey("D", "d")}));
    QCOMPARE(f.deck->pinnedIds(), (QStringList{"D", "C"}));
    QCOMPARE(f.deck->hotkeyOrder(), (QStringList{"B", "C", "A", "D"}));
}

void DeckStoreTest::reorderWithUnknownIdChangesNothing()
{
    Fixture f;
    f.loadModel();
    const QString stored = f.kv.value(DeckStorage::ConfigKey);
    QSignalSpy spy(f.deck.get(), &DeckStore::changed);
    f.deck->reorderHotkeys(QStringLiteral("h1"), QStringLiteral("nope"));
    f.deck->reorderPinned(QStringLiteral("h1"), QStringLiteral("h2"));
    f.deck->togglePin(QStringLiteral("nope"));
    QCOMPARE(f.deck->hotkeyOrder(), (QStringList{"h1", "h2", "h3"}));
    QCOMPARE(spy.count(), 0);
    QCOMPARE(f.kv.value(DeckStorage::ConfigKey), stored);
}

void DeckStoreTest::setCategoriesSaves()
{
    Fixture f;
    f.loadModel();
    f.deck->setCategories({HotkeyCategory{QStringLiteral("Z"), QStringLiteral("Zed"), QStringLiteral("#010203")}});
    QCOMPARE_JSON(f.storedProfile()["categories"], Json::parse(R"([{"id":"Z","name":"Zed","color":"#010203"}])"));
    f.restart();
    f.deck->followModel(Model);
    QCOMPARE(categoryIds(f.deck->categories()), QStringList{"Z"});
}

void DeckStoreTest::tabMissingFromNewModelFallsBackToAll_data()
{
    QTest::addColumn<QString>("tab");      // chosen while m1 (tabs Face, Hair, uncat) is shown
    QTest::addColumn<QString>("list");     // the next model's hotkey names, comma-separated
    QTest::addColumn<QString>("settings"); // its model file; empty: no file name, so no summary
    QTest::addColumn<QString>("expected");

    QTest::newRow("prefix category gone") << "Face"
                                          << "[Eyes]Wink,Plain"
                                          << ""
                                          << "all";
    QTest::newRow("prefix category also in the new model") << "Face"
                                                           << "[Face]Grin"
                                                           << ""
                                                           << "Face";
    QTest::newRow("no hotkey left without a category") << "uncat"
                                                       << "[Face]Grin"
                                                       << ""
                                                       << "all";
    QTest::newRow("hotkeys without a category again") << "uncat"
                                                      << "Plain"
                                                      << ""
                                                      << "uncat";
    QTest::newRow("folder of the new model's file, read after the list")
        << "Face"
        << "Grin"
        << R"({"FolderInfo":{"HotkeyFolders":[{"Name":"Face"}]}})"
        << "Face";
    QTest::newRow("not among the new model's folders") << "Hair"
                                                       << "[Hair]Red"
                                                       << R"({"FolderInfo":{"HotkeyFolders":[{"Name":"Face"}]}})"
                                                       << "all";
    QTest::newRow("all stays all") << "all"
                                   << "Plain"
                                   << ""
                                   << "all";
}

void DeckStoreTest::tabMissingFromNewModelFallsBackToAll()
{
    QFETCH(QString, tab);
    QFETCH(QString, list);
    QFETCH(QString, settings);
    QFETCH(QString, expected);
    Fixture f;
    f.loadModel();
    f.deck->setActiveTab(tab);

    Json next = Json::array();
    int n = 0;
    for (const QString &name : list.split(u','))
        next.push_back(vtsHotkey(qPrintable(QStringLiteral("n%1").arg(++n)), qPrintable(name)));
    f.host.lookup = FakeModelLookupHost::foundFile(settings);
    QSignalSpy changes(f.deck.get(), &DeckStore::changed);
    f.deck->followModel(QStringLiteral("m2"));
    QCoro::waitFor(
        f.deck->applyHotkeyList(next, settings.isEmpty() ? QString() : QStringLiteral("m2.vtube.json"), QString()));
    QCOMPARE(f.deck->activeTab(), expected);
    bool told = false;
    for (const QList<QVariant> &change : changes)
        told = told || change.first().value<DeckStore::Fields>().testFlag(DeckStore::Field::ActiveTab);
    QCOMPARE(told, expected != tab);
}

void DeckStoreTest::tabEmptiedOfHotkeysFallsBackToAll()
{
    Fixture f;
    f.loadModel();
    f.deck->setActiveTab(QStringLiteral("uncat"));
    f.deck->setHotkeyMeta(QStringLiteral("h3"), Json{{"cat", "Face"}, {"categoryOverride", true}});
    QCOMPARE(f.deck->activeTab(), QStringLiteral("all"));

    // A category tab stays while it has no hotkeys: its tab is still listed.
    f.deck->setActiveTab(QStringLiteral("Hair"));
    f.deck->setHotkeyMeta(QStringLiteral("h2"), Json{{"cat", "Face"}, {"categoryOverride", true}});
    QCOMPARE(f.deck->activeTab(), QStringLiteral("Hair"));
}

QTEST_GUILESS_MAIN(DeckStoreTest)
#include "DeckStoreTest.moc"
