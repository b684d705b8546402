// The store's state from the stored configuration, its preferences, model changes and
// hotkey lists.

#include "DeckStoreFixture.h"
#include "JsonTestPrinter.h"

#include <QSignalSpy>
#include <QTest>

using namespace quenza;
using namespace quenza::testing;

// Qt Test runs each private slot as a test, so a method declared outside that section would not
// run. Each test builds its own Fixture, so no stored configuration, timer or signal carries over
// from one to the next.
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
};

// Reads the state twice: first over an empty key-value store, where the defaults show, then after
// a restart over a hand-written configuration.
void DeckStoreTest::initialStateFromConfig()
{
    Fixture f;
    // This reference ends with restart(), which replaces the store, so the checks after the
    // restart go through f.deck.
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
    // Starting up must not write: the defaults above are known only in memory until something is
    // set.
    QVERIFY(!f.kv.contains(DeckStorage::ConfigKey));

    // Written before the restart because the new store takes its state from the key-value store.
    // "tiles" is not a view it accepts and gives "grid", while "grid" for the combos differs from
    // the default "list" and so shows that the stored value was read.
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

// Sets each preference once, then looks for the values in two places: the stored configuration and
// a second store started over it.
void DeckStoreTest::preferenceSettersStoreTheirField()
{
    Fixture f;
    // The spy is tied to this store object; the one made by restart() further down is not watched.
    QSignalSpy spy(f.deck.get(), &DeckStore::changed);
    f.deck->setTheme(QStringLiteral("dark"));
    f.deck->setAccent(QStringLiteral("#112233"));
    f.deck->setLanguage(QStringLiteral("日本語"));
    f.deck->setShowBindings(false);
    f.deck->setHotkeyView(QStringLiteral("list"));
    f.deck->setComboView(QStringLiteral("grid"));
    f.deck->setPinnedTop(true);
    f.deck->setScanConfig(Json{{"mode", "quick"}});
    // Eight setters, one signal each. An added setter call above changes this number.
    QCOMPARE(spy.count(), 8);
    // First argument of the first signal. The comparison is for equality, so a theme change must
    // announce the theme and no other field.
    QCOMPARE(spy.at(0).at(0).value<DeckStore::Fields>(), DeckStore::Fields(DeckStore::Field::Theme));

    // A separate DeckStorage over the same key-value store, so the values come from what was
    // stored and not from the deck's memory.
    const ControllerConfig stored = DeckStorage(f.kv).loadConfig();
    QCOMPARE(stored.theme(), QStringLiteral("dark"));
    QCOMPARE(stored.accent(), QStringLiteral("#112233"));
    QCOMPARE(stored.language(), QStringLiteral("日本語"));
    QCOMPARE(stored.showBindings(), false);
    QCOMPARE(stored.hotkeyView(), QStringLiteral("list"));
    QCOMPARE(stored.comboView(), QStringLiteral("grid"));
    QCOMPARE(stored.pinnedTop(), true);
    // Stored along with the value. A stored pinnedTop of true without this member is read as
    // false, as initialStateFromConfig shows.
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
    // Taken after the model and its list are in, so that whatever loading writes is not counted
    // against the setters below.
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
    // Compares the whole stored text, so one added or changed member anywhere in it fails the
    // test.
    QCOMPARE(f.kv.value(DeckStorage::ConfigKey), before);
}

void DeckStoreTest::modelChangeLoadsProfile()
{
    Fixture f;
    // The profile has to be stored before followModel, which reads it. No hotkey list arrives in
    // this test, so the category "Mine" is expected exactly as stored.
    f.storeProfile(R"({"categories":[{"id":"Mine","name":"Mine"}],
        "hotkey_meta":{"h1":{"enabled":true,"cat":"Mine","categoryOverride":true},"h9":{"enabled":true}},
        "pinned":["h3","h9"],
        "combos":[{"id":"c1","name":"C","mode":"toggle","members":["h1"],"active":true}],
        "exclusive_groups":[{"id":"g1","name":"G","members":["h1","h2"]}],
        "schedules":[{"id":"s1","name":"S","enabled":false,"playMode":"times","times":2,"steps":[]}],
        "permaLoop":{"id":"__perma","name":"L","playMode":"loop","times":1,"steps":[{"action":"gap","target":"","delay":1}]},
        "actionOrder":["s1","c1"],
        "hotkeyOrder":["h3","x","h1"]})");
    // The icon has a key of its own, ending in the model id, and is not part of the profile.
    f.kv.set(QStringLiteral("vts-model-icon:m1"), QStringLiteral("data:image/png;base64,AA"));
    QSignalSpy spy(f.deck.get(), &DeckStore::changed);
    f.deck->followModel(Model);
    QCOMPARE(spy.count(), 1); // views see the model and its deck in one update
    const auto fields = spy.at(0).at(0).value<DeckStore::Fields>();
    // testFlags asks for all of these bits together but lets others be set as well.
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
    // A stored order is taken as it is, here with the schedule ahead of the combo. The derived
    // order in the next test puts combos first.
    QCOMPARE(d.actionOrder(), (QStringList{"s1", "c1"}));
}

