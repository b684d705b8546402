/*
 * Checks the deck's context menus, its main menu, and the export and import of settings through
 * real files. The menu tests build a DeckViewFixture, load two hotkeys or a stored profile, open a
 * menu on a target, then compare a flattened item list or the dialog and state that activate()
 * leaves behind. The file tests use FileFixture instead, which joins a key-value store, a deck and
 * a temporary folder, and compare the whole store as text before and after. Opening comes before
 * activating, because an activated item acts on the target of the open menu and closes it.
 */
#include "DeckViewFixture.h"
#include "../../deck/JsonTestPrinter.h"
#include "deck/SettingsExport.h"
#include "host/SettingsFiles.h"
#include "views/menus/DeckMenus.h"

#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quenza;
using quenza::testing::DeckViewFixture;

// Lets the "groups" column hold a Json: addColumn and QFETCH pass values through Qt's meta-type
// system. The macro belongs in the global namespace, hence the fully qualified name.
Q_DECLARE_METATYPE(quenza::Json)

namespace {

// h1 is the usual target in the tests below and has a key text; h2 has none and mainly serves as
// another group member.
Json twoHotkeys()
{
    return Json::array({DeckViewFixture::hotkey("h1", "Smile", "Ctrl + 1"), DeckViewFixture::hotkey("h2", "Wave")});
}

// Turns each menu item into one string, so a whole menu compares as a list. A divider gives "-", a
// checkable item with its own text gives "[x] Mouth" or "[ ] Eyes", and a translated item gives
// key and icon, such as "lock/ui-lock".
QStringList labels(const QVariantList &items)
{
    QStringList out;
    for (const QVariant &item : items) {
        const QVariantMap map = item.toMap();
        // Tested first, so a divider gives "-" whatever other fields its map has.
        if (map.value(QStringLiteral("divider")).toBool())
            out.append(QStringLiteral("-"));
        else if (map.contains(QStringLiteral("label")))
            out.append(QStringLiteral("[")
                       + (map.value(QStringLiteral("checked")).toBool() ? QStringLiteral("x") : QStringLiteral(" "))
                       + QStringLiteral("] ") + map.value(QStringLiteral("label")).toString());
        else
            out.append(map.value(QStringLiteral("labelKey")).toString() + QLatin1Char('/')
                       + map.value(QStringLiteral("icon")).toString());
    }
    return out;
}

// Joins the store's entries as key=value lines in the order entries() yields them. Comparing two
// of these texts catches an added, lost or altered entry under any key, not only the ones a test
// thought of.
QString flat(const KeyValueStore &kv)
{
    QString out;
    for (const auto &[key, value] : kv.entries())
        out += key + QLatin1Char('=') + value + QLatin1Char('\n');
    return out;
}

// Write and read go through the real settings-file commands; everything else is the fake's.
class RealFilesHost final : public HostServices {
public:
    // A member rather than a base class, so each call is forwarded by hand. A new pure virtual in
    // HostServices needs a forwarder here before this class can be instantiated again.
    testing::FakeHostServices fake;
    Result<QByteArray> loadQuenzaLocalData() override { return fake.loadQuenzaLocalData(); }
    QCoro::Task<Result<void>> saveQuenzaLocalData(DataFileContents contents) override
    {
        return fake.saveQuenzaLocalData(std::move(contents));
    }
    QCoro::Task<Result<ModelLookupResult>> readVtsModel(QString name, QString icon, QString hint) override
    {
        return fake.readVtsModel(name, icon, hint);
    }
    Result<void> updateTray(const QString &s, const QString &e, const QString &q) override
    {
        return fake.updateTray(s, e, q);
    }
    Result<void> hideToTray() override { return fake.hideToTray(); }
    // Going to the disk lets the tests see actual failures, such as a missing folder or bytes that
    // are not valid text.
    Result<void> writeTextFile(const QString &path, const QString &contents) override
    {
        return SettingsFiles::writeTextFile(path, contents);
    }
    Result<QString> readTextFile(const QString &path) override { return SettingsFiles::readTextFile(path); }
};

// Holds a deck and its menus without a view. Members are destroyed in reverse order, so the menus
// go before the deck they refer to, and the deck before the store, host, scheduler and random
// source it was given.
struct FileFixture {
    KeyValueStore kv;
    RealFilesHost host;
    testing::ManualScheduler scheduler;
    testing::SeededRandom random;
    std::unique_ptr<DeckStore> deck;
    std::unique_ptr<DeckMenus> menus;
    QTemporaryDir dir;

