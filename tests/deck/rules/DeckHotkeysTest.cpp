// The deck's cards and the changes made to them: each says whether it changed anything,
// and an item's card takes none of the user's settings.

#include "deck/DeckHotkeys.h"

#include <QtTest>

using namespace quenza;

namespace {

DeckHotkey card(const QString &id, bool on = false, bool item = false)
{
    DeckHotkey h;
    h.id = id;
    h.name = id;
    h.type = QStringLiteral("ToggleExpression");
    h.enabled = on;
    if (item)
        h.item = DeckHotkey::ItemTarget{8001, QStringLiteral("inst"), id};
    return h;
}

QStringList idsOf(const DeckHotkeys &cards)
{
    QStringList ids;
    for (const DeckHotkey &h : cards.all())
        ids.append(h.id + (h.enabled ? QStringLiteral("+") : QString()));
    return ids;
}

} // namespace

class DeckHotkeysTest : public QObject {
    Q_OBJECT
private slots:
    void changesSayWhetherTheyChangedAnything_data();
    void changesSayWhetherTheyChangedAnything();
    void itemCardsAreReplacedAfterTheModels();
    void aCooldownEndsOnlyWhenItIsStillTheSame();
};

void DeckHotkeysTest::changesSayWhetherTheyChangedAnything_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("changed");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("a mark switched on") << "on"
                                        << "a" << true << QStringList{"a+", "b+", "i"};
    QTest::newRow("a mark already on") << "on"
                                       << "b" << false << QStringList{"a", "b+", "i"};
    QTest::newRow("a mark of no card") << "on"
                                       << "gone" << false << QStringList{"a", "b+", "i"};
    QTest::newRow("a mark flipped") << "toggle"
                                    << "b" << true << QStringList{"a", "b", "i"};
    QTest::newRow("an item card's mark flips too") << "toggle"
                                                   << "i" << true << QStringList{"a", "b+", "i+"};
    QTest::newRow("a lock") << "lock"
                            << "a" << true << QStringList{"a", "b+", "i"};
    QTest::newRow("no lock on an item's card") << "lock"
                                               << "i" << false << QStringList{"a", "b+", "i"};
    QTest::newRow("no pin on an item's card") << "pin"
                                              << "i" << false << QStringList{"a", "b+", "i"};
    QTest::newRow("settings laid over a card") << "meta"
                                               << "a" << true << QStringList{"a+", "b+", "i"};
    QTest::newRow("no settings on an item's card") << "meta"
                                                   << "i" << false << QStringList{"a", "b+", "i"};
}

void DeckHotkeysTest::changesSayWhetherTheyChangedAnything()
{
    QFETCH(QString, change);
    QFETCH(QString, id);
    QFETCH(bool, changed);
    QFETCH(QStringList, after);
    DeckHotkeys cards;
    cards.replace({card(QStringLiteral("a")), card(QStringLiteral("b"), true), card(QStringLiteral("i"), false, true)});
    HotkeyMeta meta;
    meta.enabled = true;
    meta.locked = true;
    bool result = false;
    if (change == QLatin1String("on"))
        result = cards.setMark(id, true);
    else if (change == QLatin1String("toggle"))
        result = cards.toggleMark(id);
    else if (change == QLatin1String("lock"))
        result = cards.toggleLock(id);
    else if (change == QLatin1String("pin"))
        result = cards.togglePin(id);
    else
        result = cards.applyMeta(id, meta);
    QCOMPARE(result, changed);
    QCOMPARE(idsOf(cards), after);
    if (const DeckHotkey *h = cards.find(id); h && change != QLatin1String("on") && change != QLatin1String("toggle")) {
        QCOMPARE(h->locked, changed);
        QCOMPARE(h->pinned, changed && change == QLatin1String("pin"));
    }
}

void DeckHotkeysTest::itemCardsAreReplacedAfterTheModels()
{
    DeckHotkeys cards;
    cards.replace({card(QStringLiteral("i1"), true, true), card(QStringLiteral("a")), card(QStringLiteral("b"))});
    cards.replaceItemCards({card(QStringLiteral("i2"), false, true), card(QStringLiteral("i3"), true, true)});
    QCOMPARE(idsOf(cards), (QStringList{"a", "b", "i2", "i3+"}));
    cards.replaceItemCards({});
    QCOMPARE(idsOf(cards), (QStringList{"a", "b"}));
}

void DeckHotkeysTest::aCooldownEndsOnlyWhenItIsStillTheSame()
{
    DeckHotkeys cards;
    cards.replace({card(QStringLiteral("a"))});
    QVERIFY(cards.setCooldownUntil(QStringLiteral("a"), 2000));
    // A later trigger's cooldown is not the first one's to end.
    QVERIFY(cards.setCooldownUntil(QStringLiteral("a"), 3000));
    QVERIFY(!cards.endCooldown(QStringLiteral("a"), 2000));
    QCOMPARE(cards.find(QStringLiteral("a"))->cooldownUntil, std::optional<qint64>(3000));
    QVERIFY(cards.endCooldown(QStringLiteral("a"), 3000));
    QCOMPARE(cards.find(QStringLiteral("a"))->cooldownUntil, std::nullopt);
    QVERIFY(!cards.setCooldownUntil(QStringLiteral("gone"), 1000));
}

QTEST_GUILESS_MAIN(DeckHotkeysTest)
#include "DeckHotkeysTest.moc"
