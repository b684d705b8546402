/*
 * Checks the functions that turn a model's raw hotkey list and the user's stored settings into
 * what the deck shows: key text, categories, built hotkeys, merged order and pins, and the result
 * of dragging one entry onto another. Most tests are tables, with rows that feed one call and its
 * expected result. The last test needs no table: it runs the two drag functions against each
 * other, so a change to one without the other fails there.
 */
#include "JsonTestPrinter.h"
#include "deck/DeckBuilding.h"

#include <QTest>

using namespace quenza;

class DeckBuildingTest : public QObject {
    Q_OBJECT
private slots:
    // Qt Test runs each private slot as a test, except that a slot ending in _data fills the rows
    // for the slot it is named after.
    void keyComboText_data();
    void keyComboText();
    void categoryPrefix_data();
    void categoryPrefix();
    void prefixCategoriesInFirstAppearanceOrder();
    void buildTakesMetaPinsAndOverride();
    void mergeOrder_data();
    void mergeOrder();
    void mergePins_data();
    void mergePins();
    void moveOnto_data();
    void moveOnto();
    void placeAfterMove_data();
    void placeAfterMove();
    void placeAfterMoveFollowsMoveOnto();
};

void DeckBuildingTest::keyComboText_data()
{
    QTest::addColumn<QString>("hotkey");
    QTest::addColumn<QString>("expected");
    // An empty list, a missing field and a value that is no list all give the same dash, so
    // callers have a text to show in each case.
    QTest::newRow("empty list") << R"({"keyCombination":[]})"
                                << "—";
    QTest::newRow("absent") << R"({})"
                            << "—";
    QTest::newRow("not a list") << R"({"keyCombination":"Ctrl"})"
                                << "—";
    QTest::newRow("key strings") << R"({"keyCombination":[{"keyString":"Ctrl"},{"keyString":"N"}]})"
                                 << "Ctrl + N";
    // An empty or missing keyString falls back to keyID, which may be text or a number. The number
    // is printed as it is: 65 becomes "65", not a letter.
    QTest::newRow("key id when string empty")
        << R"({"keyCombination":[{"keyString":"","keyID":"LeftShift"},{"keyID":65}]})"
        << "LeftShift + 65";
}

void DeckBuildingTest::keyComboText()
{
    QFETCH(QString, hotkey);
    QFETCH(QString, expected);
    // The parse result is dereferenced unchecked, so each row's hotkey must be valid JSON.
    QCOMPARE(deck::keyComboText(*json::parse(hotkey)), expected);
}

void DeckBuildingTest::categoryPrefix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("category"); // null: none
    QTest::newRow("full-width brackets") << "【Face】Smile"
                                         << "Face";
    QTest::newRow("square with spaces") << "[ Face ] Wink"
                                        << "Face";
    // The closing bracket need not be of the same kind as the opening one.
    QTest::newRow("mixed brackets") << "【Face] Cry"
                                    << "Face";
    QTest::newRow("leading white space") << "  [Hair]Blonde"
                                         << "Hair";
    QTest::newRow("empty brackets") << "[]Smile" << QString();
    // The text between the brackets is trimmed before it is judged, so blanks alone count as no
    // category, just like "[]".
    QTest::newRow("blank brackets") << "[  ]Smile" << QString();
    QTest::newRow("not at the start") << "Smile [Face]" << QString();
    QTest::newRow("no closing bracket") << "[Face Smile" << QString();
    QTest::newRow("plain name") << "Smile" << QString();
}

void DeckBuildingTest::categoryPrefix()
{
    QFETCH(QString, name);
    QFETCH(QString, category);
    const std::optional<QString> prefix = deck::categoryPrefix(name);
    // A null QString in the row stands for no category. An empty but non-null one would instead
    // demand a prefix that is present and empty.
    QCOMPARE(prefix.has_value(), !category.isNull());
    if (prefix)
        QCOMPARE(*prefix, category);
}

void DeckBuildingTest::prefixCategoriesInFirstAppearanceOrder()
{
    // "[ B ]z" trims to B and joins the category that "[B]x" opened, and "plain" adds none, so
    // four names give two categories, B before A.
    const Json list = Json::parse(R"([{"name":"[B]x"},{"name":"plain"},{"name":"【A】y"},{"name":"[ B ]z"}])");
    const std::vector<HotkeyCategory> categories = deck::prefixCategories(list);
    QCOMPARE(categories.size(), size_t(2));
    QCOMPARE(categories[0].id, QStringLiteral("B"));
    QCOMPARE(categories[0].name, QStringLiteral("B"));
    QVERIFY(!categories[0].color);
    QCOMPARE(categories[1].id, QStringLiteral("A"));
}