    FileFixture() { rebuild(); }
    // Starts a new deck over the same key-value store, as a restart would. Call it after writing
    // to kv directly, so that the deck starts from those values. References taken from the old
    // deck or menus dangle afterwards.
    void rebuild()
    {
        // The menus hold on to the old deck, so they go first; the assignment below destroys that
        // deck once the new one is built.
        menus.reset();
        deck = std::make_unique<DeckStore>(kv, host, scheduler, random);
        menus = std::make_unique<DeckMenus>(*deck);
    }
    QUrl file(const QString &name) const { return QUrl::fromLocalFile(dir.filePath(name)); }
};

} // namespace

// Each test builds its own fixture, so rows and tests share no state and can run in any order. A
// slot ending in _data fills the table for the slot of the same name, which then runs once per
// row; column names and types must match its QFETCH lines.
class DeckMenusTest : public QObject {
    Q_OBJECT
private slots:
    void hotkeyMenuItemsFollowTheTargetAndTheGroups_data()
    {
        QTest::addColumn<bool>("pinned");
        QTest::addColumn<bool>("locked");
        QTest::addColumn<Json>("groups");
        QTest::addColumn<QStringList>("expected");
        // The items around the pin and lock entries stay the same in each row, so a row spells out
        // only what its state changes.
        const QStringList head{"editIconItem/ui-droplet", "-"};
        const QStringList rules{"-", "cooldownItem/ui-snooze", "conditionsItem/ui-plug", "autoRevertItem/ui-reload"};
        QTest::newRow("no groups: ends after auto-revert, no divider")
            << false << false << Json::array() << head + QStringList{"pinTop/ui-pin", "lock/ui-lock"} + rules;
        QTest::newRow("pinned and locked: Unpin, Unlock with the open padlock")
            << true << true << Json::array() << head + QStringList{"unpin/ui-pin", "unlock/ui-lock-open"} + rules;
        // The target h1 is in g2 but not in g1, so Eyes is unchecked and Mouth checked. Its place
        // within the member list does not matter.
        QTest::newRow("groups: a divider, then one check item per group in order")
            << false << false
            << Json::array({Json{{"id", "g1"}, {"name", "Eyes"}, {"members", Json::array({"h2"})}},
                            Json{{"id", "g2"}, {"name", "Mouth"}, {"members", Json::array({"h2", "h1"})}}})
            << head + QStringList{"pinTop/ui-pin", "lock/ui-lock"} + rules + QStringList{"-", "[ ] Eyes", "[x] Mouth"};
    }
    void hotkeyMenuItemsFollowTheTargetAndTheGroups()
    {
        QFETCH(bool, pinned);
        QFETCH(bool, locked);
        QFETCH(Json, groups);
        QFETCH(QStringList, expected);
        DeckViewFixture f;
        f.storeProfile(Json{{"exclusive_groups", groups}});
        f.loadModel(twoHotkeys());
        if (pinned)
            f.deck->togglePin(QStringLiteral("h1"));
        if (locked)
            f.deck->toggleLock(QStringLiteral("h1"));
        // Opened only after pinning and locking, since the labels are captured at this moment.
        f.view->openContextMenu(MenuKind::Hotkey, QStringLiteral("h1"), 10, 10, 1440, 880);
        QCOMPARE(labels(f.view->menus()->contextItems()), expected);
    }

