// What a condition sweep switches off, pass by pass, against the marks it is given.

#include "deck/ConditionSweep.h"

#include <QtTest>

using namespace quenza;

namespace {

// "A+" is a hotkey A that is on, "A-" one that is off; "A+ B:on C:off" is on with the
// conditions that B is on and C is off; "k:on" names the combo k, which is active.
std::vector<DeckHotkey> hotkeysOf(const QStringList &specs)
{
    std::vector<DeckHotkey> hotkeys;
    for (const QString &spec : specs) {
        const QStringList parts = spec.split(QLatin1Char(' '));
        DeckHotkey h;
        h.id = parts[0].chopped(1);
        h.enabled = parts[0].endsWith(QLatin1Char('+'));
        for (const QString &condition : parts.mid(1)) {
            HotkeyCondition c;
            c.hotkeyId = condition.section(QLatin1Char(':'), 0, 0);
            c.state = condition.section(QLatin1Char(':'), 1);
            if (c.hotkeyId == QLatin1String("k"))
                c.kind = QStringLiteral("combo");
            h.conditions.push_back(c);
        }
        hotkeys.push_back(h);
    }
    return hotkeys;
}

} // namespace

class ConditionSweepTest : public QObject {
    Q_OBJECT
private slots:
    void passes_data()
    {
        QTest::addColumn<QStringList>("hotkeys");
        QTest::addColumn<int>("maxPasses");
        QTest::addColumn<QStringList>("passes"); // the ids of each pass, joined by commas

        QTest::newRow("all hold: nothing") << QStringList{"A+ B:on", "B+"} << 6 << QStringList{};
        QTest::newRow("a chain, one link a pass")
            << QStringList{"A+ B:on", "B-", "C+ A:on", "D+ C:on"} << 6 << QStringList{"A", "C", "D"};
        QTest::newRow("the passes end at the limit")
            << QStringList{"A+ B:on", "B-", "C+ A:on", "D+ C:on"} << 2 << QStringList{"A", "C"};
        QTest::newRow("an off hotkey is not swept") << QStringList{"A- B:on", "B-"} << 6 << QStringList{};
        QTest::newRow("one pass takes all that fail")
            << QStringList{"A+ C:off", "B+ C:off", "C+"} << 6 << QStringList{"A,B"};
        QTest::newRow("a condition on nothing holds") << QStringList{"A+ Z:on"} << 6 << QStringList{};
        QTest::newRow("every condition must hold") << QStringList{"A+ B:on C:on", "B+", "C-"} << 6 << QStringList{"A"};
        QTest::newRow("a combo condition reads the combo")
            << QStringList{"A+ k:off", "B+ k:on"} << 6 << QStringList{"A"};
    }
    void passes()
    {
        QFETCH(QStringList, hotkeys);
        QFETCH(int, maxPasses);
        QFETCH(QStringList, passes);

        const std::vector<DeckHotkey> deck = hotkeysOf(hotkeys);
        Combo combo;
        combo.id = QStringLiteral("k");
        combo.active = true;
        QStringList swept;
        for (const std::vector<size_t> &pass : deck::sweepPasses(deck, {combo}, maxPasses)) {
            QStringList ids;
            for (size_t i : pass)
                ids.append(deck[i].id);
            swept.append(ids.join(QLatin1Char(',')));
        }
        QCOMPARE(swept, passes);
    }
};

QTEST_GUILESS_MAIN(ConditionSweepTest)
#include "ConditionSweepTest.moc"
