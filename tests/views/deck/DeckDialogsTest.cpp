/*
 * Tests what the deck dialogs change in the deck and in its storage, with no window shown. A test
 * builds a fixture, opens a dialog by putting a request on the deck, then saves, clears or
 * confirms through the dialogs object or its combo draft, and checks the deck's state. The request
 * comes first because the saving calls name no target: they work on the hotkey, combo or cycle
 * that the open request points at. Accent colors and icon uploads need no request. Delays run on
 * the fixture's scheduler, so a test moves the time itself instead of waiting.
 */
#include "DeckViewFixture.h"
#include "../../deck/JsonTestPrinter.h"
#include "views/dialogs/DeckDialogs.h"
#include "views/dialogs/IconUpload.h"
#include "Timings.h"

#include <QBuffer>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace quenza;
using quenza::testing::DeckViewFixture;

namespace {

// The order h1, h2, h3 and the mixed case of "Smile" and "angry" matter: the tests below compare
// lists in deck order and lists sorted by name, and the two must differ.
Json threeHotkeys()
{
    return Json::array({DeckViewFixture::hotkey("h1", "[Face]Smile", "Ctrl + 1"), DeckViewFixture::hotkey("h2", "Wave"),
                        DeckViewFixture::hotkey("h3", "[Face]angry")});
}

// A deck with three hotkeys (two of them in [Face]), a combo and a cycle.
struct DialogsFixture : DeckViewFixture {
    // Bound to an object of the base's view, which exists by then because the base class is
    // constructed before this member.
    DeckDialogs &dialogs;
    explicit DialogsFixture(const Json &profile = Json::object()) : dialogs(*view->dialogs())
    {
        // Defaults are filled in key by key, so a test that passes its own combos still gets the
        // cycle s1.
        Json stored = profile;
        if (!stored.contains("combos"))
            stored["combos"] = Json::array({Json{{"id", "c1"},
                                                 {"name", "Both ways"},
                                                 {"mode", "toggle"},
                                                 {"members", Json::array({"h2"})},
                                                 {"active", true}}});
        if (!stored.contains("schedules"))
            stored["schedules"] = Json::array({Json{{"id", "s1"}, {"name", "Blink loop"}, {"steps", Json::array()}}});
        // The profile has to be stored before the model is loaded, since loading is what brings
        // its combos and cycles into the deck.
        storeProfile(stored);
        loadModel(threeHotkeys());
    }
    // Looks the hotkey up again on each call, so a check after a save reads the present state. The
    // result is dereferenced without a test, so h1 must be in the deck.
    const DeckHotkey &h1() const { return *deck->hotkey(QStringLiteral("h1")); }
};

} // namespace

// Qt Test runs the private slots as tests; one whose name ends in _data fills the table of rows
// for the slot it is named after. Fixtures are local to a test, so no deck state passes from one
// row or test to the next.
class DeckDialogsTest : public QObject {
    Q_OBJECT
private slots:
    // Both delays are held to 0 to 300 seconds, with fractions kept. Each row also expects 0 in
    // the field it does not edit, which shows that the dialog kind picks the field to write.
    void secondsAreClampedWhenSaved_data()
    {
        QTest::addColumn<DialogKind::Kind>("kind");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("cooldown");
        QTest::addColumn<double>("autorevert");
        QTest::newRow("cooldown 500 stores 300") << DialogKind::Cooldown << 500.0 << 300.0 << 0.0;
        QTest::newRow("cooldown -3 stores 0") << DialogKind::Cooldown << -3.0 << 0.0 << 0.0;
        QTest::newRow("cooldown 2.5") << DialogKind::Cooldown << 2.5 << 2.5 << 0.0;
        QTest::newRow("auto-revert 12") << DialogKind::AutoRevert << 12.0 << 0.0 << 12.0;
        QTest::newRow("auto-revert 301 stores 300") << DialogKind::AutoRevert << 301.0 << 0.0 << 300.0;
    }
    void secondsAreClampedWhenSaved()
    {
        QFETCH(DialogKind::Kind, kind);
        QFETCH(double, seconds);
        QFETCH(double, cooldown);
        QFETCH(double, autorevert);
        DialogsFixture f;
        f.deck->setDialog(DialogRequest::of(kind, "h1"));
        QCOMPARE(f.dialogs.kind(), kind);
        f.dialogs.saveSeconds(seconds);
        QCOMPARE(f.h1().cooldown, cooldown);
        QCOMPARE(f.h1().autorevert, autorevert);
        // Saving also closes the dialog.
        QVERIFY(!f.deck->dialog());
    }