    void otherMenusHaveTheirItems_data()
    {
        QTest::addColumn<MenuKind::Kind>("kind");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QStringList>("expected");
        // h1 is not pinned in this setup, yet the item reads Unpin: this menu goes by its kind,
        // not by the hotkey's state.
        QTest::newRow("pin") << MenuKind::Pin << "h1" << QStringList{"unpin/ui-pin"};
        QTest::newRow("locked combo") << MenuKind::Combo << "c1"
                                      << QStringList{"editComboItem/ui-pencil", "unlock/ui-lock-open", "-",
                                                     "delete/ui-trash"};
        QTest::newRow("cycle") << MenuKind::Cycle << "s1"
                               << QStringList{"editSched/ui-pencil", "editIconItem/ui-droplet", "lock/ui-lock", "-",
                                              "delete/ui-trash"};
        // The profile holds only c1, so c9 stands for a combo deleted before the request arrives.
        QTest::newRow("a combo that is gone opens nothing") << MenuKind::Combo << "c9" << QStringList{};
    }
    void otherMenusHaveTheirItems()
    {
        QFETCH(MenuKind::Kind, kind);
        QFETCH(QString, target);
        QFETCH(QStringList, expected);
        DeckViewFixture f;
        f.storeProfile(
            Json{{"combos",
                  Json::array({Json{{"id", "c1"},
                                    {"name", "Both"},
                                    {"mode", "toggle"},
                                    {"members", Json::array()},
                                    {"active", false},
                                    {"locked", true}}})},
                 {"schedules", Json::array({Json{{"id", "s1"}, {"name", "Cycle"}, {"steps", Json::array()}}})}});
        f.loadModel(twoHotkeys());
        f.view->openContextMenu(kind, target, 10, 10, 0, 0);
        QCOMPARE(labels(f.view->menus()->contextItems()), expected);
        // Ties the two together: the menu counts as shown exactly when items are expected, so a
        // missing target must not leave an empty menu open.
        QCOMPARE(!f.view->menus()->contextMenuShown(), expected.isEmpty());
    }

    void labelsStayAsCapturedWhileOpen()
    {
        DeckViewFixture f;
        f.loadModel(twoHotkeys());
        f.view->openContextMenu(MenuKind::Hotkey, QStringLiteral("h1"), 10, 10, 1440, 880);
        // Changes the state the label depends on while the menu is open; the item must still read
        // as it did when the menu was requested.
        f.deck->togglePin(QStringLiteral("h1"));
        QVERIFY(labels(f.view->menus()->contextItems()).contains(QStringLiteral("pinTop/ui-pin")));
        // A new request captures the target again.
        f.view->openContextMenu(MenuKind::Hotkey, QStringLiteral("h1"), 20, 20, 1440, 880);
        QVERIFY(labels(f.view->menus()->contextItems()).contains(QStringLiteral("unpin/ui-pin")));
    }

