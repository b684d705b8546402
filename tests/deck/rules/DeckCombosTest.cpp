/*
 * Drives combos through a DeckFixture and compares three things: the requests the mock VTube
 * Studios received, the enabled marks of the hotkeys, and the stored profile. A combo is toggled
 * on the deck, and the manual scheduler then delivers the answers that update the members. Tests
 * clear the request log between steps, so each comparison covers one toggle only.
 */
#include "DeckFixture.h"

#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// The id doubles as the name, and the combo starts unlocked unless the test changes it before
// adding.
Combo combo(const char *id, QStringList members)
{
    Combo c;
    c.id = QLatin1String(id);
    c.name = QLatin1String(id);
    c.mode = QStringLiteral("toggle");
    c.members = std::move(members);
    return c;
}

void run(DeckFixture &f, const QString &comboId)
{
    f.deck().toggleCombo(comboId);
    // toggleCombo only starts the work; answers without latency arrive when the due tasks run.
    f.scheduler.runDue();
}

// Turns each activation request into its file name and target state, such as "Smile.exp3.json on",
// in the order the port received them.
QStringList activations(DeckFixture &f, int port)
{
    QStringList out;
    for (const auto &request : f.vts(port).requestsOfType(QStringLiteral("ExpressionActivationRequest")))
        out.append(QString::fromStdString(request.data.value("expressionFile", std::string()))
                   + (request.data.value("active", false) ? QStringLiteral(" on") : QStringLiteral(" off")));
    return out;
}

} // namespace

class DeckCombosTest : public QObject {
    Q_OBJECT
private slots:
    void switchesMembersWithoutTriggerRules();
    void lockedComboSendsNothing();
    void flipsBeforeAnswersAndWithoutConnection();
    void conditionOnComboIsSweptWhenItGoesOff();
    void editsKeepOrderAndLock();
};