    void requestShowsTheTargetAsItIsWhenOpened()
    {
        DialogsFixture f;
        // Set before the dialog opens, because the request is expected to carry the values the
        // hotkey has at that moment.
        f.deck->setHotkeyMeta(
            QStringLiteral("h1"),
            Json{{"cooldown", 4},
                 {"icon", "star"},
                 {"conditions", Json::array({Json{{"hotkeyId", "c1"}, {"kind", "combo"}, {"state", "off"}}})}});
        f.deck->setDialog(DialogRequest::of(DialogKind::Conditions, "h1"));
        const QVariantMap request = f.dialogs.request();
        QCOMPARE(request.value("targetId").toString(), QStringLiteral("h1"));
        QCOMPARE(request.value("name").toString(), QStringLiteral("[Face]Smile"));
        QCOMPARE(request.value("cooldown").toDouble(), 4.0);
        QCOMPARE(request.value("icon").toString(), QStringLiteral("star"));
        QCOMPARE(request.value("conditions").toList(),
                 (QVariantList{QVariantMap{{"hotkeyId", "c1"}, {"kind", "combo"}, {"state", "off"}}}));
        // Replaces the open request without closing it first. The menu kind tells where to look
        // for the id: s1 is a cycle, so the name comes from the schedules.
        f.deck->setDialog(DialogRequest::of(DialogKind::ConfirmDelete, "s1", MenuKind::Cycle));
        QCOMPARE(f.dialogs.request().value("name").toString(), QStringLiteral("Blink loop"));
    }

    void clearCurrentSettingRemovesAllThreeRules()
    {
        DialogsFixture f;
        f.deck->setHotkeyMeta(
            QStringLiteral("h1"),
            Json{{"cooldown", 4},
                 {"autorevert", 9},
                 {"conditions", Json::array({Json{{"hotkeyId", "h2"}, {"kind", "hotkey"}, {"state", "on"}}})}});
        // Opened as the cooldown dialog, yet clearing must also remove the auto-revert and the
        // conditions.
        f.deck->setDialog(DialogRequest::of(DialogKind::Cooldown, "h1"));
        f.dialogs.clearRules();
        QCOMPARE(f.h1().cooldown, 0.0);
        QCOMPARE(f.h1().autorevert, 0.0);
        QVERIFY(f.h1().conditions.empty());
        QVERIFY(!f.deck->dialog());
    }

