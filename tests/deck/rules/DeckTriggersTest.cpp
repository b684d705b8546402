/*
 * Checks what one hotkey trigger does to the deck, to the stored profile and to VTube Studio, and
 * what resetAll undoes. Each test sets up a DeckFixture, gives hotkeys their settings through
 * meta, and then compares the deck's cards with the requests the mock received. The result of a
 * trigger has three values that the tests keep apart: empty when the deck refused it, false when
 * it was tried and failed, true when it went through. Timers run on the manual clock, so
 * cooldowns, reverts and queued hotkeys move on only when a test advances it.
 */
#include "DeckFixture.h"
#include "Timings.h"

#include "vts/VtsClient.h"

#include <map>

#include <QCoro/QCoroTask>
#include <QSignalSpy>
#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Builds one entry of a hotkey's conditions list. Without a kind the id is that of a hotkey; the
// tests pass "combo" to make the same id field name a combo.
Json conditionOn(const char *id, const char *state = "on", const char *kind = nullptr)
{
    Json c{{"hotkeyId", id}, {"state", state}};
    if (kind)
        c["kind"] = kind;
    return c;
}

ExclusiveGroup group(const char *id, QStringList members)
{
    ExclusiveGroup g;
    g.id = QLatin1String(id);
    g.name = QLatin1String(id);
    g.members = std::move(members);
    return g;
}

} // namespace

class DeckTriggersTest : public QObject {
    Q_OBJECT
private slots:
    void refusedTriggersSendNothing_data();
    void refusedTriggersSendNothing();
    void conditionsOnVanishedIdsHold();
    void cooldownRefusesUntilItEnds();
    void failedTriggerChangesNothing_data();
    void failedTriggerChangesNothing();
    void colorPresetsSwitchEachOtherOff();
    void exclusiveGroupMarksOtherMembersOff();
    void oneShotIsOnForOneSecondWithoutRevert();
    void expressionFollowsVtubeStudiosRemainingTime();
    void expressionCardTakesTheStateAfterTheQueueRan_data();
    void expressionCardTakesTheStateAfterTheQueueRan();
    void expressionCardWaitsNotLongForALostEvent();
    void sweepSwitchesDependantsOffInPasses();
    void newFailingConditionWaitsForNextSweep();
    void autoRevertSwitchesOffOnEveryConnection();
    void autoRevertOfHotkeyAlreadyOffSendsNothing();
    void lockAndMetaEditsAreStored();
    void resetAllSequence_data();
    void resetAllSequence();
    void resetAllWithoutConnectionStillClearsEverything();
};

void DeckTriggersTest::refusedTriggersSendNothing_data()
{
    QTest::addColumn<QString>("fields");
    QTest::addColumn<QString>("id");
    QTest::newRow("locked") << json::dump(Json{{"locked", true}}) << "A";
    QTest::newRow("condition on a hotkey that is off") << json::dump(Json{{"conditions", {conditionOn("B")}}}) << "A";
    QTest::newRow("condition on a combo that is off")
        << json::dump(Json{{"conditions", {conditionOn("c1", "on", "combo")}}}) << "A";
    QTest::newRow("unknown id") << QStringLiteral("{}") << "nope";
}

void DeckTriggersTest::refusedTriggersSendNothing()
{
    QFETCH(QString, fields);
    QFETCH(QString, id);
    DeckFixture f;
    Combo combo;
    combo.id = QStringLiteral("c1");
    f.deck().addCombo(combo);
    // The row carries its settings as JSON text, which is parsed back here. They always go to A,
    // even in the unknown id row, where the trigger itself names another id. Clearing the sent
    // list afterwards drops the requests made during setup, so any entry found below comes from
    // the trigger.
    f.meta(QStringLiteral("A"), *json::parse(fields));
    f.clearSent();
    QCOMPARE(f.trigger(id), std::nullopt);
    QVERIFY(f.sent().isEmpty());
    QVERIFY(!f.enabled(QStringLiteral("A")));
}

