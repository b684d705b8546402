// Every press of the deck views answered in one call: what each element shows comes
// from the deck's rules, and a refused or ignored press sends nothing to VTube Studio.

#include "MockDeck.h"
#include "MockSampleModels.h"
#include "deck/Json.h"
#include "deck/PressOutcome.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;
using Kind = PressOutcome::Kind;
using Reason = PressOutcome::Reason;

namespace quenza {
char *toString(const PressOutcome &outcome)
{
    return QTest::toString(QStringLiteral("%1 (%2)").arg(
        QString::fromLatin1(QMetaEnum::fromType<Kind>().valueToKey(int(outcome.kind()))),
        QString::fromLatin1(QMetaEnum::fromType<Reason>().valueToKey(int(outcome.reason())))));
}
} // namespace quenza

namespace {

// The sample model's hotkey of that name, as the deck and the mock know it.
QString sampleId(const QString &name)
{
    const std::vector<mock::MockModel> models = mock::sampleModels();
    for (const mock::MockHotkey &hotkey : models.front().hotkeys)
        if (hotkey.name == name)
            return hotkey.id;
    return {};
}

// "@Name" in the profile text becomes the id of the hotkey whose name starts with it.
Json profileWithIds(QString text)
{
    const QStringList names{QStringLiteral("Smile"), QStringLiteral("Angry"), QStringLiteral("Sepia Overlay")};
    for (const QString &name : names)
        text.replace(QStringLiteral("@") + name.section(QLatin1Char(' '), 0, 0), sampleId(name));
    return Json::parse(text.toStdString());
}

} // namespace

class DeckPressesTest : public QObject {
    Q_OBJECT
private slots:
    // Presses are "element:target" ("card", "pin", "quick", "combo", "cycle"); "wait"
    // lets the answers of VTube Studio in. The last press's answer is checked, and how
    // many triggers reached VTube Studio in all.
    void pressAnswers_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<PressOutcome>("expected");
        QTest::addColumn<int>("triggers");

        const QString none = QStringLiteral("{}");
        QTest::newRow("card sent") << none << QStringList{"card:Smile"} << PressOutcome::sent() << 1;
        QTest::newRow("locked card") << QStringLiteral(R"({"hotkey_meta": {"@Smile": {"locked": true}}})")
                                     << QStringList{"card:Smile"} << PressOutcome::refused(Reason::Locked) << 0;
        QTest::newRow("cooling card") << QStringLiteral(R"({"hotkey_meta": {"@Smile": {"cooldown": 5}}})")
                                      << QStringList{"card:Smile", "wait", "card:Smile"}
                                      << PressOutcome::refused(Reason::CoolingDown) << 1;
        QTest::newRow("blocked by its conditions")
            << QStringLiteral(R"({"hotkey_meta": {"@Smile": {"conditions": [{"hotkeyId": "@Angry", "state": "on"}]}}})")
            << QStringList{"card:Smile"} << PressOutcome::blocked() << 0;
        QTest::newRow("pending card") << none << QStringList{"card:Smile", "card:Smile"}
                                      << PressOutcome::ignored(Reason::Pending) << 1;
        QTest::newRow("card again once answered")
            << none << QStringList{"card:Smile", "wait", "card:Smile"} << PressOutcome::sent() << 2;
        // A pin tile is an element of its own: the card's pending trigger does not hold it back.
        QTest::newRow("pin tile beside a pending card")
            << none << QStringList{"card:Smile", "pin:Smile"} << PressOutcome::sent() << 2;
        QTest::newRow("pending pin tile")
            << none << QStringList{"pin:Smile", "pin:Smile"} << PressOutcome::ignored(Reason::Pending) << 1;
        QTest::newRow("missing hotkey") << none << QStringList{"card:nothing"} << PressOutcome::ignored(Reason::Missing)
                                        << 0;
        // The quick panel holds back no press and shows no cooldown: only a lock shakes.
        QTest::newRow("quick tile twice")
            << none << QStringList{"quick:Smile", "quick:Smile"} << PressOutcome::sent() << 2;
        QTest::newRow("locked quick tile") << QStringLiteral(R"({"hotkey_meta": {"@Smile": {"locked": true}}})")
                                           << QStringList{"quick:Smile"} << PressOutcome::refused(Reason::Locked) << 0;
        QTest::newRow("cooling quick tile")
            << QStringLiteral(R"({"hotkey_meta": {"@Smile": {"cooldown": 5}}})")
            << QStringList{"quick:Smile", "wait", "quick:Smile"} << PressOutcome::ignored(Reason::CoolingDown) << 1;