    void itemsActOnTheTargetAndClose_data()
    {
        QTest::addColumn<MenuKind::Kind>("kind");
        QTest::addColumn<MenuAction::Action>("action");
        QTest::addColumn<DialogRequest>("dialog");
        // Icon and ConfirmDelete requests carry the menu kind, because hotkeys and cycles share
        // the first and combos and cycles the second. Cooldown, conditions and auto-revert concern
        // hotkeys alone and pass just the id.
        QTest::newRow("change icon") << MenuKind::Hotkey << MenuAction::Icon
                                     << DialogRequest::of(DialogKind::Icon, "h1", MenuKind::Hotkey);
        QTest::newRow("cooldown") << MenuKind::Hotkey << MenuAction::Cooldown
                                  << DialogRequest::of(DialogKind::Cooldown, "h1");
        QTest::newRow("conditions") << MenuKind::Hotkey << MenuAction::Conditions
                                    << DialogRequest::of(DialogKind::Conditions, "h1");
        QTest::newRow("auto-revert") << MenuKind::Hotkey << MenuAction::AutoRevert
                                     << DialogRequest::of(DialogKind::AutoRevert, "h1");
        QTest::newRow("edit combo") << MenuKind::Combo << MenuAction::EditCombo
                                    << DialogRequest::of(DialogKind::Combo, "c1");
        QTest::newRow("delete combo") << MenuKind::Combo << MenuAction::Delete
                                      << DialogRequest::of(DialogKind::ConfirmDelete, "c1", MenuKind::Combo);
        QTest::newRow("edit cycle") << MenuKind::Cycle << MenuAction::EditCycle << DialogRequest::editCycle("s1");
        QTest::newRow("cycle icon") << MenuKind::Cycle << MenuAction::Icon
                                    << DialogRequest::of(DialogKind::Icon, "s1", MenuKind::Cycle);
        QTest::newRow("delete cycle") << MenuKind::Cycle << MenuAction::Delete
                                      << DialogRequest::of(DialogKind::ConfirmDelete, "s1", MenuKind::Cycle);
    }
    void itemsActOnTheTargetAndClose()
    {
        QFETCH(MenuKind::Kind, kind);
        QFETCH(MenuAction::Action, action);
        QFETCH(DialogRequest, dialog);
        DeckViewFixture f;
        f.storeProfile(Json{
            {"combos",
             Json::array({Json{
                 {"id", "c1"}, {"name", "Both"}, {"mode", "toggle"}, {"members", Json::array()}, {"active", false}}})},
            {"schedules", Json::array({Json{{"id", "s1"}, {"name", "Cycle"}, {"steps", Json::array()}}})}});
        f.loadModel(twoHotkeys());
        // These ids must match the ones in the expected dialogs of the data rows.
        const QString target = kind == MenuKind::Hotkey ? QStringLiteral("h1")
            : kind == MenuKind::Combo                   ? QStringLiteral("c1")
                                                        : QStringLiteral("s1");
        f.view->openContextMenu(kind, target, 10, 10, 1440, 880);
        f.view->menus()->activate(action);
        // The menu has to be closed by the time the dialog is requested, so both are checked after
        // the one call.
        QVERIFY(!f.deck->ctxMenu());
        QCOMPARE(f.deck->dialog(), dialog);
    }

    void togglesAndGroupsChangeTheTarget()
    {
        DeckViewFixture f;
        f.storeProfile(Json{{"exclusive_groups",
                             Json::array({Json{{"id", "g1"}, {"name", "Eyes"}, {"members", Json::array({"h2"})}}})}});
        f.loadModel(twoHotkeys());
        DeckMenus &menus = *f.view->menus();
        // Each activation closes the menu and with it the target, so every step below has to open
        // it again.
        auto openOn = [&] { f.view->openContextMenu(MenuKind::Hotkey, QStringLiteral("h1"), 10, 10, 1440, 880); };

        openOn();
        // The same item adds and removes: h1 is appended to give h2, h1, and the second activation
        // takes it out again, leaving h2.
        menus.activate(MenuAction::GroupMember, QStringLiteral("g1"));
        QCOMPARE(f.deck->exclusiveGroups().front().members, (QStringList{"h2", "h1"}));
        openOn();
        menus.activate(MenuAction::GroupMember, QStringLiteral("g1"));
        QCOMPARE(f.deck->exclusiveGroups().front().members, QStringList{"h2"});

        openOn();
        menus.activate(MenuAction::Lock);
        QVERIFY(f.deck->hotkey(QStringLiteral("h1"))->locked);
        openOn();
        // The hotkey is locked by now, so this also shows that a lock does not prevent pinning.
        menus.activate(MenuAction::Pin);
        QVERIFY(f.deck->hotkey(QStringLiteral("h1"))->pinned);
        QVERIFY(!f.deck->ctxMenu());
    }