void DeckTriggersTest::conditionsOnVanishedIdsHold()
{
    DeckFixture f;
    // Neither id exists in the deck, and a condition like that counts as met. Otherwise deleting a
    // hotkey or combo would leave each card that depends on it blocked for good.
    f.meta(QStringLiteral("A"), Json{{"conditions", {conditionOn("deleted"), conditionOn("c404", "on", "combo")}}});
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true));
    QVERIFY(f.enabled(QStringLiteral("A")));
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("A")});
}

void DeckTriggersTest::cooldownRefusesUntilItEnds()
{
    DeckFixture f;
    f.meta(QStringLiteral("A"), Json{{"cooldown", 2.5}});
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true));
    QVERIFY(f.deck().hotkey(QStringLiteral("A"))->cooldownUntil);
    f.scheduler.advance(2000);
    // Refused, as 2,000 ms have passed of 2,500. The refusal must not start the cooldown again: a
    // new one would last until 4,500 ms, and the trigger at 3,000 ms would be refused too. That
    // later trigger is the second one sent, so it switches A off.
    QCOMPARE(f.trigger(QStringLiteral("A")), std::nullopt);
    f.scheduler.advance(1000);
    QVERIFY(!f.deck().hotkey(QStringLiteral("A"))->cooldownUntil);
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true));
    QCOMPARE(f.triggered(), QStringList({QStringLiteral("A"), QStringLiteral("A")}));
    QVERIFY(!f.enabled(QStringLiteral("A")));
}

void DeckTriggersTest::failedTriggerChangesNothing_data()
{
    QTest::addColumn<bool>("connected");
    QTest::newRow("every request fails") << true;
    QTest::newRow("no connection") << false;
}

void DeckTriggersTest::failedTriggerChangesNothing()
{
    QFETCH(bool, connected);
    DeckFixture f;
    f.meta(QStringLiteral("A"), Json{{"cooldown", 5}, {"autorevert", 3}});
    f.vts().behaviour().apiErrors[QStringLiteral("HotkeyTriggerRequest")] = QStringLiteral("refused");
    // The two rows fail at different places. With a connection the request goes out and is
    // refused, so the mock has seen one trigger; without one nothing is sent. runDue lets the deck
    // take in the lost connection before the trigger. In both cases neither the cooldown nor the
    // revert may start.
    if (!connected) {
        f.transport.dropAll();
        f.scheduler.runDue();
    }
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(false));
    const DeckHotkey *a = f.deck().hotkey(QStringLiteral("A"));
    QVERIFY(!a->enabled);
    QVERIFY(!a->cooldownUntil);
    QCOMPARE(f.triggered().size(), connected ? 1 : 0);
    QCOMPARE(f.deck().autoReverts().pendingCount(DeckFixture::Port), 0);
}

void DeckTriggersTest::colorPresetsSwitchEachOtherOff()
{
    DeckFixture f;
    QCOMPARE(f.trigger(QStringLiteral("PA")), std::optional<bool>(true));
    QCOMPARE(f.trigger(QStringLiteral("PB")), std::optional<bool>(true));
    QCOMPARE(f.enabledIds(), QStringList{QStringLiteral("PB")});
    // PB is on by now, so this trigger switches it off. PA went off when PB came on, and only its
    // card changed: the list of triggers below holds PA once, with no second request to switch it
    // off.
    QCOMPARE(f.trigger(QStringLiteral("PB")), std::optional<bool>(true));
    QVERIFY(f.enabledIds().isEmpty());
    QCOMPARE(f.triggered(), QStringList({QStringLiteral("PA"), QStringLiteral("PB"), QStringLiteral("PB")}));
}

