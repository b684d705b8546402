/*
 * Checks the item models and the avatar view that DeckView puts over a deck, with no window and no
 * connection. A test usually stores a profile, loads a hotkey list through the fixture, changes
 * the deck or the view, and reads the result back through the view's models. The helpers flatten
 * those models into string lists, so a whole listing or layout is compared in one step. Signal
 * spies and QAbstractItemModelTester objects check how a model gets to its new state as well as
 * what it ends up holding, so they are created before the change they watch.
 */
#include "DeckViewFixture.h"
#include "views/AvatarPicture.h"
#include "views/DeckViewRules.h"

#include <QAbstractItemModelTester>
#include <QMetaEnum>
#include <QImage>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>

using namespace quenza;
using quenza::testing::DeckViewFixture;

namespace {

// Five hotkeys: two in [Face], one in [Hair], two without a category.
Json sampleList()
{
    // The two [Face] hotkeys stand apart in the list, as do the two without a category. A listing
    // by group therefore has to gather them and cannot just pass the list through.
    return Json::array({
        DeckViewFixture::hotkey("h1", "[Face]Smile", "Ctrl + 1"),
        DeckViewFixture::hotkey("h2", "Wave"),
        DeckViewFixture::hotkey("h3", "[Hair]Blonde", "Shift + H"),
        DeckViewFixture::hotkey("h4", "[Face]Angry", "Ctrl + 2"),
        DeckViewFixture::hotkey("h5", "Sleep"),
    });
}

// Reads one named role from every row as text. Numbers become decimal strings, which is why the
// callers compare counts with "5" or "3".
QStringList column(const QAbstractItemModel &model, const QByteArray &role)
{
    // The -1 matters for a role name the model does not have. Without it QHash would return a
    // default key of 0, which is Qt::DisplayRole, and the helper could return unrelated text.
    const int roleId = model.roleNames().key(role, -1);
    QStringList out;
    for (int row = 0; row < model.rowCount(); ++row)
        out.append(model.index(row, 0).data(roleId).toString());
    return out;
}

// Joins the cards of all lines in display order, so the result does not depend on how many columns
// the lines are broken into. Rows without a card model are passed over.
QStringList listedIds(DeckView &view)
{
    QStringList out;
    for (const HotkeyLineRow &line : view.lines()->rows())
        if (line.cards)
            out += column(*line.cards, "hotkeyId");
    return out;
}

// The groups whose cards are listed, in order.
QStringList listedGroups(DeckView &view)
{
    // A group with more cards than columns has several lines, so repeats are dropped. The ids come
    // from the card lines and not from the headers, because a single tab shows no headers.
    QStringList out;
    for (const HotkeyLineRow &line : view.lines()->rows())
        if (line.kind == LineKind::Line && !out.contains(line.groupId))
            out.append(line.groupId);
    return out;
}

// The rows of the toggles list as "kind group" texts, lines with their cards.
QStringList layout(DeckView &view)
{
    QStringList out;
    for (const HotkeyLineRow &line : view.lines()->rows()) {
        // The enum key in lower case becomes the first word. With the group id, the joined card
        // ids and the end mark, a row reads "line Face h4,h1 last".
        const QString kind = QString::fromLatin1(QMetaEnum::fromType<LineKind::Kind>().valueToKey(line.kind)).toLower();
        QString text = kind + QLatin1Char(' ') + line.groupId;
        // Only this kind of row has its card model dereferenced here; the other kinds consist of
        // the kind and the group id.
        if (line.kind == LineKind::Line)
            text += QLatin1Char(' ') + column(*line.cards, "hotkeyId").join(QLatin1Char(','))
                + (line.lastInGroup ? QStringLiteral(" last") : QString());
        out.append(text);
    }
    return out;
}

} // namespace