    void conditionTargetsAreGroupedAndSortedByName()
    {
        // The combos are given as zeta, then Alpha, so the expected order can only come from
        // sorting. The fixture still adds the cycle s1, and the expected list shows that cycles
        // are not offered as targets.
        DialogsFixture f(Json{{"combos",
                               Json::array({Json{{"id", "c2"},
                                                 {"name", "zeta"},
                                                 {"mode", "toggle"},
                                                 {"members", Json::array()},
                                                 {"active", false}},
                                            Json{{"id", "c1"},
                                                 {"name", "Alpha"},
                                                 {"mode", "toggle"},
                                                 {"members", Json::array()},
                                                 {"active", false}}})}});
        f.deck->setDialog(DialogRequest::of(DialogKind::Conditions, "h1"));
        // Group and name are joined into one string so that a single comparison checks both the
        // grouping and the order within a group.
        QStringList shown;
        for (const QVariant &target : f.dialogs.conditionTargets())
            shown.append(target.toMap().value("group").toString() + QLatin1Char(':')
                         + target.toMap().value("name").toString());
        // Case does not split the order; the hotkey itself is offered too.
        QCOMPARE(shown,
                 (QStringList{"hotkey:[Face]angry", "hotkey:[Face]Smile", "hotkey:Wave", "combo:Alpha", "combo:zeta"}));

        // The default is h1, although the sorted list starts with [Face]angry, which is h3.
        QCOMPARE(f.dialogs.newCondition(), (QVariantMap{{"hotkeyId", "h1"}, {"kind", "hotkey"}, {"state", "on"}}));
        // The conditions keep the order in which they are passed: the combo that must be off stays
        // at index 0, the hotkey that must be on at index 1.
        f.dialogs.saveConditions({QVariantMap{{"hotkeyId", "c1"}, {"kind", "combo"}, {"state", "off"}},
                                  QVariantMap{{"hotkeyId", "h2"}, {"kind", "hotkey"}, {"state", "on"}}});
        QCOMPARE(f.h1().conditions.size(), size_t(2));
        QVERIFY(f.h1().conditions[0].isCombo());
        QVERIFY(!f.h1().conditions[0].wantsOn());
        QCOMPARE(f.h1().conditions[1].hotkeyId, QStringLiteral("h2"));
    }

    void newConditionWithoutHotkeysPointsAtNothing()
    {
        // The plain fixture is used here because DialogsFixture would load three hotkeys. With
        // none to pick, the id must come back empty.
        DeckViewFixture f;
        QCOMPARE(f.view->dialogs()->newCondition().value("hotkeyId").toString(), QString());
    }

    // One call serves both targets; the menu kind in the request decides whether the hotkey or the
    // cycle gets the icon.
    void iconIsSetOnTheHotkeyOrTheCycle()
    {
        DialogsFixture f;
        f.deck->setDialog(DialogRequest::of(DialogKind::Icon, "h1", MenuKind::Hotkey));
        f.dialogs.applyIcon(QStringLiteral("f-smile"));
        QCOMPARE(f.h1().icon, std::optional<QString>(QStringLiteral("f-smile")));
        f.deck->setDialog(DialogRequest::of(DialogKind::Icon, "s1", MenuKind::Cycle));
        f.dialogs.applyIcon(QStringLiteral("o-clock"));
        QCOMPARE(f.deck->schedules().front().icon, std::optional<QString>(QStringLiteral("o-clock")));
        QVERIFY(!f.deck->dialog());
    }

    // The same confirmation removes from either list, chosen by the menu kind of the request.
    void deleteRemovesTheComboOrTheCycle()
    {
        DialogsFixture f;
        f.deck->setDialog(DialogRequest::of(DialogKind::ConfirmDelete, "c1", MenuKind::Combo));
        f.dialogs.confirmDelete();
        QVERIFY(f.deck->combos().empty());
        f.deck->setDialog(DialogRequest::of(DialogKind::ConfirmDelete, "s1", MenuKind::Cycle));
        f.dialogs.confirmDelete();
        QVERIFY(f.deck->schedules().empty());
        QVERIFY(!f.deck->dialog());
    }

    void clearModelClearsAndReloads()
    {
        DialogsFixture f;
        f.deck->togglePin(QStringLiteral("h1"));
        // Created after the pin, so the count covers just what the clearing sends.
        QSignalSpy reload(f.deck.get(), &DeckStore::reloadRequested);
        f.deck->setDialog(DialogRequest::of(DialogKind::ClearAll));
        f.dialogs.confirmClear();
        QCOMPARE(reload.count(), 1);
        // Read through a new DeckStorage on the same key-value store, so this checks what is
        // stored and not what the deck holds in memory.
        QVERIFY(!DeckStorage(f.kv).readModelProfile(DeckViewFixture::Model));
    }