void DeckTriggersTest::exclusiveGroupMarksOtherMembersOff()
{
    DeckFixture f;
    f.deck().toggleHotkeyEnabled(QStringLiteral("A"));
    f.deck().toggleHotkeyEnabled(QStringLiteral("C"));
    f.deck().setExclusiveGroups({group("g1", {QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")}),
                                 group("g2", {QStringLiteral("B"), QStringLiteral("Smile")})});
    f.deck().toggleHotkeyEnabled(QStringLiteral("Smile"));
    f.clearSent();

    QCOMPARE(f.trigger(QStringLiteral("B")), std::optional<bool>(true));
    // Only the first group listing B counts: Smile (second group) stays on.
    QCOMPARE(f.enabledIds(), QStringList({QStringLiteral("B"), QStringLiteral("Smile")}));
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("B")});

    f.deck().toggleHotkeyEnabled(QStringLiteral("A"));
    // B is on, so this trigger switches it off, and switching off leaves the other members of the
    // group alone: A stays on. toggleHotkeyEnabled changes the card without triggering the hotkey,
    // which is why A is missing from the list of triggers.
    QCOMPARE(f.trigger(QStringLiteral("B")), std::optional<bool>(true));
    QCOMPARE(f.enabledIds(), QStringList({QStringLiteral("A"), QStringLiteral("Smile")}));
    QCOMPARE(f.triggered(), QStringList({QStringLiteral("B"), QStringLiteral("B")}));
}

void DeckTriggersTest::oneShotIsOnForOneSecondWithoutRevert()
{
    DeckFixture f;
    f.meta(QStringLiteral("Anim"), Json{{"autorevert", 3}});
    QCOMPARE(f.trigger(QStringLiteral("Anim")), std::optional<bool>(true));
    QVERIFY(f.enabled(QStringLiteral("Anim")));
    QCOMPARE(f.deck().autoReverts().pendingCount(DeckFixture::Port), 0);
    f.scheduler.advance(999);
    QVERIFY(f.enabled(QStringLiteral("Anim")));
    f.scheduler.advance(1);
    QVERIFY(!f.enabled(QStringLiteral("Anim")));
    // Goes past the 3 s of the autorevert setting. A revert would send Anim a second time and play
    // it again, so a single trigger in the list shows that the setting is ignored here.
    f.scheduler.advance(5000);
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("Anim")});
    // A second trigger of a one-shot card switches it on again rather than off.
    QCOMPARE(f.trigger(QStringLiteral("Anim")), std::optional<bool>(true));
    QVERIFY(f.enabled(QStringLiteral("Anim")));
}

void DeckTriggersTest::expressionFollowsVtubeStudiosRemainingTime()
{
    DeckFixture f;
    f.meta(QStringLiteral("Angry"), Json{{"autorevert", 2}});
    // VTube Studio runs Angry when its queue reaches it and ends it 4.28 s later. Read
    // 80 ms after the trigger it has not run yet; read again once it ran, 4.28 s remain
    // less the time since, and the card goes off when VTube Studio ends it.
    const qint64 endsAt = f.scheduler.elapsedMs() + f.vts().hotkeySlotMs() + 4280;
    QCOMPARE(f.trigger(QStringLiteral("Angry")), std::optional<bool>(true));
    QCOMPARE(f.sent(),
             QStringList({QStringLiteral("HotkeyTriggerRequest"), QStringLiteral("ExpressionStateRequest"),
                          QStringLiteral("ExpressionStateRequest")}));
    QVERIFY(f.enabled(QStringLiteral("Angry")));
    QCOMPARE(f.deck().autoReverts().pendingCount(DeckFixture::Port), 0);
    // The trigger has already moved the clock while it waited for its two state reads, so the time
    // left is worked out from the current reading. This stops 1 ms before the end, and the next
    // step lands exactly on it.
    f.scheduler.advance(endsAt - 1 - f.scheduler.elapsedMs());
    QVERIFY(f.enabled(QStringLiteral("Angry")));
    f.scheduler.advance(1);
    QVERIFY(!f.enabled(QStringLiteral("Angry")));
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("Angry")});

    // An expression that stays on takes VTube Studio's answer as its state and starts its revert.
    f.meta(QStringLiteral("Smile"), Json{{"autorevert", 2}});
    QCOMPARE(f.trigger(QStringLiteral("Smile")), std::optional<bool>(true));
    QVERIFY(f.vts().isExpressionActive(QStringLiteral("Smile.exp3.json")));
    QCOMPARE(f.deck().autoReverts().pendingCount(DeckFixture::Port), 1);
}