// Each test function builds its own DeckViewFixture, so no deck state passes from one test or data
// row to the next. Qt Test runs a function once per row of the function with the same name and the
// suffix _data.
class DeckViewModelsTest : public QObject {
    Q_OBJECT

private slots:
    // The expected ids rest on the order stored by listing(), which names h4, h1 and h2. The
    // hotkeys it leaves out, h3 and h5, follow in list order, giving h4, h1, h2, h3, h5. Grouped
    // by first occurrence this is Face (h4, h1), uncat (h2, h5), Hair (h3). Inside a tab the cards
    // form one group with the id "__single".
    void listing_data()
    {
        QTest::addColumn<QString>("tab");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QStringList>("groups");
        QTest::addColumn<QStringList>("ids");

        // Groups follow the first occurrence of each key in the ordered list.
        QTest::newRow("all, hotkey order")
            << "all"
            << "" << QStringList{"Face", "uncat", "Hair"} << QStringList{"h4", "h1", "h2", "h5", "h3"};
        QTest::newRow("category tab") << "Face"
                                      << "" << QStringList{"__single"} << QStringList{"h4", "h1"};
        QTest::newRow("uncategorized tab") << "uncat"
                                           << "" << QStringList{"__single"} << QStringList{"h2", "h5"};
        QTest::newRow("key text") << "all"
                                  << "ctrl" << QStringList{"Face"} << QStringList{"h4", "h1"};
        QTest::newRow("name, any case") << "all"
                                        << "BLOND" << QStringList{"Hair"} << QStringList{"h3"};
        QTest::newRow("blank query lists all")
            << "all"
            << "   " << QStringList{"Face", "uncat", "Hair"} << QStringList{"h4", "h1", "h2", "h5", "h3"};
        // The query is compared untrimmed.
        QTest::newRow("untrimmed query") << "all"
                                         << " wave" << QStringList{} << QStringList{};
        QTest::newRow("search inside a tab") << "Face"
                                             << "smile" << QStringList{"__single"} << QStringList{"h1"};
    }