    void languageAndKeyTextsKeepTheMainMenuOpen()
    {
        DeckViewFixture f;
        DeckMenus &menus = *f.view->menus();
        menus.openMainMenu(QVariantMap{{"top", 120}, {"right", 24}});
        QCOMPARE(menus.mainMenuAnchor(), (QVariantMap{{"top", 120.0}, {"right", 24.0}}));
        menus.chooseLanguage(QStringLiteral("日本語"));
        menus.toggleShowBindings();
        QVERIFY(menus.mainMenuOpen());
        QCOMPARE(menus.language(), QStringLiteral("日本語"));
        // One toggle ends in false, so key texts are shown by default.
        QVERIFY(!menus.showBindings());

        // Both survive a restart.
        DeckStore again(f.kv, f.host, f.scheduler, f.random);
        // The second store reads the same kv while the first is still alive, so both choices must
        // have been written when they were made, not on shutdown.
        QVERIFY(!again.showBindings());
        QCOMPARE(again.language(), QStringLiteral("日本語"));

        // Unlike the language and key text choices, opening a dialog closes the main menu.
        menus.openDialog(DialogKind::Accent);
        QVERIFY(!menus.mainMenuOpen());
        QCOMPARE(f.deck->dialog(), DialogRequest::of(DialogKind::Accent));
    }

    void feedbackAddressIsASetting()
    {
        DeckViewFixture f;
        QCOMPARE(f.view->menus()->feedbackUrl(), QUrl(ControllerConfig::DefaultFeedbackUrl));
        // Written through a separate DeckStorage with no rebuild, so the address has to be read
        // from the settings at each call rather than kept from construction.
        DeckStorage(f.kv).patchConfig(Json{{"feedbackUrl", "https://example.org/help"}});
        QCOMPARE(f.view->menus()->feedbackUrl(), QUrl(QStringLiteral("https://example.org/help")));
    }

    void exportThenImportLeavesTheStoreAsItWas()
    {
        FileFixture f;
        DeckStorage storage(f.kv);
        // Covers plain settings, a nested profile, an icon and an avatar, since the last two are
        // stored under keys of their own outside the config.
        storage.patchConfig(Json{{"language", "English"},
                                 {"accent", "#ff8fd6"},
                                 {"showBindings", false},
                                 {"modelProfiles", Json{{"m1", Json{{"pinnedIds", Json::array({"h1"})}}}}}});
        storage.writeModelIconCache(QStringLiteral("m1"), QStringLiteral("data:image/png;base64,AAAA"));
        f.kv.set(DeckStorage::AvatarPrefix + QStringLiteral("m1"),
                 QStringLiteral("{\"src\":\"data:image/png;base64,BBBB\"}"));
        // Done before the snapshot, so the deck starts from the values above and anything it
        // writes while starting is already part of the text compared at the end.
        f.rebuild();
        const QString before = flat(f.kv);

        QVERIFY(f.menus->exportTo(f.file(QStringLiteral("vts-config.json"))));
        // Everything changes meanwhile.
        storage.patchConfig(Json{{"language", "日本語"}, {"accent", "#000000"}, {"modelProfiles", Json::object()}});
        // Removed rather than altered, so the import has to create these entries again from the
        // file.
        f.kv.remove(DeckStorage::AvatarPrefix + QStringLiteral("m1"));
        f.kv.remove(DeckStorage::IconPrefix + QStringLiteral("m1"));

        QSignalSpy reload(f.deck.get(), &DeckStore::reloadRequested);
        QVERIFY(f.menus->importFrom(f.file(QStringLiteral("vts-config.json"))));
        // The running deck still holds the old state after an import, so exactly one reload must
        // be asked for.
        QCOMPARE(reload.count(), 1);
        QCOMPARE(flat(f.kv), before);
    }

