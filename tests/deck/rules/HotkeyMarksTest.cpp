// The marks a press leaves: one rule for the deck's triggers and VTube Studio's own presses.

#include "deck/HotkeyMarks.h"

#include <QtTest>

using namespace quenza;

namespace {

// Hotkeys named by their type's first letter and a number, listed in deck order: "c" a colour preset,
// "e" an expression, "a" an animation (one-shot), "o" a screen overlay.
std::vector<DeckHotkey> deckOf(const QStringList &ids, const QStringList &on)
{
    // The first character of an id picks its type, so "c2" becomes an ArtMeshColorPreset. Ids must
    // not be empty, because front() needs a character, and a letter outside this table would give
    // an empty type.
    static const QHash<QChar, QString> types{{u'c', QStringLiteral("ArtMeshColorPreset")},
                                             {u'e', QStringLiteral("ToggleExpression")},
                                             {u'a', QStringLiteral("TriggerAnimation")},
                                             {u'o', QStringLiteral("ScreenColorOverlay")}};
    std::vector<DeckHotkey> hotkeys;
    for (const QString &id : ids) {
        DeckHotkey h;
        h.id = id;
        h.type = types.value(id.front());
        h.enabled = on.contains(id);
        hotkeys.push_back(h);
    }
    return hotkeys;
}

// Reads the marks back in deck order, not in the order of the presses, so the expected lists in
// the rows must follow the deck: c1, c2, e1, e2, a1, o1.
QStringList onIds(const std::vector<DeckHotkey> &hotkeys)
{
    QStringList ids;
    for (const DeckHotkey &h : hotkeys)
        if (h.enabled)
            ids.append(h.id);
    return ids;
}

} // namespace

class HotkeyMarksTest : public QObject {
    Q_OBJECT
private slots:
    void marks_data()
    {
        QTest::addColumn<QStringList>("before");
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<bool>("on");
        QTest::addColumn<QStringList>("group"); // empty: no group (a press made in VTube Studio)
        QTest::addColumn<QStringList>("after");

        const QStringList none;
        // c2 shares the type of c1 and loses its mark, while e1 is of another type and keeps it.
        QTest::newRow("preset on: the other presets go off")
            << QStringList{"c2", "e1"} << QStringLiteral("c1") << true << none << QStringList{"c1", "e1"};
        QTest::newRow("preset off: only itself")
            << QStringList{"c1", "c2"} << QStringLiteral("c1") << false << none << QStringList{"c2"};
        // e1 is a member of the same group as c1 and still keeps its mark: a colour preset coming
        // on does not switch off its group.
        QTest::newRow("preset on in a group: the group stays")
            << QStringList{"e1"} << QStringLiteral("c1") << true << QStringList{"c1", "e1"} << QStringList{"c1", "e1"};
        // Only members go off: e2 is in the group and loses its mark, o1 is outside it and stays.
        QTest::newRow("group member on: the others go off") << QStringList{"e2", "o1"} << QStringLiteral("e1") << true
                                                            << QStringList{"e1", "e2"} << QStringList{"e1", "o1"};
        QTest::newRow("group member off: the others stay")
            << QStringList{"e1", "e2"} << QStringLiteral("e1") << false << QStringList{"e1", "e2"} << QStringList{"e2"};
        // The one-shot gets a mark of its own but takes none away. The result reads e1, a1 because
        // a1 comes later in the deck.
        QTest::newRow("one-shot in a group: the others stay")
            << QStringList{"e1"} << QStringLiteral("a1") << true << QStringList{"a1", "e1"} << QStringList{"e1", "a1"};
        // The same press as in the group member row, but without a group, so e2 stays on beside
        // e1.
        QTest::newRow("outside press: no group acts")
            << QStringList{"e2"} << QStringLiteral("e1") << true << none << QStringList{"e1", "e2"};
        QTest::newRow("overlay is no preset")
            << QStringList{"c1"} << QStringLiteral("o1") << true << none << QStringList{"c1", "o1"};
        QTest::newRow("unknown id changes nothing")
            << QStringList{"c1"} << QStringLiteral("x9") << true << none << QStringList{"c1"};
    }
    void marks()
    {
        QFETCH(QStringList, before);
        QFETCH(QString, pressed);
        QFETCH(bool, on);
        QFETCH(QStringList, group);
        QFETCH(QStringList, after);

        std::vector<DeckHotkey> hotkeys = deckOf({QStringLiteral("c1"), QStringLiteral("c2"), QStringLiteral("e1"),
                                                  QStringLiteral("e2"), QStringLiteral("a1"), QStringLiteral("o1")},
                                                 before);
        // An empty member list stands for "no group" and is passed as a null pointer, so no row
        // hands markPressed a group without members.
        ExclusiveGroup exclusive;
        exclusive.id = QStringLiteral("g1");
        exclusive.members = group;
        // The hotkeys are changed in place. The result must be true for each pressed id the deck
        // holds and false for x9, which it lacks.
        QCOMPARE(deck::markPressed(hotkeys, pressed, on, group.isEmpty() ? nullptr : &exclusive),
                 pressed != QLatin1String("x9"));
        QCOMPARE(onIds(hotkeys), after);
    }
};

QTEST_GUILESS_MAIN(HotkeyMarksTest)
#include "HotkeyMarksTest.moc"