        const QString combo = QStringLiteral(R"({"combos": [{"id": "c1", "name": "Both", "mode": "toggle",
                                                             "members": ["@Smile", "@Angry"]%1}]})");
        QTest::newRow("combo on") << combo.arg(QString()) << QStringList{"combo:c1"} << PressOutcome::started() << 0;
        QTest::newRow("combo off") << combo.arg(QString()) << QStringList{"combo:c1", "wait", "combo:c1"}
                                   << PressOutcome::stopped() << 0;
        QTest::newRow("locked combo") << combo.arg(QStringLiteral(R"(, "locked": true)")) << QStringList{"combo:c1"}
                                      << PressOutcome::refused(Reason::Locked) << 0;

        const QString cycle = QStringLiteral(R"({"schedules": [{"id": "s1", "name": "Run", "playMode": "times",
            "times": 1, "steps": [%1]%2}]})");
        const QString step = QStringLiteral(R"({"action": "gap", "delay": 30})");
        QTest::newRow("idle cycle") << cycle.arg(step, QString()) << QStringList{"cycle:s1"} << PressOutcome::started()
                                    << 0;
        QTest::newRow("running cycle") << cycle.arg(step, QString()) << QStringList{"cycle:s1", "wait", "cycle:s1"}
                                       << PressOutcome::stopped() << 0;
        QTest::newRow("empty cycle") << cycle.arg(QString(), QString()) << QStringList{"cycle:s1"}
                                     << PressOutcome::refused(Reason::NoSteps) << 0;
        // Locking a running cycle leaves it running, and a press on it is refused.
        QTest::newRow("locked cycle") << cycle.arg(step, QStringLiteral(R"(, "locked": true)"))
                                      << QStringList{"cycle:s1"} << PressOutcome::refused(Reason::Locked) << 0;
        QTest::newRow("missing cycle") << none << QStringList{"cycle:s9"} << PressOutcome::ignored(Reason::Missing)
                                       << 0;
    }
    void pressAnswers()
    {
        QFETCH(QString, profile);
        QFETCH(QStringList, presses);
        QFETCH(PressOutcome, expected);
        QFETCH(int, triggers);

        MockDeck deck(
            {}, Json{{"modelProfiles", {{mock::sampleModels().front().id.toStdString(), profileWithIds(profile)}}}});
        deck.connect();
        QVERIFY(!deck.store().hotkeys().empty());
        DeckView &view = deck.view();
        PressOutcome last;
        for (const QString &press : presses) {
            if (press == QLatin1String("wait")) {
                deck.advance(300);
                continue;
            }
            const QString element = press.section(QLatin1Char(':'), 0, 0);
            const QString target = press.section(QLatin1Char(':'), 1);
            const QString hotkeyId = sampleId(target).isEmpty() ? target : sampleId(target);
            if (element == QLatin1String("card"))
                last = view.pressHotkey(hotkeyId, QStringLiteral("toggles"));
            else if (element == QLatin1String("pin"))
                last = view.pressHotkey(hotkeyId, QStringLiteral("pins"));
            else if (element == QLatin1String("quick"))
                last = view.pressQuickHotkey(hotkeyId);
            else if (element == QLatin1String("combo"))
                last = view.pressCombo(target);
            else
                last = view.pressCycle(target);
        }
        QCOMPARE(last, expected);
        deck.advance(300);
        QCOMPARE(int(deck.engine().requestsOfType(QStringLiteral("HotkeyTriggerRequest")).size()), triggers);
    }

    // A click updates the toggles list once (DeckView rebuilds it at each hotkeysChanged),
    // whatever the rules did with it: the mark, the exclusive group, the condition sweep,
    // an expression VTube Studio confirms when asked again.
    void clickUpdatesTheListOnce_data()
    {
        QTest::addColumn<QString>("profile");
        QTest::addColumn<QString>("hotkey");

        const QString none = QStringLiteral("{}");
        QTest::newRow("expression, read back") << none << QStringLiteral("Smile");
        QTest::newRow("colour preset") << none << QStringLiteral("Blush Pink");
        QTest::newRow("screen overlay") << none << QStringLiteral("Sepia Overlay");
        QTest::newRow("exclusive group") << QStringLiteral(
            R"({"hotkey_meta": {"@Angry": {"enabled": true}},
                "exclusive_groups": [{"id": "g1", "name": "Faces", "members": ["@Smile", "@Angry"]}]})")
                                         << QStringLiteral("Smile");
        // No expression: the dependants go with the mark (an expression's go with its
        // read-back, 80 ms on, a change of their own).
        QTest::newRow("a condition swept off") << QStringLiteral(R"({"hotkey_meta": {"@Angry": {"enabled": true,
                                  "conditions": [{"hotkeyId": "@Sepia", "state": "off"}]}}})")
                                               << QStringLiteral("Sepia Overlay");
    }
    void clickUpdatesTheListOnce()
    {
        QFETCH(QString, profile);
        QFETCH(QString, hotkey);

        MockDeck deck(
            {}, Json{{"modelProfiles", {{mock::sampleModels().front().id.toStdString(), profileWithIds(profile)}}}});
        deck.connect();
        deck.advance(2000);
        QSignalSpy updates(&deck.view(), &DeckView::hotkeysChanged);
        const bool wasOn = deck.store().hotkey(sampleId(hotkey))->enabled;
        QVERIFY(deck.view().pressHotkey(sampleId(hotkey), QStringLiteral("toggles")).isSent());
        // Past the expression's read-back, before any timer of the hotkey's own.
        deck.advance(300);
        QCOMPARE(deck.store().hotkey(sampleId(hotkey))->enabled, !wasOn);
        QCOMPARE(updates.count(), 1);
        if (profile.contains(QLatin1String("conditions")))
            QVERIFY(!deck.store().hotkey(sampleId(QStringLiteral("Angry")))->enabled);
    }
};

QTEST_GUILESS_MAIN(DeckPressesTest)
#include "DeckPressesTest.moc"