void DeckTriggersTest::expressionCardTakesTheStateAfterTheQueueRan_data()
{
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<bool>("events");
    QTest::newRow("60 fps, events") << 60 << true;
    QTest::newRow("30 fps, events") << 30 << true;
    QTest::newRow("60 fps, no events") << 60 << false;
    QTest::newRow("30 fps, no events") << 30 << false;
}

void DeckTriggersTest::expressionCardTakesTheStateAfterTheQueueRan()
{
    QFETCH(int, frameRate);
    QFETCH(bool, events);
    DeckFixture f(nullptr, {DeckFixture::Port}, events);
    f.vts().behaviour().frameRate = frameRate;
    // Three hotkeys ahead of Smile in VTube Studio's queue: Smile runs 4 slots (of
    // 83 ms at 60 fps, 167 ms at 30) after the triggers, long after the 80 ms read.
    std::map<QString, std::optional<bool>> results;
    // The coroutine outlives the call that starts it, so the id is taken by value and lives in its
    // frame, while the deck and the result stay references. The results sit in a std::map because
    // its elements do not move when more ids are added, which keeps the earlier references valid.
    const auto run = [](DeckStore &deck, QString id, std::optional<bool> &out) -> QCoro::Task<void> {
        out = co_await deck.triggerHotkey(id);
    };
    for (const char *id : {"A", "B", "C", "Smile"})
        run(f.deck(), QLatin1String(id), results[QLatin1String(id)]);
    // Sends what is due without moving the clock, so all four hotkeys are seen waiting in the
    // order of the calls. The 2,000 ms after that cover four slots at either frame rate: about 332
    // ms at 60 fps and 668 ms at 30.
    f.scheduler.runDue();
    QCOMPARE(f.vts().queuedHotkeys(), QStringList({"A", "B", "C", "Smile"}));
    f.scheduler.advance(2000);
    QVERIFY(!f.vts().queuedHotkeys().size());
    QVERIFY(f.vts().isExpressionActive(QStringLiteral("Smile.exp3.json")));
    QCOMPARE(results[QStringLiteral("Smile")], std::optional<bool>(true));
    QVERIFY(f.enabled(QStringLiteral("Smile")));
    QVERIFY(f.storedProfile()["hotkey_meta"]["Smile"].value("enabled", false));

    // Switched off behind a queue again, the card follows VTube Studio off.
    for (const char *id : {"A", "B", "Smile"})
        run(f.deck(), QLatin1String(id), results[QLatin1String(id)]);
    f.scheduler.advance(2000);
    QVERIFY(!f.vts().isExpressionActive(QStringLiteral("Smile.exp3.json")));
    QVERIFY(!f.enabled(QStringLiteral("Smile")));
}

void DeckTriggersTest::expressionCardWaitsNotLongForALostEvent()
{
    DeckFixture f;
    // The hotkey runs, but its event never arrives: the card is read once the event
    // is long overdue, not kept pending (refusing clicks) until the request time-out.
    f.vts().setEventSender([](int, const QString &) {});
    std::optional<bool> result;
    const auto run = [](DeckStore &deck, std::optional<bool> &out) -> QCoro::Task<void> {
        out = co_await deck.triggerHotkey(QStringLiteral("Smile"));
    };
    run(f.deck(), result);
    // One queue slot, the grace time for the event and 50 ms to spare. The result starts out empty
    // and is filled once the coroutine ends, so a trigger still waiting for the lost event would
    // fail the next check.
    f.scheduler.advance(VtsClient::HotkeyQueueSlotMs + VtsClient::HotkeyRunEventGraceMs + 50);
    QCOMPARE(result, std::optional<bool>(true));
    QVERIFY(f.enabled(QStringLiteral("Smile")));
}