    void newComboGetsATimeIdAndIsAdded()
    {
        DialogsFixture f;
        // A combo request without a target id starts a new draft; with an id, as in the next test,
        // it edits that combo.
        f.deck->setDialog(DialogRequest::of(DialogKind::Combo));
        ComboDraft &draft = *f.dialogs.combo();
        QVERIFY(draft.isNew());
        QCOMPARE(draft.icon(), QStringLiteral("link"));
        QCOMPARE(draft.mode(), QStringLiteral("toggle"));
        // h3 is toggled twice, in and out again, which leaves h1 and h2.
        draft.toggleMember(QStringLiteral("h3"));
        draft.toggleMember(QStringLiteral("h1"));
        draft.toggleMember(QStringLiteral("h2"));
        draft.toggleMember(QStringLiteral("h3"));
        const QString id = draft.save();
        // The id is built from the scheduler's time at saving. The comparison holds because
        // nothing advances that time between the two calls.
        QCOMPARE(id, QStringLiteral("c") + QString::number(f.scheduler.nowEpochMs()));
        const Combo &added = f.deck->combos().back();
        QCOMPARE(added.id, id);
        QCOMPARE(added.members, (QStringList{"h1", "h2"}));
        QVERIFY(!added.active);
    }

    void existingComboKeepsItsIdAndActiveState()
    {
        DialogsFixture f;
        f.deck->setDialog(DialogRequest::of(DialogKind::Combo, "c1"));
        ComboDraft &draft = *f.dialogs.combo();
        QVERIFY(!draft.isNew());
        QCOMPARE(draft.name(), QStringLiteral("Both ways"));
        // An empty name and an empty member list are both accepted: h2 is the sole member of c1,
        // so toggling it leaves none.
        draft.setName(QStringLiteral(""));
        draft.toggleMember(QStringLiteral("h2"));
        QCOMPARE(draft.save(), QStringLiteral("c1"));
        QCOMPARE(f.deck->combos().size(), size_t(1));
        QCOMPARE(f.deck->combos().front().name, QString());
        QVERIFY(f.deck->combos().front().members.isEmpty());
        // The draft is never told about the active state, so saving has to carry it over from the
        // stored combo.
        QVERIFY(f.deck->combos().front().active);
    }

    // The second row marks h3 before h1 and expects h1, h3, so members follow the deck and not the
    // order of marking. Neither row keeps h2, the member c1 was stored with: switching to snapshot
    // replaces the members.
    void snapshotTakesWhatIsOnAndToggleEmpties_data()
    {
        QTest::addColumn<QStringList>("on");
        QTest::addColumn<QStringList>("members");
        QTest::newRow("nothing on: no members") << QStringList{} << QStringList{};
        QTest::newRow("two on, in deck order") << QStringList{"h3", "h1"} << QStringList{"h1", "h3"};
    }
    void snapshotTakesWhatIsOnAndToggleEmpties()
    {
        QFETCH(QStringList, on);
        QFETCH(QStringList, members);
        DialogsFixture f;
        for (const QString &id : on)
            f.deck->setHotkeyMark(id, true);
        f.deck->setDialog(DialogRequest::of(DialogKind::Combo, "c1"));
        ComboDraft &draft = *f.dialogs.combo();
        draft.setMode(QStringLiteral("snapshot"));
        QCOMPARE(draft.members(), members);
        // Only hotkeys that are on are offered.
        QCOMPARE(draft.listed().size(), on.size());
        // Going back to toggle does not bring the stored member h2 back; the list of choices is
        // again the full three hotkeys.
        draft.setMode(QStringLiteral("toggle"));
        QVERIFY(draft.members().isEmpty());
        QCOMPARE(draft.listed().size(), 3);
    }

    void categoryChipsFilterTheListOnly()
    {
        DialogsFixture f;
        f.deck->setDialog(DialogRequest::of(DialogKind::Combo, "c1"));
        ComboDraft &draft = *f.dialogs.combo();
        QCOMPARE(draft.categories().size(), f.deck->categories().size());
        // Filters by the category of h1, which h3 shares. The member h2 falls outside it and must
        // stay a member while it is not listed.
        draft.setFilter(f.deck->hotkey(QStringLiteral("h1"))->cat.value_or(QString()));
        QStringList listed;
        for (const QVariant &row : draft.listed())
            listed.append(row.toMap().value("id").toString());
        QCOMPARE(listed, (QStringList{"h1", "h3"}));
        QCOMPARE(draft.members(), QStringList{"h2"});
    }

