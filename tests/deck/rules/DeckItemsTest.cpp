// The hotkeys of Live2D items loaded into VTube Studio's scene: their cards come and
// go with the items, run on their instance, and leave the model's stored profile alone.

#include "DeckFixture.h"
#include "LoopbackDeckRig.h"

#include "deck/ItemCards.h"
#include "Timings.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

constexpr int Wait = 5000;
const QString Hat = QStringLiteral("witch_hat");

// Lets the item event (or, without events, the next poll) and the reads after it run.
void settle(DeckFixture &f)
{
    f.scheduler.advance(testing::timing::modelPollMs);
}

QStringList itemCardIds(const DeckStore &deck)
{
    QStringList ids;
    for (const DeckHotkey &h : deck.hotkeys()) {
        if (h.item)
            ids.append(h.id);
    }
    return ids;
}

QStringList itemCategoryNames(const DeckStore &deck)
{
    QStringList names;
    for (const HotkeyCategory &c : deck.categories()) {
        if (c.fromItem)
            names.append(c.name);
    }
    return names;
}

QString hatHotkey(DeckFixture &f, int index)
{
    return f.vts().itemFiles().front().hotkeys[size_t(index)].id;
}

QStringList storedIds(const Json &profile, const char *member)
{
    QStringList ids;
    const Json value = profile.value(member, Json());
    if (value.is_array()) {
        for (const Json &entry : value)
            ids.append(QString::fromStdString(entry.is_string() ? entry.get<std::string>() : entry.value("id", "")));
    } else if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            ids.append(QString::fromStdString(it.key()));
    }
    return ids;
}

} // namespace

class DeckItemsTest : public QObject {
    Q_OBJECT
private slots:
    void cardsFollowTheScene_data();
    void cardsFollowTheScene();
    void triggerRunsOnTheInstance();
    void staleTriggerShowsWhy();
    void modelDataStaysTheModels();
    void itemCardsTakeNoSettings();
    void itemPressInVtubeStudioFlipsNoModelCard();
    void cardsOutliveAModelSwitch();
    void itemLoadedOverLoopback();
};

void DeckItemsTest::cardsFollowTheScene_data()
{
    QTest::addColumn<bool>("events");
    QTest::newRow("through ItemEvent") << true;
    QTest::newRow("through the poll") << false;
}

void DeckItemsTest::cardsFollowTheScene()
{
    QFETCH(bool, events);
    DeckFixture f(DeckFixture::configWithPorts({DeckFixture::Port}), {DeckFixture::Port}, events);
    const QStringList modelOrder = f.deck().hotkeyOrder();
    const QString first = *f.vts().loadItem(Hat);
    QVERIFY(f.vts().loadItem(QStringLiteral("star.png"))); // a picture: no hotkeys, no tab
    settle(f);
    const QStringList firstCards = {deck::itemCardId(first, hatHotkey(f, 0)), deck::itemCardId(first, hatHotkey(f, 1)),
                                    deck::itemCardId(first, hatHotkey(f, 2))};
    QCOMPARE(itemCardIds(f.deck()), firstCards);
    QCOMPARE(itemCategoryNames(f.deck()), QStringList{Hat});
    for (const QString &id : firstCards) {
        QCOMPARE(f.deck().hotkey(id)->cat, std::optional<QString>(QStringLiteral("item:") + first));
        QCOMPARE(f.deck().hotkey(id)->item->instanceId, first);
    }
    QCOMPARE(f.deck().hotkey(firstCards[1])->name, QStringLiteral("Sparkles"));
    // The cards come after the model's, which keep their order.
    QCOMPARE(f.deck().hotkeyOrder(), modelOrder + firstCards);

    // A second hat: two tabs told apart, each with its own cards.
    const QString second = *f.vts().loadItem(Hat);
    settle(f);
    QCOMPARE(itemCategoryNames(f.deck()),
             QStringList({QStringLiteral("witch_hat (1)"), QStringLiteral("witch_hat (2)")}));
    QCOMPARE(itemCardIds(f.deck()).size(), qsizetype(6));
    QVERIFY(f.deck().hotkey(deck::itemCardId(second, hatHotkey(f, 0))));

    // The tab of an unloaded item, shown when it goes, gives way to "all".
    f.deck().setActiveTab(QStringLiteral("item:") + first);
    QVERIFY(f.vts().unloadItem(first));
    settle(f);
    QCOMPARE(itemCategoryNames(f.deck()), QStringList{Hat});
    QVERIFY(!f.deck().hotkey(firstCards[0]));
    QCOMPARE(f.deck().activeTab(), QStringLiteral("all"));
    QVERIFY(f.vts().unloadItem(second));
    settle(f);
    QCOMPARE(itemCardIds(f.deck()), QStringList{});
    QCOMPARE(itemCategoryNames(f.deck()), QStringList{});
    QCOMPARE(f.deck().hotkeyOrder(), modelOrder);
}