void DeckTriggersTest::sweepSwitchesDependantsOffInPasses()
{
    DeckFixture f;
    for (const char *id : {"B", "A", "Smile"})
        f.deck().toggleHotkeyEnabled(QLatin1String(id));
    f.meta(QStringLiteral("A"), Json{{"conditions", {conditionOn("B")}}});
    f.meta(QStringLiteral("Smile"), Json{{"conditions", {conditionOn("A")}}});
    f.clearSent();

    // A needs B, and Smile needs A. Switching B off makes A fail in the first pass, and only with
    // A off does Smile fail in the next, so one pass over the cards would leave Smile on. A goes
    // off by a second trigger, while Smile, an expression, is set inactive directly.
    QCOMPARE(f.trigger(QStringLiteral("B")), std::optional<bool>(true));
    f.scheduler.runDue();
    QVERIFY(f.enabledIds().isEmpty());
    QCOMPARE(f.triggered(), QStringList({QStringLiteral("B"), QStringLiteral("A")}));
    const auto switches = f.vts().requestsOfType(QStringLiteral("ExpressionActivationRequest"));
    QCOMPARE(switches.size(), size_t(1));
    QCOMPARE(json::dump(switches[0].data),
             json::dump((Json{{"expressionFile", "Smile.exp3.json"}, {"active", false}, {"fadeTime", 0.0}})));
    QCOMPARE(json::dump(f.storedProfile()["hotkey_meta"]["Smile"]["enabled"]), json::dump(Json(false)));
}

void DeckTriggersTest::newFailingConditionWaitsForNextSweep()
{
    DeckFixture f;
    f.deck().toggleHotkeyEnabled(QStringLiteral("A"));
    f.meta(QStringLiteral("A"), Json{{"conditions", {conditionOn("B")}}});
    QVERIFY(f.enabled(QStringLiteral("A")));
    f.clearSent();
    // Storing a condition that already fails leaves A on. The change of C, which has nothing to do
    // with A or B, sets off the next sweep, and that one switches A off. The list of triggers
    // holds A alone, as C was only marked on.
    f.deck().toggleHotkeyEnabled(QStringLiteral("C"));
    f.scheduler.runDue();
    QCOMPARE(f.enabledIds(), QStringList{QStringLiteral("C")});
    QCOMPARE(f.triggered(), QStringList{QStringLiteral("A")});
}

void DeckTriggersTest::autoRevertSwitchesOffOnEveryConnection()
{
    DeckFixture f(DeckFixture::configWithPorts({8001, 8002}), {8001, 8002});
    f.meta(QStringLiteral("A"), Json{{"autorevert", 2}});
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true));
    f.scheduler.advance(1999);
    QVERIFY(f.enabled(QStringLiteral("A")));
    // The revert is due exactly 2,000 ms after the trigger. It switches A off by triggering the
    // hotkey once more on each connection, so both ports have seen A twice.
    f.scheduler.advance(1);
    f.scheduler.runDue();
    QVERIFY(!f.enabled(QStringLiteral("A")));
    for (int port : {8001, 8002})
        QCOMPARE(f.triggered(port), QStringList({QStringLiteral("A"), QStringLiteral("A")}));
    QCOMPARE(json::dump(f.storedProfile()["hotkey_meta"]["A"]["enabled"]), json::dump(Json(false)));
}