void DeckBuildingTest::buildTakesMetaPinsAndOverride()
{
    // The last entry is a plain string and is passed over, so four entries give three hotkeys. h3
    // has neither a keyCombination nor stored meta, which covers the defaults.
    const Json list = Json::parse(R"([
        {"hotkeyID":"h1","name":"[Face]Smile","type":"ToggleExpression","file":"smile.exp3.json","keyCombination":[]},
        {"hotkeyID":"h2","name":"[Face]Wink","type":"TriggerAnimation","keyCombination":[]},
        {"hotkeyID":"h3","name":"[Face]Cry","type":"MoveModel"},
        "not a hotkey"])");
    QHash<QString, HotkeyMeta> meta;
    // The meta contradicts the pin list passed below for both h1 and h2, so the checks show which
    // of the two decides.
    meta.insert("h1",
                HotkeyMeta::fromJson(Json::parse(
                    R"({"enabled":true,"locked":true,"cooldown":2.5,"autorevert":3,"icon":"f-smile","cat":"Mine",)"
                    R"("categoryOverride":true,"pinned":false,"conditions":[{"hotkeyId":"h2","state":"on"}]})")));
    meta.insert("h2", HotkeyMeta::fromJson(Json::parse(R"({"cat":"Mine","categoryOverride":"yes","pinned":true})")));
    const std::vector<DeckHotkey> hotkeys = deck::buildDeckHotkeys(list, meta, {"h1", "h3"});
    QCOMPARE(hotkeys.size(), size_t(3));

    const DeckHotkey &h1 = hotkeys[0];
    QCOMPARE(h1.id, QStringLiteral("h1"));
    QCOMPARE(h1.type, QStringLiteral("ToggleExpression"));
    QCOMPARE(h1.file, std::optional<QString>(QStringLiteral("smile.exp3.json")));
    QCOMPARE(h1.key, QStringLiteral("—"));
    QVERIFY(h1.enabled && h1.locked);
    QCOMPARE(h1.cooldown, 2.5);
    QCOMPARE(h1.autorevert, 3.0);
    QCOMPARE(h1.conditions.size(), size_t(1));
    QCOMPARE(h1.icon, std::optional<QString>(QStringLiteral("f-smile")));
    QCOMPARE(h1.cat, std::optional<QString>(QStringLiteral("Mine"))); // the user's choice wins over the prefix
    QVERIFY(h1.categoryOverride);
    QVERIFY(h1.pinned); // the pinned list decides, not the meta's own flag

    const DeckHotkey &h2 = hotkeys[1];
    QVERIFY(!h2.categoryOverride); // only a stored true counts
    // The override "yes" is a string and not true, so the stored "Mine" is ignored and the
    // category comes from the "[Face]" prefix.
    QCOMPARE(h2.cat, std::optional<QString>(QStringLiteral("Face")));
    QVERIFY(!h2.pinned);
    QVERIFY(!h2.file);

    const DeckHotkey &h3 = hotkeys[2];
    // Without stored meta a hotkey comes out disabled, unlocked, without an icon and with no
    // cooldown.
    QVERIFY(!h3.enabled && !h3.locked && !h3.icon);
    QCOMPARE(h3.cooldown, 0.0);
    // The pin list works by id alone, so a hotkey needs no meta to be pinned.
    QVERIFY(h3.pinned);
}

void DeckBuildingTest::mergeOrder_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<bool>("hasStored");
    QTest::addColumn<QStringList>("current");
    QTest::addColumn<QStringList>("expected");
    // The stored b and a keep their order, the second b and the unknown x are dropped, and c,
    // which was never stored, goes to the end: b, a, c.
    QTest::newRow("duplicates and stale ids")
        << QStringList{"b", "a", "b", "x"} << true << QStringList{"a", "b", "c"} << QStringList{"b", "a", "c"};
    QTest::newRow("no stored order") << QStringList{} << false << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("empty stored order") << QStringList{} << true << QStringList{"a", "b"} << QStringList{"a", "b"};
    QTest::newRow("nothing current") << QStringList{"a"} << true << QStringList{} << QStringList{};
}

void DeckBuildingTest::mergeOrder()
{
    QFETCH(QStringList, stored);
    QFETCH(bool, hasStored);
    QFETCH(QStringList, current);
    QFETCH(QStringList, expected);
    // The flag tells an absent order from a stored but empty one; the rows expect the current
    // order in both cases.
    QCOMPARE(deck::mergeOrder(hasStored ? std::optional<QStringList>(stored) : std::nullopt, current), expected);
}