void DeckItemsTest::triggerRunsOnTheInstance()
{
    DeckFixture f(DeckFixture::configWithPorts({8001, 8002}), {8001, 8002});
    const QString instance = *f.vts(8001).loadItem(Hat);
    settle(f);
    f.clearSent();
    const QString card = deck::itemCardId(instance, hatHotkey(f, 1));
    QCOMPARE(f.trigger(card), std::optional<bool>(true));
    // Only the VTube Studio that has the item is asked, with the instance and the item's hotkey ID.
    QCOMPARE(f.triggered(8002), QStringList{});
    const auto sent = f.vts(8001).requestsOfType(QStringLiteral("HotkeyTriggerRequest"));
    QCOMPARE(sent.size(), size_t(1));
    QCOMPARE(QString::fromStdString(sent[0].data.value("hotkeyID", std::string())), hatHotkey(f, 1));
    QCOMPARE(QString::fromStdString(sent[0].data.value("itemInstanceID", std::string())), instance);
    // The item's expression toggled on; the model's expression state is not asked for it.
    QVERIFY(f.enabled(card));
    QVERIFY(!f.sent(8001).contains(QStringLiteral("ExpressionStateRequest")));
    // A model card still goes to every VTube Studio, without an instance.
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true));
    QCOMPARE(f.triggered(8002), QStringList{QStringLiteral("A")});
    QVERIFY(!f.vts(8001).requestsOfType(QStringLiteral("HotkeyTriggerRequest")).back().data.contains("itemInstanceID"));
}

void DeckItemsTest::staleTriggerShowsWhy()
{
    // Without events the deck learns of the unloaded item at the next poll only.
    DeckFixture f(DeckFixture::configWithPorts({DeckFixture::Port}), {DeckFixture::Port}, false);
    const QString instance = *f.vts().loadItem(Hat);
    settle(f);
    const QString card = deck::itemCardId(instance, hatHotkey(f, 0));
    QVERIFY(f.deck().hotkey(card));
    QVERIFY(f.vts().unloadItem(instance));
    QCOMPARE(f.trigger(card), std::optional<bool>(false));
    QCOMPARE(f.deck().refusalReason(card), std::optional<QString>(QStringLiteral("refusedItemGone")));
    settle(f);
    QVERIFY(!f.deck().hotkey(card));
}

void DeckItemsTest::modelDataStaysTheModels()
{
    DeckFixture f;
    f.deck().reorderHotkeys(QStringLiteral("C"), QStringLiteral("A"));
    const QStringList userOrder = f.deck().hotkeyOrder();
    const Json before = f.storedProfile();
    const QString instance = *f.vts().loadItem(Hat);
    settle(f);
    const QString card = deck::itemCardId(instance, hatHotkey(f, 1));

    // Clicks and moves among item and model cards are saved without any item card.
    QCOMPARE(f.trigger(card), std::optional<bool>(true));
    f.deck().reorderHotkeys(card, QStringLiteral("C"));
    f.deck().reorderHotkeys(QStringLiteral("B"), card);
    const Json stored = f.storedProfile();
    for (const char *member : {"hotkey_meta", "hotkeyOrder", "pinned"}) {
        for (const QString &id : storedIds(stored, member))
            QVERIFY2(!id.startsWith(QLatin1String("item:")), member);
    }
    QCOMPARE(stored.value("categories", Json::array()), before.value("categories", Json::array()));
    QCOMPARE(storedIds(stored, "hotkey_meta"), storedIds(before, "hotkey_meta"));

    // Unloaded, the item leaves the model's cards in the user's order, as moved meanwhile.
    QVERIFY(f.vts().unloadItem(instance));
    settle(f);
    QStringList expected = userOrder;
    expected.move(expected.indexOf(QStringLiteral("B")), 0);
    QCOMPARE(f.deck().hotkeyOrder(), expected);
    QCOMPARE(storedIds(f.storedProfile(), "hotkeyOrder"), expected);
}