    void listing()
    {
        QFETCH(QString, tab);
        QFETCH(QString, query);
        QFETCH(QStringList, groups);
        QFETCH(QStringList, ids);

        DeckViewFixture f;
        // The order is put into storage before the model is followed, so that it is there when the
        // hotkeys arrive.
        f.storeProfile(Json{{"hotkeyOrder", Json::array({"h4", "h1", "h2"})}});
        f.loadModel(sampleList());
        // Created after the load, the tester watches the changes made by the tab and the query. It
        // reports a broken model contract, such as wrong row signals, as a test failure.
        QAbstractItemModelTester tester(f.view->lines(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.deck->setActiveTab(tab);
        f.deck->setSearchQuery(query);

        QCOMPARE(listedGroups(*f.view), groups);
        QCOMPARE(listedIds(*f.view), ids);
        QCOMPARE(f.view->listedCount(), ids.size());
        // Hotkeys exist in every row of this test, so an empty listing means that nothing matched.
        // A listing with cards has no empty text at all.
        QCOMPARE(f.view->emptyTextKey(), ids.isEmpty() ? QStringLiteral("hkNoMatch") : QString());
    }

    void emptyTextWithoutHotkeys()
    {
        DeckViewFixture f;
        // The text is the same before a model is followed and after a model arrives with an empty
        // list.
        QCOMPARE(f.view->emptyTextKey(), QStringLiteral("hkEmpty"));
        f.loadModel(Json::array());
        QCOMPARE(f.view->emptyTextKey(), QStringLiteral("hkEmpty"));
        QCOMPARE(f.view->lines()->rowCount(), 0);

        // The followed VTube Studio could not list the model's hotkeys: the deck says
        // so until a list (even an empty one) arrives.
        const int port = f.deck->instances()[0].port;
        // The instance is first reported as connected and showing the followed model, so that the
        // later report for this port concerns the model on view.
        f.deck->onInstanceStatusChange(port, VtsStatus::Connected);
        f.deck->onInstanceModelChanged(port, DeckViewFixture::Model, QStringLiteral("M"));
        // The spy starts after the status and model reports, so a signal they cause cannot satisfy
        // the check below.
        QSignalSpy emptyText(f.view.get(), &DeckView::emptyTextChanged);
        f.deck->onInstanceHotkeysUnreadable(port);
        QVERIFY(!emptyText.isEmpty());
        QCOMPARE(f.view->emptyTextKey(), QStringLiteral("hkUnreadable"));
        // Even an empty list counts as an answer: the text goes from unreadable back to plain
        // empty.
        f.deck->onInstanceHotkeysLoaded(port, Json::array());
        QCOMPARE(f.view->emptyTextKey(), QStringLiteral("hkEmpty"));
    }

    void tabsCountAndHideEmptyUncategorized()
    {
        DeckViewFixture f;
        // Attached before the load, so the first filling of the tabs is checked too.
        QAbstractItemModelTester tester(f.view->tabs(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        f.loadModel(sampleList());
        // The tabs put uncat last, unlike the lines of the "All" view, where a group's place
        // follows its first hotkey. The counts add up: 2 + 1 + 2 makes the 5 of "all".
        QCOMPARE(column(*f.view->tabs(), "tabId"), (QStringList{"all", "Face", "Hair", "uncat"}));
        QCOMPARE(column(*f.view->tabs(), "count"), (QStringList{"5", "2", "1", "2"}));

        f.loadModel(Json::array({DeckViewFixture::hotkey("h1", "[Face]Smile")}));
        // With a single [Face] hotkey left, both the Hair tab and the uncategorized tab go.
        QCOMPARE(column(*f.view->tabs(), "tabId"), (QStringList{"all", "Face"}));
    }

    // Headers and dividers only in the "All" view; each group broken into lines of
    // `columns` cards, its last line marked; a new column count lays the lines out again.
    void linesFollowGroupsAndColumns()
    {
        DeckViewFixture f;
        f.storeProfile(Json{{"hotkeyOrder", Json::array({"h4", "h1", "h2"})}});
        f.loadModel(sampleList());
        QAbstractItemModelTester tester(f.view->lines(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // One column gives each card its own line, ten rows in all. A divider carries the id of
        // the group after it, and the first group has none before it.
        f.view->lines()->setColumns(1);
        QCOMPARE(
            layout(*f.view),
            (QStringList{"header Face", "line Face h4", "line Face h1 last", "divider uncat", "header uncat",
                         "line uncat h2", "line uncat h5 last", "divider Hair", "header Hair", "line Hair h3 last"}));
        // Two columns join each pair into one line, which is then also the last of its group:
        // eight rows instead of ten.
        f.view->lines()->setColumns(2);
        QCOMPARE(layout(*f.view),
                 (QStringList{"header Face", "line Face h4,h1 last", "divider uncat", "header uncat",
                              "line uncat h2,h5 last", "divider Hair", "header Hair", "line Hair h3 last"}));
        // The tab changes while two columns are still set; going back to one then splits the pair
        // again, now without header or divider.
        f.deck->setActiveTab(QStringLiteral("Face"));
        f.view->lines()->setColumns(1);
        QCOMPARE(layout(*f.view), (QStringList{"line __single h4", "line __single h1 last"}));
    }

    // A change to one hotkey touches its card only: the lines stay, and of the
    // line models only the card's own reports a change.
    void rowsUpdateInPlace()
    {
        DeckViewFixture f;
        f.loadModel(sampleList());
        f.view->lines()->setColumns(2);
        HotkeyLinesModel *lines = f.view->lines();
        // Row 0 is the Face header, so row 1 is the first line of cards. With no stored order it
        // holds h1 and h4.
        HotkeyCardsModel *face = lines->rows().at(1).cards;
        QCOMPARE(column(*face, "hotkeyId"), (QStringList{"h1", "h4"}));
        QAbstractItemModelTester lineTester(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester cardTester(face, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester pinTester(f.view->pins(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy lineResets(lines, &QAbstractItemModel::modelReset);
        QSignalSpy lineInserts(lines, &QAbstractItemModel::rowsInserted);
        QSignalSpy lineChanges(lines, &QAbstractItemModel::dataChanged);
        // QSignalSpy is a QObject and cannot be copied into a list, so the spies live on the heap
        // and are held by pointer.
        QList<QSignalSpy *> otherChanges;
        for (const HotkeyLineRow &line : lines->rows())
            if (line.cards && line.cards != face)
                otherChanges.append(new QSignalSpy(line.cards, &QAbstractItemModel::dataChanged));
        // A failing QCOMPARE returns from the function at once; the guard frees the spies on that
        // path as well.
        auto cleanup = qScopeGuard([&] { qDeleteAll(otherChanges); });
        QSignalSpy cardChanges(face, &QAbstractItemModel::dataChanged);
        QSignalSpy cardInserts(face, &QAbstractItemModel::rowsInserted);
        QSignalSpy cardRemovals(face, &QAbstractItemModel::rowsRemoved);

        f.deck->togglePin(QStringLiteral("h4"));
        QCOMPARE(lines->rows().at(1).cards, face);
        QCOMPARE(lineResets.count() + lineInserts.count() + lineChanges.count(), 0);
        QCOMPARE(cardChanges.count(), 1);
        // The first argument of dataChanged is the top left index. Row 1 is h4, the hotkey just
        // pinned.
        QCOMPARE(cardChanges.first().at(0).toModelIndex().row(), 1);
        for (QSignalSpy *spy : otherChanges)
            QCOMPARE(spy->count(), 0);
        QCOMPARE(column(*f.view->pins(), "hotkeyId"), QStringList{"h4"});

        // A new order hands the places their new hotkeys: the cards stay.
        f.view->reorderHotkeys(QStringLiteral("h4"), QStringLiteral("h1"));
        QCOMPARE(column(*face, "hotkeyId"), (QStringList{"h4", "h1"}));
        // Swapping h1 and h4 must not show up as a removal and an insertion, since the view would
        // then destroy and rebuild the cards.
        QCOMPARE(cardInserts.count() + cardRemovals.count(), 0);
    }

    // Another model's list rebinds the rows and cards the list has, place by place:
    // only the places past the end of the shorter layout come or go.
    void newListKeepsPlaces()
    {
        DeckViewFixture f;
        f.loadModel(sampleList());
        f.view->lines()->setColumns(2);
        HotkeyLinesModel *lines = f.view->lines();
        // Header and divider rows are kept here as well, with whatever their cards pointer holds,
        // so that indices match row numbers in the comparison below.
        std::vector<HotkeyCardsModel *> before;
        for (const HotkeyLineRow &line : lines->rows())
            before.push_back(line.cards);
        HotkeyCardsModel *face = lines->rows().at(1).cards;
        QAbstractItemModelTester lineTester(lines, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QAbstractItemModelTester cardTester(face, QAbstractItemModelTester::FailureReportingMode::QtTest);
        QSignalSpy lineInserts(lines, &QAbstractItemModel::rowsInserted);
        QSignalSpy lineRemovals(lines, &QAbstractItemModel::rowsRemoved);
        QSignalSpy cardInserts(face, &QAbstractItemModel::rowsInserted);
        QSignalSpy cardRemovals(face, &QAbstractItemModel::rowsRemoved);

        QCoro::waitFor(f.deck->applyHotkeyList(Json::array({
                                                   DeckViewFixture::hotkey("k1", "[Eyes]Blink"),
                                                   DeckViewFixture::hotkey("k2", "[Eyes]Stare"),
                                                   DeckViewFixture::hotkey("k3", "Jump"),
                                               }),
                                               QString(), QString()));
        QCOMPARE(layout(*f.view),
                 (QStringList{"header Eyes", "line Eyes k1,k2 last", "divider uncat", "header uncat",
                              "line uncat k3 last"}));
        QCOMPARE(lineInserts.count(), 0);
        // Eight rows shrink to five. The three surplus rows at the end go in one removal, hence
        // one signal and not three.
        QCOMPARE(lineRemovals.count(), 1);
        for (int i = 0; i < lines->rowCount(); ++i)
            QCOMPARE(lines->rows().at(size_t(i)).cards, before.at(size_t(i)));
        // Eyes has two cards just as Face had, so the line's model takes the new hotkeys without
        // gaining or losing a row.
        QCOMPARE(cardInserts.count() + cardRemovals.count(), 0);

        QCoro::waitFor(f.deck->applyHotkeyList(sampleList(), QString(), QString()));
        QCOMPARE(layout(*f.view),
                 (QStringList{"header Face", "line Face h1,h4 last", "divider uncat", "header uncat",
                              "line uncat h2,h5 last", "divider Hair", "header Hair", "line Hair h3 last"}));
        // Growing back from five rows to eight is likewise one insertion. The spy has counted
        // since before the first list, so this is the total for both changes.
        QCOMPARE(lineInserts.count(), 1);
    }

    // In the "All" view a card dropped on another category's card stays where it is.
    void reorderOnlyWithinGroup()
    {
        DeckViewFixture f;
        f.loadModel(sampleList());
        const QStringList before = f.deck->hotkeyOrder();
        f.view->reorderHotkeys(QStringLiteral("h1"), QStringLiteral("h3"));
        QCOMPARE(f.deck->hotkeyOrder(), before);
        // The listing is h1, h4, h2, h5, h3 because the groups gather their hotkeys; the
        // underlying order is still h1 to h5.
        QCOMPARE(listedIds(*f.view), (QStringList{"h1", "h4", "h2", "h5", "h3"}));

        f.deck->setActiveTab(QStringLiteral("uncat"));
        f.view->reorderHotkeys(QStringLiteral("h5"), QStringLiteral("h2"));
        // Within one category the drop is accepted, and the dragged h5 takes the place in front of
        // h2.
        QCOMPARE(listedIds(*f.view), (QStringList{"h5", "h2"}));
    }

    // Of the two stored cycles, s1 plays as a loop and is not listed, while s2 plays a set number
    // of times and is. The combo c1 is listed beside it.
    void actionsListCombosAndCountedCycles()
    {
        DeckViewFixture f;
        f.storeProfile(Json{
            {"combos", Json::array({Json{{"id", "c1"}, {"name", "Pair"}, {"members", Json::array({"h1", "h2"})}}})},
            {"schedules",
             Json::array({Json{{"id", "s1"}, {"name", "Loop"}, {"playMode", "loop"}, {"steps", Json::array()}},
                          Json{{"id", "s2"},
                               {"name", "Walk"},
                               {"playMode", "times"},
                               {"times", 3},
                               {"steps", Json::array({Json{{"action", "gap"}, {"delay", 1.5}, {"unit", "m"}}})}}})},
            {"actionOrder", Json::array({"s2", "c1"})},
        });
        f.loadModel(sampleList());
        ActionsModel *actions = f.view->actions();
        QAbstractItemModelTester tester(actions, QAbstractItemModelTester::FailureReportingMode::QtTest);

        QCOMPARE(column(*actions, "actionId"), (QStringList{"s2", "c1"}));
        // The only step of s2 is a gap of 1.5 with the unit "m", shown as "1.5m". A combo has no
        // duration text, counts as played once, and is the one with members.
        QCOMPARE(column(*actions, "duration"), (QStringList{"1.5m", ""}));
        QCOMPARE(column(*actions, "times"), (QStringList{"3", "1"}));
        QCOMPARE(column(*actions, "memberCount"), (QStringList{"0", "2"}));

        f.view->reorderActions(QStringLiteral("c1"), QStringLiteral("s2"));
        QCOMPARE(column(*actions, "actionId"), (QStringList{"c1", "s2"}));
    }

    void onlyLoopCyclesLeaveActionsEmpty()
    {
        DeckViewFixture f;
        f.storeProfile(Json{{"schedules", Json::array({Json{{"id", "s1"}, {"name", "Loop"}, {"playMode", "loop"}}})}});
        f.loadModel(sampleList());
        // The profile does hold a cycle and the hotkeys are loaded, yet a loop alone adds no row.
        QCOMPARE(f.view->actions()->rowCount(), 0);
    }

    void hotkeyMenuStaysInsideViewport_data()
    {
        QTest::addColumn<MenuKind::Kind>("kind");
        QTest::addColumn<QPointF>("pointer");
        QTest::addColumn<QPointF>("expected");
        QTest::newRow("hotkey, room enough") << MenuKind::Hotkey << QPointF(100, 80) << QPointF(100, 80);
        // A menu opened at (1400, 850) would run over the 1440 by 880 viewport, so it is moved
        // back to (1210, 560). The combo row below uses the same pointer and is not moved.
        QTest::newRow("hotkey, near the corner")
            << MenuKind::Hotkey << QPointF(1400, 850) << QPointF(1440 - 230, 880 - 320);
        QTest::newRow("combo at the pointer") << MenuKind::Combo << QPointF(1400, 850) << QPointF(1400, 850);
    }

    void hotkeyMenuStaysInsideViewport()
    {
        QFETCH(MenuKind::Kind, kind);
        QFETCH(QPointF, pointer);
        QFETCH(QPointF, expected);
        DeckViewFixture f;
        f.view->openContextMenu(kind, QStringLiteral("h1"), pointer.x(), pointer.y(), 1440, 880);
        const std::optional<ContextMenuRequest> &menu = f.deck->ctxMenu();
        // QVERIFY leaves the test when no menu is open, so the dereferences below it are reached
        // only with a request present.
        QVERIFY(menu);
        QCOMPARE(menu->kind, kind);
        QCOMPARE(menu->target, QStringLiteral("h1"));
        QCOMPARE(menu->pos, expected);
    }

    void avatarShowsPictureIconOrPlaceholder()
    {
        DeckViewFixture f;
        ModelAvatarView *avatar = f.view->avatar();
        QVERIFY(!avatar->modelLoaded());
        QVERIFY(!avatar->hasPicture());
        QCOMPARE(avatar->modelIcon(), QString());

        const QString icon = QStringLiteral("data:image/png;base64,AAAA");
        // The icon is cached before the model is followed, so the avatar finds it at that moment.
        // It fills modelIcon but does not count as a picture.
        DeckStorage(f.kv).writeModelIconCache(DeckViewFixture::Model, icon);
        f.deck->followModel(DeckViewFixture::Model);
        QVERIFY(avatar->modelLoaded());
        QCOMPARE(avatar->modelIcon(), icon);
        QVERIFY(!avatar->hasPicture());
    }

    // The limit is the largest distance the picture may be moved from the centre on either axis,
    // in both directions. It grows with the zoom.
    void avatarPanLimits_data()
    {
        QTest::addColumn<double>("scale");
        QTest::addColumn<double>("limit");
        QTest::newRow("scale 1") << 1.0 << 26.0;
        QTest::newRow("scale 3") << 3.0 << 200.0;
    }

    void avatarPanLimits()
    {
        QFETCH(double, scale);
        QFETCH(double, limit);
        DeckViewFixture f;
        f.deck->followModel(DeckViewFixture::Model);
        ModelAvatar stored;
        stored.src = *avatarpicture::toDataUrl(QImage(8, 8, QImage::Format_RGB32));
        DeckStorage(f.kv).storeModelAvatar(DeckViewFixture::Model, stored);
        ModelAvatarView *avatar = f.view->avatar();
        // The picture was stored behind the view's back, after the model was followed, so the
        // avatar has to read it again before it can be zoomed and panned.
        avatar->reload();
        avatar->setZoom(scale);

        // The first two arguments are the offsets at the start of the drag and the last two the
        // distance dragged. From (0, 0) a drag of (1000, -1000) stops at (limit, -limit).
        avatar->panTo(0, 0, 1000, -1000);
        QCOMPARE(avatar->offsetX(), limit);
        QCOMPARE(avatar->offsetY(), -limit);
        avatar->panTo(avatar->offsetX(), avatar->offsetY(), -10, 5);
        // The new drag starts from the clamped offset, not from the 1000 asked for before: at
        // scale 3 this gives 200 - 10 = 190.
        QCOMPARE(avatar->offsetX(), limit - 10);
        // Written at once.
        const ModelAvatar reread = DeckStorage(f.kv).readModelAvatar(DeckViewFixture::Model);
        QCOMPARE(reread.x, limit - 10);
        QCOMPARE(reread.scale, scale);

        // Zooming out pulls the offsets inside the new bound.
        avatar->setZoom(1);
        // At scale 3 the vertical offset is -195 and is pulled in to -26. At scale 1 it is -21,
        // already inside the bound, and stays.
        QCOMPARE(avatar->offsetY(), std::max(-26.0, -limit + 5));
    }

    // The longer side is brought down to 512 and the other follows in proportion: 2048 x 600 is
    // divided by 4 and gives 512 x 150. For 4000 x 2 the height would come to about 0.26, so it is
    // held at one pixel.
    void avatarPictureScaledTo512_data()
    {
        QTest::addColumn<QSize>("source");
        QTest::addColumn<QSize>("stored");
        QTest::newRow("wide") << QSize(2048, 600) << QSize(512, 150);
        QTest::newRow("tall") << QSize(300, 1024) << QSize(150, 512);
        QTest::newRow("small, never enlarged") << QSize(40, 30) << QSize(40, 30);
        QTest::newRow("thin, at least one pixel") << QSize(4000, 2) << QSize(512, 1);
    }

    void avatarPictureScaledTo512()
    {
        QFETCH(QSize, source);
        QFETCH(QSize, stored);
        QImage image(source, QImage::Format_ARGB32);
        // A QImage made from a size has undefined pixels, so it is filled before it is encoded.
        image.fill(Qt::red);
        const std::optional<QString> url = avatarpicture::toDataUrl(image);
        QVERIFY(url);
        QVERIFY(url->startsWith(QStringLiteral("data:image/png;base64,")));
        // The prefix checked above is 22 characters long; what follows it is the Base64 text of
        // the PNG. Decoding it measures the picture that was really stored.
        const QImage decoded = QImage::fromData(QByteArray::fromBase64(url->mid(22).toLatin1()), "PNG");
        QCOMPARE(decoded.size(), stored);
    }

    void unreadablePictureIsIgnored()
    {
        DeckViewFixture f;
        f.deck->followModel(DeckViewFixture::Model);
        // The spy is made after the model is followed, so it counts only what the failed choice
        // causes, which must be nothing.
        QSignalSpy changed(f.view->avatar(), &ModelAvatarView::avatarChanged);
        f.view->avatar()->choosePicture(QUrl::fromLocalFile(QStringLiteral("/nonexistent/picture.png")));
        QCOMPARE(changed.count(), 0);
        QVERIFY(!f.view->avatar()->hasPicture());
    }
};

QTEST_MAIN(DeckViewModelsTest)
#include "DeckViewModelsTest.moc"