void DeckTriggersTest::autoRevertOfHotkeyAlreadyOffSendsNothing()
{
    DeckFixture f(DeckFixture::configWithPorts({8001, 8002}), {8001, 8002});
    f.meta(QStringLiteral("A"), Json{{"autorevert", 2}});
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true));
    f.scheduler.advance(500);
    // The pending revert would come due at 2 s, when A is already off. Another trigger would
    // switch A back on in VTube Studio, so the two triggers on each port must be the user's own.
    QCOMPARE(f.trigger(QStringLiteral("A")), std::optional<bool>(true)); // the user switches it off
    QVERIFY(!f.enabled(QStringLiteral("A")));
    f.scheduler.advance(3000);
    for (int port : {8001, 8002})
        QCOMPARE(f.triggered(port), QStringList({QStringLiteral("A"), QStringLiteral("A")}));
    QVERIFY(!f.enabled(QStringLiteral("A")));
}

void DeckTriggersTest::lockAndMetaEditsAreStored()
{
    DeckFixture f;
    f.deck().toggleLock(QStringLiteral("A"));
    f.meta(QStringLiteral("B"),
           Json{{"cooldown", 1.5}, {"icon", "star"}, {"cat", "Faces"}, {"categoryOverride", true}});
    // Edits are merged into what is stored: a null removes its field, here the icon, and fields
    // that are not named, such as cooldown and cat, keep their values.
    f.meta(QStringLiteral("B"), Json{{"icon", nullptr}});
    const Json meta = f.storedProfile()["hotkey_meta"];
    QCOMPARE(json::dump(meta["A"]["locked"]), json::dump(Json(true)));
    QCOMPARE(json::dump(meta["B"]["cooldown"]), json::dump(Json(1.5)));
    QCOMPARE(json::dump(meta["B"]["cat"]), json::dump(Json("Faces")));
    QVERIFY(!meta["B"].contains("icon"));
    f.deck().setExclusiveGroups({group("g1", {QStringLiteral("A")})});
    QCOMPARE(json::dump(f.storedProfile()["exclusive_groups"][0]["members"]), json::dump(Json::array({"A"})));
}

void DeckTriggersTest::resetAllSequence_data()
{
    QTest::addColumn<QString>("failing");
    QTest::addColumn<QStringList>("expected");
    QTest::addColumn<bool>("cleared");
    const QString trigger = QStringLiteral("HotkeyTriggerRequest");
    const QString activation = QStringLiteral("ExpressionActivationRequest");
    const QString tint = QStringLiteral("ColorTintRequest");
    const QString post = QStringLiteral("PostProcessingUpdateRequest");
    const QString items = QStringLiteral("ItemUnloadRequest");
    // The color hotkeys that are on, every expression off, tint, the model's reset
    // presets (none here: the hotkey list is searched), post-processing, items.
    const QStringList toTint = {trigger,    trigger,    QStringLiteral("ExpressionStateRequest"),
                                activation, activation, tint};
    const QStringList toPost = toTint + QStringList{QStringLiteral("HotkeysInCurrentModelRequest"), post};
    // A failing request is still sent, so it ends the expected list of its row and nothing follows
    // it. With the tint refused, for example, the list stops at the sixth request, and the search
    // for reset presets, the post-processing and the item unload are left out.
    QTest::newRow("all succeed") << QString() << (toPost + QStringList{items}) << true;
    QTest::newRow("tint fails") << tint << toTint << false;
    QTest::newRow("post-processing fails") << post << toPost << false;
    QTest::newRow("item unload fails") << items << (toPost + QStringList{items}) << false;
}