// The profile has no actionOrder, so one is built: the combos in stored order, then the schedules
// that are not loops. With c1, c2, the looping s1 and the counted s2 this gives c1, c2, s2.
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
    // Two timers with the same deadline, one under the loop's id and one under a schedule's, so
    // that only the id can explain a different outcome.
    runs.addTimer(DeckStore::PermaLoopId, f.scheduler.startOneShot(1000, [&] { ++loopFired; }));
    runs.addTimer(QStringLiteral("s1"), f.scheduler.startOneShot(1000, [&] { ++cycleFired; }));
    const quint64 loopToken = runs.token(DeckStore::PermaLoopId);

    f.deck->followModel(Model);
    // Goes well past the 1000 ms deadline of both timers, so a count of zero means the timer was
    // cancelled and not that it is still waiting.
    f.scheduler.advance(2000);
    QCOMPARE(loopFired, 0);
    QCOMPARE(cycleFired, 1);
    // Stopping the loop raises its token, so a number read before the model change no longer
    // matches.
    QVERIFY(runs.token(DeckStore::PermaLoopId) > loopToken);
    QVERIFY(!runs.hasTimers(DeckStore::PermaLoopId));
}

void DeckStoreTest::hotkeyArrivalRebuildsDeck()
{
    Fixture f;
    // "gone" is an id the arriving list does not have, and h2 is missing from the stored order.
    // The metadata for h1 sets no category, which leaves that to the name prefix.
    f.storeProfile(R"({"categories":[{"id":"Old","name":"Old"}],
        "hotkey_meta":{"h1":{"enabled":true,"icon":"star"}},
        "pinned":["gone","h2","h1"],"hotkeyOrder":["h3","gone","h1"]})");
    f.deck->followModel(Model);
    // Attached after followModel, so the first recorded signal belongs to the arrival of the list.
    QSignalSpy spy(f.deck.get(), &DeckStore::changed);
    // applyHotkeyList is a coroutine; waitFor returns once it has finished, so the checks below
    // see its final state.
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QString(), QString()));

    const DeckStore &d = *f.deck;
    // The hotkeys stay in the order of the arriving list; the user's order is kept apart in
    // hotkeyOrder.
    QCOMPARE(ids(d.hotkeys()), (QStringList{"h1", "h2", "h3"}));
    QVERIFY(d.hotkeys()[0].enabled);
    QCOMPARE(d.hotkeys()[0].icon, std::optional<QString>(QStringLiteral("star")));
    QCOMPARE(d.hotkeys()[0].cat, std::optional<QString>(QStringLiteral("Face")));
    // The prefixes [Face] and [Hair] replace the stored category "Old". The third name has no
    // prefix and adds none.
    QCOMPARE(categoryIds(d.categories()), (QStringList{"Face", "Hair"}));
    QCOMPARE(d.pinnedIds(), (QStringList{"h2", "h1"}));
    // From h3, gone, h1 the unknown id is dropped, and h2, which had no place yet, goes to the
    // end.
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
    // "Plain" has no bracketed prefix, so the list yields no categories and the stored ones must
    // survive.
    QCoro::waitFor(f.deck->applyHotkeyList(Json::array({vtsHotkey("a", "Plain")}), QString(), QString()));
    QCOMPARE(categoryIds(f.deck->categories()), QStringList{"Mine"});
}

void DeckStoreTest::hotkeyArrivalWithoutModelDoesNothing()
{
    Fixture f;
    // The lookup is set to succeed and a file name is passed in, so the empty call list below can
    // only come from there being no current model.
    f.host.lookup = FakeModelLookupHost::foundFile(QStringLiteral("{}"));
    QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QStringLiteral("m.vtube.json"), QString()));
    QVERIFY(f.deck->hotkeys().empty());
    QVERIFY(f.host.calls.empty());
    QVERIFY(!f.kv.contains(DeckStorage::ConfigKey));
}

// The guiless main creates a QCoreApplication, so the tests need no display. The moc include is
// needed because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(DeckStoreTest)
#include "DeckStoreTest.moc"