    // Qt's own file dialog hands back a bare path, the desktop's a file URL: both are files.
    void bareFilePathsAreFilesToo()
    {
        FileFixture f;
        // Built from the plain path instead of fromLocalFile(), which would add the file scheme.
        // The check below makes sure the URL really is the bare case.
        const QUrl bare(f.dir.filePath(QStringLiteral("bare.json")));
        QVERIFY(bare.scheme().isEmpty());
        QVERIFY(f.menus->exportTo(bare));
        QVERIFY(QFileInfo::exists(f.dir.filePath(QStringLiteral("bare.json"))));
        QVERIFY(f.menus->importFrom(bare));
        // Any other scheme is not a file.
        QVERIFY(!f.menus->exportTo(QUrl(QStringLiteral("https://example.invalid/x.json"))));
    }

    void badImportsWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("contents");
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("not JSON") << QByteArray("language: English");
        // The bytes FF and FE occur nowhere in valid UTF-8. The rest is a well-formed object with
        // a known key, leaving the encoding as the only ground for refusal.
        QTest::newRow("not UTF-8") << QByteArray("{\"language\": \"\xff\xfe\"}");
        QTest::newRow("a list") << QByteArray("[1, 2]");
        // The avatar beside the faulty config is there to catch a partial import: writing it
        // before the config is checked would change the store.
        QTest::newRow("instances not a list") << QByteArray(
            "{\"__vtsExport\": 1, \"config\": {\"instances\": {}}, \"avatars\": {\"vts-avatar:m1\": \"x\"}}");
        QTest::newRow("profiles not an object") << QByteArray("{\"modelProfiles\": []}");
        // The value alone is MaxTextLength characters long, so the text around it pushes the file
        // over the limit while the JSON stays well formed.
        QByteArray huge = "{\"__vtsExport\": 1, \"config\": {}, \"avatars\": {\"vts-avatar:m1\": \"";
        huge.append(QByteArray(SettingsExport::MaxTextLength, 'a'));
        huge.append("\"}}");
        QTest::newRow("longer than an export can be") << huge;
    }
    void badImportsWriteNothing()
    {
        QFETCH(QByteArray, contents);
        FileFixture f;
        DeckStorage(f.kv).patchConfig(Json{{"language", "English"}});
        // Uses the same key as the avatars in the rows, so an import that wrote one would
        // overwrite this value.
        f.kv.set(DeckStorage::AvatarPrefix + QStringLiteral("m1"), QStringLiteral("kept"));
        const QString before = flat(f.kv);
        // Written as raw bytes, because going through a QString could not put the invalid UTF-8
        // row on disk unchanged.
        QFile file(f.dir.filePath(QStringLiteral("bad.json")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(contents);
        // Flushes the buffered bytes, so the import reads the complete file.
        file.close();

        // Created after the setup writes, so it counts only what the import does. It would also
        // show a value changed and then put back, which comparing the end state cannot.
        QSignalSpy changes(&f.kv, &KeyValueStore::changed);
        QSignalSpy reload(f.deck.get(), &DeckStore::reloadRequested);
        QVERIFY(!f.menus->importFrom(f.file(QStringLiteral("bad.json"))));
        // No change means the mirror has nothing to save: the data file stays as it is.
        QCOMPARE(changes.count(), 0);
        QCOMPARE(reload.count(), 0);
        QCOMPARE(flat(f.kv), before);
    }

    void exportToAFolderThatCannotBeWrittenFails()
    {
        FileFixture f;
        QVERIFY(!f.menus->exportTo(f.file(QStringLiteral("missing-folder/vts-config.json"))));
        // A failed export must not create the missing parent folder either.
        QVERIFY(!QFileInfo::exists(f.dir.filePath(QStringLiteral("missing-folder"))));
        QVERIFY(!f.menus->importFrom(f.file(QStringLiteral("missing.json"))));
    }
};

// Runs with a QCoreApplication, so no display is needed; nothing here may use widgets or windows.
QTEST_GUILESS_MAIN(DeckMenusTest)
#include "DeckMenusTest.moc"