    // The deck takes a picked color at once, in lower case, but the saved list waits. The second
    // pick at 300 ms restarts the wait: at 799 ms nothing is saved, at 800 ms the last color is,
    // and the first one never gets in.
    void customColorIsSavedHalfASecondAfterTheLastChange()
    {
        DialogsFixture f;
        AccentChoice &accent = *f.dialogs.accent();
        accent.pickCustom(QStringLiteral("#112233"));
        QCOMPARE(f.deck->accent(), QStringLiteral("#112233"));
        f.scheduler.advance(300);
        accent.pickCustom(QStringLiteral("#ABCDEF"));
        QCOMPARE(f.deck->accent(), QStringLiteral("#abcdef"));
        f.scheduler.advance(499);
        QVERIFY(accent.customs().isEmpty());
        f.scheduler.advance(1);
        QCOMPARE(accent.customs(), QStringList{"#abcdef"});
        QCOMPARE(DeckStorage(f.kv).readCustomAccents(), QStringList{"#abcdef"});
    }

    void savedColorsAreNewestFirstUniqueAndAtMostTen_data()
    {
        QTest::addColumn<QStringList>("picks");
        QTest::addColumn<QStringList>("saved");
        // Builds #000001 to #000011, with the number written in decimal and padded to two digits.
        // The expected list runs from #000011 down to #000002, so #000001 is the one dropped.
        QStringList eleven;
        for (int i = 1; i <= 11; ++i)
            eleven.append(QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0')));
        QStringList lastTen;
        for (int i = 11; i >= 2; --i)
            lastTen.append(QStringLiteral("#0000%1").arg(i, 2, 10, QLatin1Char('0')));
        QTest::newRow("the eleventh drops the oldest") << eleven << lastTen;
        QTest::newRow("a saved color moves to the front")
            << QStringList{"#111111", "#222222", "#111111"} << QStringList{"#111111", "#222222"};
    }
    void savedColorsAreNewestFirstUniqueAndAtMostTen()
    {
        QFETCH(QStringList, picks);
        QFETCH(QStringList, saved);
        DialogsFixture f;
        AccentChoice &accent = *f.dialogs.accent();
        for (const QString &color : picks) {
            accent.pickCustom(color);
            // Lets the save delay pass after each pick; otherwise the next pick would replace the
            // waiting color and it would never be saved.
            f.scheduler.advance(testing::timing::accentSaveMs);
        }
        QCOMPARE(accent.customs(), saved);
    }

    void swatchesDeleteAndRestoreDefault()
    {
        DialogsFixture f;
        AccentChoice &accent = *f.dialogs.accent();
        QCOMPARE(accent.swatches().size(), 7);
        // A chosen swatch is in the stored config at once, with no time advanced, and does not
        // join the custom colors, as the list checked after the deletion shows.
        accent.choose(QStringLiteral("#8fd0ff"));
        QCOMPARE(DeckStorage(f.kv).loadConfig().accent(), QStringLiteral("#8fd0ff"));
        for (const QString &color : {QStringLiteral("#111111"), QStringLiteral("#222222")}) {
            accent.pickCustom(color);
            f.scheduler.advance(testing::timing::accentSaveMs);
        }
        accent.deleteCustom(QStringLiteral("#111111"));
        QCOMPARE(DeckStorage(f.kv).readCustomAccents(), QStringList{"#222222"});
        accent.restoreDefault();
        QCOMPARE(f.deck->accent(), QStringLiteral("#c4b5ff"));
        QCOMPARE(DeckStorage(f.kv).loadConfig().accent(), QStringLiteral("#c4b5ff"));
    }

    // The longer side is brought down to 128 and the other follows in proportion: 100 x 1000 gives
    // 12.8, rounded to 13. For 2000 x 1 the height would be 0.064, so it is held at 1 to keep the
    // image from being empty.
    void uploadedIconsAreAtMost128Pixels_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QSize>("expected");
        QTest::newRow("wide") << QSize(600, 300) << QSize(128, 64);
        QTest::newRow("tall, rounded") << QSize(100, 1000) << QSize(13, 128);
        QTest::newRow("small is not enlarged") << QSize(40, 20) << QSize(40, 20);
        QTest::newRow("a thin line keeps a pixel") << QSize(2000, 1) << QSize(128, 1);
    }
    void uploadedIconsAreAtMost128Pixels()
    {
        QFETCH(QSize, size);
        QFETCH(QSize, expected);
        QTemporaryDir dir;
        QImage image(size, QImage::Format_ARGB32);
        image.fill(Qt::red);
        const QString path = dir.filePath(QStringLiteral("picture.png"));
        QVERIFY(image.save(path));
        // The temporary fixture lives until the end of this statement, which is enough because the
        // reference is kept as a string of its own.
        const QString reference = DeckViewFixture().view->dialogs()->uploadIcon(QUrl::fromLocalFile(path));
        QVERIFY(reference.startsWith(QStringLiteral("img:data:image/png;base64,")));
        // 26 is the length of the prefix checked above, so what is left is the base64 text alone.
        const QImage stored = QImage::fromData(QByteArray::fromBase64(reference.mid(26).toLatin1()), "PNG");
        QCOMPARE(stored.size(), expected);
    }