void DeckTriggersTest::resetAllSequence()
{
    QFETCH(QString, failing);
    QFETCH(QStringList, expected);
    QFETCH(bool, cleared);
    DeckFixture f(DeckFixture::configWithPorts({8001, 8002}), {8001, 8002});
    for (const char *id : {"PA", "Overlay", "A"})
        QCOMPARE(f.trigger(QLatin1String(id)), std::optional<bool>(true));
    Combo combo;
    combo.id = QStringLiteral("c1");
    combo.active = true;
    f.deck().addCombo(combo);
    Schedule cycle;
    cycle.id = QStringLiteral("s1");
    cycle.steps.push_back(ScheduleStep::fromJson(Json{{"action", "hotkey"}, {"target", "B"}, {"delay", 10}}));
    f.deck().setSchedules({cycle});
    f.deck().triggerSchedule(QStringLiteral("s1"));
    QSignalSpy scanStop(&f.deck(), &DeckStore::scanStopRequested);
    f.clearSent();
    if (!failing.isEmpty())
        f.vts(8002).behaviour().apiErrors[failing] = QStringLiteral("refused");

    bool done = false;
    // The lambda object is gone at the end of this statement, while its coroutine may still be
    // waiting. The deck and the flag are therefore passed as parameters, since captures would be
    // lost with the object. The call runs at once up to its first wait, which lets the checks
    // below see the stopped cycle before the clock moves.
    [](DeckStore &deck, bool &finished) -> QCoro::Task<void> {
        co_await deck.resetAll();
        finished = true;
    }(f.deck(), done);
    // Stopping comes first, before any answer.
    QVERIFY(f.deck().runningSchedules().isEmpty());
    QCOMPARE(scanStop.size(), 1);
    f.scheduler.advance(1000);
    QVERIFY(done);

    // Only port 8002 was told to fail, so its requests show where the sequence ends. One failing
    // connection is enough to keep the cards and the combo as they were, both in the deck and in
    // the stored profile. A is on as well but gets no trigger: it is not a color hotkey and is
    // only marked off.
    QCOMPARE(f.sent(8002), expected);
    QCOMPARE(f.triggered(8001).mid(0, 2), QStringList({QStringLiteral("PA"), QStringLiteral("Overlay")}));
    const auto &requests = f.vts(8001).requests();
    // Triggers on one connection are spaced by the order gap and not sent together; the factor
    // turns its milliseconds into the nanoseconds the mock records.
    QCOMPARE(requests[1].receivedAtNs - requests[0].receivedAtNs, testing::timing::orderGapMs * 1'000'000);
    QCOMPARE(f.enabledIds().isEmpty(), cleared);
    QCOMPARE(!f.deck().combos()[0].active, cleared);
    QCOMPARE(json::dump(f.storedProfile()["combos"][0]["active"]), json::dump(Json(!cleared)));
    // The cycle never fires.
    f.scheduler.advance(20'000);
    QVERIFY(!f.triggered(8001).contains(QStringLiteral("B")));
}

void DeckTriggersTest::resetAllWithoutConnectionStillClearsEverything()
{
    DeckFixture f;
    for (const char *id : {"PA", "A"})
        QCOMPARE(f.trigger(QLatin1String(id)), std::optional<bool>(true));
    Combo combo;
    combo.id = QStringLiteral("c1");
    combo.active = true;
    f.deck().addCombo(combo);
    std::optional<Schedule> loop = Schedule();
    // The step sends nothing, so the loop can run without adding to the requests, and its 10 s
    // keep it in its first pass until the reset.
    loop->steps.push_back(ScheduleStep::fromJson(Json{{"action", "gap"}, {"delay", 10}}));
    f.deck().setPermaLoop(loop);
    f.deck().startPermaLoop();
    QCOMPARE(f.deck().runningSchedules(), QStringList{DeckStore::PermaLoopId});
    f.transport.dropAll();
    f.scheduler.runDue();
    f.clearSent();

    // With no connection there is no request that could be refused, so the reset goes through to
    // the end and clears the cards and the combo. This differs from a connected VTube Studio that
    // answers with an error, where they stay as they are.
    f.deck().resetAll();
    f.scheduler.runDue();
    QVERIFY(f.deck().runningSchedules().isEmpty());
    QVERIFY(!f.deck().scanning());
    QVERIFY(f.enabledIds().isEmpty());
    QVERIFY(!f.deck().combos()[0].active);
    QVERIFY(f.sent().isEmpty());
}

QTEST_GUILESS_MAIN(DeckTriggersTest)
#include "DeckTriggersTest.moc"