// The deck lists the hotkeys a, b, c; x and y are stored pins of hotkeys it does not list.
void DeckBuildingTest::mergePins_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("deckPins");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("unlisted pins keep their places")
        << QStringList{"x", "a", "y", "b"} << QStringList{"a", "b"} << QStringList{"x", "a", "y", "b"};
    // The stored places of a and b, the second and the fourth, are filled in turn from the deck's
    // pins b and c, while x and y stay where they are: x, b, y, c.
    QTest::newRow("reordered, unpinned and newly pinned")
        << QStringList{"x", "a", "y", "b"} << QStringList{"b", "c"} << QStringList{"x", "b", "y", "c"};
    // An empty deck pin list removes no pin of an unlisted hotkey, so pins survive while their
    // hotkeys are not on the deck.
    QTest::newRow("nothing listed") << QStringList{"x", "y"} << QStringList{} << QStringList{"x", "y"};
    QTest::newRow("nothing stored") << QStringList{} << QStringList{"c", "a"} << QStringList{"c", "a"};
    // The second x is dropped from the stored pins. Of the deck's pins, y is ignored because the
    // deck does not list it, and the repeated a counts once, which leaves x, a.
    QTest::newRow("repeats and unlisted deck pins")
        << QStringList{"x", "x", "a"} << QStringList{"a", "y", "a"} << QStringList{"x", "a"};
}

void DeckBuildingTest::mergePins()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, deckPins);
    QFETCH(QStringList, expected);
    const QStringList listed{"a", "b", "c"};
    QCOMPARE(deck::mergePins(stored, deckPins, [&listed](const QString &id) { return listed.contains(id); }), expected);
}

void DeckBuildingTest::moveOnto_data()
{
    QTest::addColumn<QString>("moved");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("changed");
    const QStringList abcd{"A", "B", "C", "D"};
    // In both directions the moved entry ends at the index the target had. A goes from 0 to 2, the
    // place of C, and in the next row D goes from 3 to 1, the place of B.
    QTest::newRow("down lands after the target") << "A"
                                                 << "C" << QStringList{"B", "C", "A", "D"} << true;
    QTest::newRow("up lands before the target") << "D"
                                                << "B" << QStringList{"A", "D", "B", "C"} << true;
    // The result is true although the order stays the same: it tells that both ids were found, not
    // that anything changed.
    QTest::newRow("onto itself") << "B"
                                 << "B" << abcd << true;
    // When either id is missing the result is false and the list must be left untouched.
    QTest::newRow("target missing") << "A"
                                    << "X" << abcd << false;
    QTest::newRow("moved missing") << "X"
                                   << "A" << abcd << false;
}

void DeckBuildingTest::moveOnto()
{
    QFETCH(QString, moved);
    QFETCH(QString, target);
    QFETCH(QStringList, expected);
    QFETCH(bool, changed);
    QStringList ids{"A", "B", "C", "D"};
    QCOMPARE(deck::moveOnto(ids, moved, target), changed);
    QCOMPARE(ids, expected);
}

void DeckBuildingTest::placeAfterMove_data()
{
    // Given a move from one index to another, the result is where the entry at the given index
    // ends up. Moving down shifts the entries after the moved one, up to and including the target,
    // by -1; moving up shifts those from the target to just before the moved one by +1. Entries
    // outside that range stay.
    QTest::addColumn<int>("index");
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<int>("expected");
    QTest::newRow("moved down: one between moves up") << 2 << 1 << 3 << 1;
    QTest::newRow("moved down: the target moves up") << 3 << 1 << 3 << 2;
    QTest::newRow("moved down: after the target stays") << 4 << 1 << 3 << 4;
    QTest::newRow("moved down: before the moved one stays") << 0 << 1 << 3 << 0;
    QTest::newRow("moved up: the target moves down") << 1 << 3 << 1 << 2;
    QTest::newRow("moved up: one between moves down") << 2 << 3 << 1 << 3;
    QTest::newRow("moved up: before the target stays") << 0 << 3 << 1 << 0;
    QTest::newRow("the moved one lands on the target's place") << 1 << 1 << 3 << 3;
    // An index of -1 on either side means there is no move, so the entry keeps its place.
    QTest::newRow("no target: nothing moves") << 2 << 1 << -1 << 2;
    QTest::newRow("nothing moved") << 2 << -1 << 3 << 2;
}

void DeckBuildingTest::placeAfterMove()
{
    QFETCH(int, index);
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(int, expected);
    QCOMPARE(deck::placeAfterMove(index, from, to), expected);
}

// The places a dragged list shows are the order the drop gives, for every move of five.
void DeckBuildingTest::placeAfterMoveFollowsMoveOnto()
{
    const QStringList ids{"A", "B", "C", "D", "E"};
    for (int from = 0; from < ids.size(); ++from) {
        for (int to = 0; to < ids.size(); ++to) {
            // Each move starts from a fresh copy, since moveOnto changes the list in place.
            QStringList moved = ids;
            deck::moveOnto(moved, ids[from], ids[to]);
            // The letters are distinct, so indexOf gives the one true place of each entry. Moving
            // A from 0 to 2 gives B, C, A, D, E, and C, once at 2, must be reported at 1. Moves
            // onto the same index are included and must change nothing.
            for (int index = 0; index < ids.size(); ++index)
                QCOMPARE(deck::placeAfterMove(index, from, to), moved.indexOf(ids[index]));
        }
    }
}

QTEST_GUILESS_MAIN(DeckBuildingTest)
#include "DeckBuildingTest.moc"