    void unreadablePicturesGiveNoIcon_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("not a picture") << QStringLiteral("text.png");
        QTest::newRow("empty") << QStringLiteral("empty.png");
        QTest::newRow("missing") << QStringLiteral("missing.png");
        // 20,000 x 20,000: refused by the image allocation limit, quickly, not decoded.
        QTest::newRow("20000 x 20000") << QStringLiteral(QUENZA_TEST_DATA "/huge-20000.png");
    }
    void unreadablePicturesGiveNoIcon()
    {
        QFETCH(QString, file);
        // Both files are written for every row, while missing.png is never created, so that row
        // meets a path with no file behind it.
        QTemporaryDir dir;
        QFile text(dir.filePath(QStringLiteral("text.png")));
        QVERIFY(text.open(QIODevice::WriteOnly));
        text.write("not a picture");
        // Closing flushes the text to the disk before the upload reads the file by its path.
        text.close();
        QFile empty(dir.filePath(QStringLiteral("empty.png")));
        QVERIFY(empty.open(QIODevice::WriteOnly));
        empty.close();
        // Plain names are looked up in the temporary directory; an absolute path, as the test data
        // may have, is used as it stands.
        const QString path = QFileInfo(file).isAbsolute() ? file : dir.filePath(file);
        QCOMPARE(DeckViewFixture().view->dialogs()->uploadIcon(QUrl::fromLocalFile(path)), QString());
    }

    void hugeMonochromePictureGivesAnIconOrNothingWithoutHanging()
    {
        // 20,000 x 20,000 at one bit a pixel: small on the disk; either refused or
        // brought down to 128 px, never decoded into gigabytes.
        const std::optional<QString> reference = iconupload::fromFile(
            QStringLiteral(QUENZA_TEST_DATA "/huge-mono-20000.png"));
        // Having no icon passes too. If there is one, the square source must come out as 128 x
        // 128.
        if (reference) {
            const QImage stored = QImage::fromData(QByteArray::fromBase64(reference->mid(26).toLatin1()), "PNG");
            QCOMPARE(stored.size(), QSize(128, 128));
        }
    }
};

// Runs the tests under a QCoreApplication, so no display is needed; QImage works without one. The
// generated moc file is included below because the Q_OBJECT class is declared in a source file.
QTEST_GUILESS_MAIN(DeckDialogsTest)
#include "DeckDialogsTest.moc"