void DeckItemsTest::itemCardsTakeNoSettings()
{
    DeckFixture f;
    const QString instance = *f.vts().loadItem(Hat);
    settle(f);
    const QString card = deck::itemCardId(instance, hatHotkey(f, 0));
    f.deck().togglePin(card);
    f.deck().toggleLock(card);
    f.meta(card, Json{{"cooldown", 5}, {"icon", "star"}});
    const DeckHotkey *h = f.deck().hotkey(card);
    QVERIFY(!h->pinned && !h->locked);
    QCOMPARE(h->cooldown, 0.0);
    QCOMPARE(f.deck().pinnedIds(), QStringList{});
    QVERIFY(h->icon != std::optional<QString>(QStringLiteral("star")));
    // Locked or cooling down, it would refuse this click.
    QCOMPARE(f.trigger(card), std::optional<bool>(true));
}

void DeckItemsTest::itemPressInVtubeStudioFlipsNoModelCard()
{
    DeckFixture f;
    // An item whose hotkey IDs are the model's: only the event's item flag tells them apart.
    mock::MockItemFile twin{QStringLiteral("twin"), QStringLiteral("Live2D"), {}};
    twin.hotkeys = {{QStringLiteral("A"), QStringLiteral("A"), QStringLiteral("ChangeBackground"), {}, {}, {}, {}},
                    {QStringLiteral("Smile"),
                     QStringLiteral("Smile"),
                     QStringLiteral("ToggleExpression"),
                     QStringLiteral("Smile.exp3.json"),
                     {},
                     {},
                     {}}};
    f.vts().setItemFiles({twin});
    const QString instance = *f.vts().loadItem(QStringLiteral("twin"));
    settle(f);
    f.clearSent();
    for (const char *id : {"A", "Smile"}) {
        QVERIFY(f.vts().pressItemHotkey(instance, QLatin1String(id)));
        settle(f);
    }
    QCOMPARE(f.enabledIds(), QStringList{});
    QVERIFY(!f.sent().contains(QStringLiteral("ExpressionStateRequest")));
    // The same IDs pressed on the model still flip its cards.
    QVERIFY(f.vts().pressHotkey(QStringLiteral("A")));
    settle(f);
    QCOMPARE(f.enabledIds(), QStringList{QStringLiteral("A")});
}

void DeckItemsTest::cardsOutliveAModelSwitch()
{
    DeckFixture f;
    const QString instance = *f.vts().loadItem(Hat);
    settle(f);
    const QString card = deck::itemCardId(instance, hatHotkey(f, 2));
    QCOMPARE(f.trigger(card), std::optional<bool>(true));
    // VTube Studio keeps its items when another model is loaded; so do the cards and
    // their marks when the deck is rebuilt from a model's profile.
    f.deck().loadModelProfile(*f.deck().currentModelId());
    QVERIFY(f.enabled(card));
    QCOMPARE(itemCategoryNames(f.deck()), QStringList{Hat});
}

void DeckItemsTest::itemLoadedOverLoopback()
{
    LoopbackDeckRig rig(1);
    QTRY_VERIFY_WITH_TIMEOUT(rig.deck->hotkeys().size() == 14, Wait);
    const QString instance = *rig.server().engine().loadItem(Hat);
    QTRY_COMPARE_WITH_TIMEOUT(rig.deck->hotkeys().size(), size_t(17), Wait);
    QCOMPARE(itemCategoryNames(*rig.deck), QStringList{Hat});
    QVERIFY(rig.server().engine().unloadItem(instance));
    QTRY_COMPARE_WITH_TIMEOUT(rig.deck->hotkeys().size(), size_t(14), Wait);
    QCOMPARE(itemCategoryNames(*rig.deck), QStringList{});
}

QTEST_GUILESS_MAIN(DeckItemsTest)
#include "DeckItemsTest.moc"