void DeckCombosTest::switchesMembersWithoutTriggerRules()
{
    DeckFixture f(DeckFixture::configWithPorts({8001, 8002}), {8001, 8002});
    // Rules of the members do not apply to a combo.
    f.meta(QStringLiteral("Anim"), Json{{"locked", true}, {"cooldown", 30}});
    // "gone" is no hotkey of the test model: it must be skipped without stopping the members
    // around it.
    f.deck().addCombo(
        combo("k", {QStringLiteral("Smile"), QStringLiteral("Angry"), QStringLiteral("Anim"), QStringLiteral("gone")}));
    run(f, QStringLiteral("k"));
    for (int port : {8001, 8002}) {
        // Expression members are sent as activations with an explicit state, so they end up on or
        // off whatever they were before. The animation has no such request and is triggered
        // instead.
        QCOMPARE(activations(f, port), QStringList({"Smile.exp3.json on", "Angry.exp3.json on"}));
        QCOMPARE(f.triggered(port), QStringList{QStringLiteral("Anim")});
    }
    // Listed in the deck's hotkey order, where Anim precedes Smile, not in the combo's member
    // order.
    QCOMPARE(f.enabledIds(), QStringList({QStringLiteral("Anim"), QStringLiteral("Smile"), QStringLiteral("Angry")}));
    f.scheduler.advance(10'000);
    QVERIFY(f.enabled(QStringLiteral("Anim"))); // no one-shot auto-off
    QVERIFY(!f.deck().hotkey(QStringLiteral("Anim"))->cooldownUntil);

    f.clearSent();
    run(f, QStringLiteral("k"));
    QVERIFY(!f.deck().combos()[0].active);
    QCOMPARE(activations(f, 8001), QStringList({"Smile.exp3.json off", "Angry.exp3.json off"}));
    // A trigger carries no state, so switching off sends the animation the same request as
    // switching on.
    QCOMPARE(f.triggered(8001), QStringList{QStringLiteral("Anim")});
    QVERIFY(f.enabledIds().isEmpty());
    QCOMPARE(json::dump(f.storedProfile()["combos"][0]["active"]), QStringLiteral("false"));
}

void DeckCombosTest::lockedComboSendsNothing()
{
    DeckFixture f;
    Combo k = combo("k", {QStringLiteral("A")});
    k.locked = true;
    f.deck().addCombo(k);
    f.clearSent();
    run(f, QStringLiteral("k"));
    // An unknown combo id is ignored in the same way as a locked combo.
    run(f, QStringLiteral("missing"));
    QVERIFY(f.sent().isEmpty());
    QVERIFY(!f.deck().combos()[0].active);
}

void DeckCombosTest::flipsBeforeAnswersAndWithoutConnection()
{
    DeckFixture f;
    f.deck().addCombo(combo("k", {QStringLiteral("A")}));
    f.setLatency(500);
    // Called without the helper, to look at the state while the answer is still 500 ms away: the
    // combo's own mark flips at once, the member's only on the answer.
    f.deck().toggleCombo(QStringLiteral("k"));
    QVERIFY(f.deck().combos()[0].active);
    QVERIFY(!f.enabled(QStringLiteral("A")));
    f.scheduler.advance(500);
    QVERIFY(f.enabled(QStringLiteral("A")));

    f.transport.dropAll();
    f.scheduler.advance(500);
    // Cleared after the drop has been processed, so the empty list below speaks for the toggle
    // alone.
    f.clearSent();
    run(f, QStringLiteral("k"));
    QVERIFY(!f.deck().combos()[0].active);
    // With no connection there is no answer to wait for, so the member's mark goes off together
    // with the combo.
    QVERIFY(!f.enabled(QStringLiteral("A")));
    QVERIFY(f.sent().isEmpty());
}

void DeckCombosTest::conditionOnComboIsSweptWhenItGoesOff()
{
    DeckFixture f;
    f.deck().addCombo(combo("k", {QStringLiteral("A")}));
    run(f, QStringLiteral("k"));
    // B is switched on before it gets its condition, which holds at that point because the combo
    // is on.
    f.deck().toggleHotkeyEnabled(QStringLiteral("B"));
    f.meta(QStringLiteral("B"),
           Json{{"conditions", Json::array({Json{{"hotkeyId", "k"}, {"kind", "combo"}, {"state", "on"}}})}});
    f.clearSent();
    run(f, QStringLiteral("k"));
    QVERIFY(!f.enabled(QStringLiteral("B")));
    // A is the combo's own member; B follows because its condition no longer holds, and it is
    // triggered once more to switch it off.
    QCOMPARE(f.triggered(), QStringList({QStringLiteral("A"), QStringLiteral("B")}));
}

void DeckCombosTest::editsKeepOrderAndLock()
{
    DeckFixture f;
    f.deck().addCombo(combo("c1", {QStringLiteral("A")}));
    f.deck().addCombo(combo("c2", {QStringLiteral("B")}));
    QCOMPARE(f.deck().actionOrder(), QStringList({QStringLiteral("c1"), QStringLiteral("c2")}));
    f.deck().toggleComboLock(QStringLiteral("c1"));
    // The id in the changes is ignored, since the action order refers to the combo by it; the
    // lock, absent from the changes, is kept.
    f.deck().updateCombo(QStringLiteral("c1"),
                         Json{{"id", "other"}, {"name", "Renamed"}, {"members", {"B", "C"}}, {"icon", "star"}});
    // Refers into the deck's own list, so it must not be read after removeCombo below.
    const Combo &c1 = f.deck().combos()[0];
    QCOMPARE(c1.id, QStringLiteral("c1"));
    QCOMPARE(c1.name, QStringLiteral("Renamed"));
    QCOMPARE(c1.members, QStringList({QStringLiteral("B"), QStringLiteral("C")}));
    QVERIFY(c1.isLocked());
    f.deck().removeCombo(QStringLiteral("c1"));
    QCOMPARE(f.deck().actionOrder(), QStringList{QStringLiteral("c2")});
    const Json stored = f.storedProfile();
    QCOMPARE(stored["combos"].size(), size_t(1));
    QCOMPARE(json::dump(stored["actionOrder"]), QStringLiteral("[\"c2\"]"));
}

QTEST_GUILESS_MAIN(DeckCombosTest)
#include "DeckCombosTest.moc"
