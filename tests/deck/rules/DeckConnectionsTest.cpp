// The deck's connection list against mock VTube Studios on 127.0.0.1: real sockets,
// the clients' and the deck's timers on the manual scheduler.

#include "DeckFixture.h"
#include "LoopbackDeckRig.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"

#include "vts/QtWebSocketTransport.h"
#include "vts/VtsClient.h"
#include "vts/StoredToken.h"
#include "vts/VtsStatus.h"
#include "Timings.h"

#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Real milliseconds, as the upper limit of a QTRY wait; a wait ends as soon as its condition
// holds. It does not move the manual scheduler, so timers have to be advanced separately.
constexpr int Wait = 5000;

struct LoopbackRig : LoopbackDeckRig {
    using LoopbackDeckRig::LoopbackDeckRig;

    // The index is a position in the deck's list, not a server number: once the first entry is
    // removed, status(0) reads what was the second.
    VtsStatus status(int i) const { return deck->instances()[size_t(i)].status; }
    bool allConnected() const
    {
        return std::all_of(deck->instances().begin(), deck->instances().end(),
                           [](const InstanceEntry &e) { return e.status == VtsStatus::Connected; });
    }
    Json storedInstances() const
    {
        // Reads the saved configuration afresh on each call, so tests compare what was stored and
        // not what the deck holds in memory. The parse result is used unchecked, so a valid
        // configuration must already have been saved.
        return json::parse(kv.value(DeckStorage::ConfigKey))->value("instances", Json::array());
    }
};

// The tests use the first three sample models, which can be told apart by their hotkey counts: 14,
// 5 and 3.
QString modelId(int index)
{
    return mock::sampleModels()[size_t(index)].id;
}

} // namespace

class DeckConnectionsTest : public QObject {
    Q_OBJECT
private slots:
    void freshConfigurationConnectsToDefaultPort();
    void followsTheFirstConnectedInstance();
    void tokenIsStoredBeforeAuthenticationCompletes();
    void removingClosesAtOnceAndAddingOpensAgain();
    void reloadReconnectsEveryInstance();
    void deniedPromptShowsOnTheEntryUntilReload();
    // Qt Test pairs a test with its data by the _data suffix, so these two names have to change
    // together.
    void unreadHotkeyListKeepsTheProfileAndIsReadAgain_data();
    void unreadHotkeyListKeepsTheProfileAndIsReadAgain();
    void withdrawnAccessAsksForOneNewTokenOnReload();
    void statusChangesRewriteNothingUnchanged();
};

void DeckConnectionsTest::freshConfigurationConnectsToDefaultPort()
{
    DeckFixture f;
    QCOMPARE(f.deck().instances().size(), size_t(1));
    const InstanceEntry &entry = f.deck().instances()[0];
    QCOMPARE(entry.label, QStringLiteral("Port: 8001"));
    QCOMPARE(entry.status, VtsStatus::Connected);
    QCOMPARE(f.deck().currentModelId(), std::optional<QString>(QStringLiteral("model-test")));
    QCOMPARE(f.deck().hotkeys().size(), size_t(9));
    const Json stored = *json::parse(f.kv.value(DeckStorage::ConfigKey));
    QCOMPARE(json::dump(stored["instances"][0]["label"]), QStringLiteral("\"Port: 8001\""));
    // The stored token is read through storedtoken::open and not compared as it stands in the
    // configuration.
    QCOMPARE(storedtoken::open(json::text(stored["instances"][0]["authToken"].get<std::string>())),
             std::optional<QString>(QStringLiteral("mock-token-1")));
}

void DeckConnectionsTest::followsTheFirstConnectedInstance()
{
    LoopbackRig rig(2);
    // Connected alone is not enough to wait for, because an entry can be connected before its
    // hotkey list has arrived.
    QTRY_VERIFY_WITH_TIMEOUT(rig.allConnected() && rig.deck->hotkeys().size() == 14, Wait);
    QCOMPARE(rig.deck->currentModelId(), std::optional<QString>(modelId(0)));

    // A model change in the second instance only updates its entry.
    QVERIFY(rig.server(1).switchModel(modelId(1)));
    rig.scheduler.advance(2500);
    QTRY_COMPARE_WITH_TIMEOUT(rig.deck->instances()[1].modelId, std::optional<QString>(modelId(1)), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(rig.deck->instances()[1].hotkeys.size(), size_t(5), Wait);
    // Checked after the waits above, when the second entry's change has demonstrably arrived;
    // earlier, these two comparisons would pass without showing anything.
    QCOMPARE(rig.deck->currentModelId(), std::optional<QString>(modelId(0)));
    QCOMPARE(rig.deck->hotkeys().size(), size_t(14));

    // The first one goes away: the deck keeps its model until the second reports one.
    rig.server(0).stop();
    QTRY_COMPARE_WITH_TIMEOUT(rig.status(0), VtsStatus::Disconnected, Wait);
    QCOMPARE(rig.deck->currentModelId(), std::optional<QString>(modelId(0)));
    QVERIFY(rig.server(1).switchModel(modelId(2)));
    rig.scheduler.advance(2500);
    // The second instance now leads: its model 2 replaces model 0, and the card count falls from
    // 14 to 3.
    QTRY_COMPARE_WITH_TIMEOUT(rig.deck->currentModelId(), std::optional<QString>(modelId(2)), Wait);
    QTRY_COMPARE_WITH_TIMEOUT(rig.deck->hotkeys().size(), size_t(3), Wait);
    QCOMPARE(rig.deck->instances()[0].modelId, std::optional<QString>(modelId(0))); // kept after the loss
}

void DeckConnectionsTest::tokenIsStoredBeforeAuthenticationCompletes()
{
    LoopbackRig rig(1);
    // Holds the client between receiving its token and being authenticated, so that the store can
    // be examined in that gap.
    rig.server(0).engine().behaviour().unanswered = {QStringLiteral("AuthenticationRequest")};
    QTRY_VERIFY_WITH_TIMEOUT(rig.server(0).engine().requestTypes().contains(QStringLiteral("AuthenticationRequest")),
                             Wait);
    QCOMPARE(rig.status(0), VtsStatus::AwaitingAuth);
    // A token saved only after successful authentication would still be missing here.
    const Json stored = rig.storedInstances()[0]["authToken"];
    QVERIFY(stored.is_string());
    QCOMPARE(storedtoken::open(json::text(stored.get<std::string>())),
             std::optional<QString>(QStringLiteral("mock-token-1")));
}

void DeckConnectionsTest::removingClosesAtOnceAndAddingOpensAgain()
{
    LoopbackRig rig(2);
    QTRY_VERIFY_WITH_TIMEOUT(rig.allConnected(), Wait);
    // Taken before the removal, since the same port is added again below. The mock servers keep
    // their numbers while the deck's entries move up.
    const int port = rig.server(0).port();
    rig.deck->removeInstance(QStringLiteral("i1"));
    QCOMPARE(rig.deck->instances().size(), size_t(1));
    // The client is gone as soon as removeInstance returns, so no wait is needed; the mock learns
    // of it through the socket, which is why its connection count is waited for.
    QCOMPARE(rig.deck->instanceRegistry()->client(port), nullptr);
    QCOMPARE(rig.storedInstances().size(), size_t(1));
    QVERIFY(rig.storedInstances()[0]["port"] != port);
    QTRY_COMPARE_WITH_TIMEOUT(rig.server(0).connectionCount(), 0, Wait);
    QCOMPARE(rig.status(0), VtsStatus::Connected);

    rig.deck->addInstance(port, QString());
    const InstanceEntry &added = rig.deck->instances().back();
    // The id is built from the scheduler's clock, which stands still between the call and this
    // line, so the exact value can be expected. An empty label is replaced by one made from the
    // port.
    QCOMPARE(added.id, QStringLiteral("i%1").arg(rig.scheduler.nowEpochMs()));
    QCOMPARE(added.label, QStringLiteral("Port %1").arg(port));
    QCOMPARE(rig.storedInstances().size(), size_t(2));
    QTRY_COMPARE_WITH_TIMEOUT(rig.status(1), VtsStatus::Connected, Wait);
    // One connection from the start of the test and one from adding the port again.
    QCOMPARE(rig.server(0).acceptedCount(), 2);
}

void DeckConnectionsTest::reloadReconnectsEveryInstance()
{
    LoopbackRig rig(2);
    QTRY_VERIFY_WITH_TIMEOUT(rig.allConnected() && rig.deck->hotkeys().size() == 14, Wait);
    // Without this, the hotkey request of the first connection would satisfy the wait below.
    rig.server(0).engine().clearRequests();
    rig.deck->reloadInstances();
    // Waited for before allConnected, because the statuses from before the reload could otherwise
    // satisfy that check too early.
    QTRY_VERIFY_WITH_TIMEOUT(rig.server(0).acceptedCount() == 2 && rig.server(1).acceptedCount() == 2, Wait);
    QTRY_VERIFY_WITH_TIMEOUT(
        rig.server(0).engine().requestTypes().contains(QStringLiteral("HotkeysInCurrentModelRequest")), Wait);
    QTRY_VERIFY_WITH_TIMEOUT(rig.allConnected(), Wait);
}

void DeckConnectionsTest::deniedPromptShowsOnTheEntryUntilReload()
{
    DeckFixture f;
    mock::MockVtsBehaviour &vts = f.vts().behaviour();
    // VTube Studio forgets the plugin and the user refuses it again.
    vts.rejectTokens = true;
    vts.tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Deny;
    f.deck().reloadInstances();
    f.scheduler.advance(testing::timing::reconnectMs + 100);
    QCOMPARE(f.deck().instances()[0].status, VtsStatus::Error);
    QVERIFY(f.deck().instances()[0].permissionDenied);
    f.clearSent();
    f.scheduler.advance(60'000);
    // After a refusal the client stays silent for a whole minute: it must not retry by itself,
    // which would put the prompt before the user again.
    QVERIFY(f.sent().isEmpty());

    vts.rejectTokens = false;
    vts.tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Grant;
    f.deck().reloadInstances();
    f.scheduler.advance(100);
    QCOMPARE(f.deck().instances()[0].status, VtsStatus::Connected);
    QVERIFY(!f.deck().instances()[0].permissionDenied);
}

void DeckConnectionsTest::unreadHotkeyListKeepsTheProfileAndIsReadAgain_data()
{
    QTest::addColumn<bool>("answered");     // with an error, or not at all
    QTest::addColumn<bool>("afterAnother"); // the deck showed another model's cards before
    QTest::newRow("no answer") << false << false;
    QTest::newRow("error answer") << true << false;
    QTest::newRow("no answer after another model") << false << true;
}

// VTube Studio does not list the model's hotkeys when the deck connects (or when the
// model is switched to it): the deck shows no cards but says why, a save in the
// meantime keeps every stored setting, and the list asked for again fills the deck.
void DeckConnectionsTest::unreadHotkeyListKeepsTheProfileAndIsReadAgain()
{
    QFETCH(bool, answered);
    QFETCH(bool, afterAnother);
    // Holds one of each setting that a save could lose: lock, cooldown, icon, condition, pin and
    // combo.
    const Json profile = Json::parse(R"({"hotkey_meta":{
        "A":{"locked":true,"cooldown":3,"icon":"img:data:image/png;base64,AAAA"},
        "Smile":{"conditions":[{"hotkeyId":"A","kind":"hotkey","state":"on"}]}},
        "pinned":["A"],"combos":[{"id":"c1","name":"C","mode":"toggle","members":["A"],"active":false}]})");
    // The fixture starts without an engine, so the first connection attempt finds nothing and the
    // stored profile is not touched before the test is ready.
    DeckFixture f(Json{{"modelProfiles", {{"model-test", profile}}}}, {});
    // VTube Studio starts after the deck, and its list does not come.
    std::vector<mock::MockModel> models{DeckFixture::testModel()};
    // The model at the front is the one the mock has loaded at first, as the card count checked
    // further down confirms.
    if (afterAnother)
        models.insert(models.begin(), mock::sampleModels()[1]);
    auto engine = std::make_unique<mock::MockVtsEngine>(std::move(models), f.scheduler);
    mock::MockVtsEngine &vts = *engine;
    f.transport.attachEngine(DeckFixture::Port, vts);
    // Moving the unique_ptr hands over ownership without moving the engine, so the reference taken
    // above stays valid.
    f.engines.emplace(DeckFixture::Port, std::move(engine));
    const QString listRequest = QStringLiteral("HotkeysInCurrentModelRequest");
    if (afterAnother) {
        f.scheduler.advance(testing::timing::reconnectMs);
        QCOMPARE(f.deck().hotkeys().size(), mock::sampleModels()[1].hotkeys.size());
    }
    // Set after the other model's cards were read, or that list would have failed as well.
    if (answered)
        vts.behaviour().apiErrors[listRequest] = QStringLiteral("busy");
    else
        vts.behaviour().unanswered = {listRequest};
    if (afterAnother)
        QVERIFY(vts.loadModel(QStringLiteral("model-test"))); // the deck hears of it at once
    // A model switch reaches the deck at once, while a newly started engine is found after the
    // reconnect delay. An error answer then settles the matter, but silence counts as a failure
    // only once the request times out.
    f.scheduler.advance(afterAnother ? 0 : testing::timing::reconnectMs);
    if (!answered)
        f.scheduler.advance(testing::timing::requestTimeoutMs);
    QCOMPARE(f.deck().instances()[0].status, VtsStatus::Connected);
    QCOMPARE(f.deck().currentModelId(), std::optional<QString>(QStringLiteral("model-test")));
    QVERIFY(f.deck().hotkeys().empty());
    QVERIFY(f.deck().hotkeysUnreadable());

    // Locking the combo forces a save while the deck has no cards. A save built from the visible
    // cards alone would drop the entries for A and Smile and the pin, which the checks below look
    // for.
    f.deck().toggleComboLock(QStringLiteral("c1"));
    const Json stored = f.storedProfile();
    QVERIFY(stored["combos"][0]["locked"] == Json(true));
    const Json &meta = stored["hotkey_meta"];
    QVERIFY(meta.contains("A") && meta.contains("Smile"));
    QVERIFY(meta["A"]["locked"] == Json(true) && meta["A"]["cooldown"] == Json(3));
    QCOMPARE(json::dump(meta["A"]["icon"]), json::dump(profile["hotkey_meta"]["A"]["icon"]));
    QCOMPARE(json::dump(meta["Smile"]["conditions"]), json::dump(profile["hotkey_meta"]["Smile"]["conditions"]));
    QCOMPARE(json::dump(stored["pinned"]), QStringLiteral(R"(["A"])"));

    vts.behaviour().apiErrors.clear();
    vts.behaviour().unanswered.clear();
    f.clearSent();
    f.scheduler.advance(testing::timing::reconnectMs);
    // Exactly one request within the delay: the list is asked for again, but not repeatedly.
    QCOMPARE(f.sent().count(listRequest), 1);
    QCOMPARE(f.deck().hotkeys().size(), size_t(9));
    QVERIFY(!f.deck().hotkeysUnreadable());
    const DeckHotkey *a = f.deck().hotkey(QStringLiteral("A"));
    // The stored settings must return to the cards, not merely survive in the store.
    QVERIFY(a && a->locked && a->pinned && a->cooldown == 3);
    QCOMPARE(a->icon, std::optional<QString>(QStringLiteral("img:data:image/png;base64,AAAA")));
    QCOMPARE(f.deck().hotkey(QStringLiteral("Smile"))->conditions.size(), size_t(1));
    QCOMPARE(f.deck().pinnedIds(), QStringList{QStringLiteral("A")});
}

// The user withdraws Quenza's access in VTube Studio while connected: VTube Studio
// answers the next request with error 50. The row says so, the stored token goes,
// nothing more is sent, and Reload asks VTube Studio for one new token.
void DeckConnectionsTest::withdrawnAccessAsksForOneNewTokenOnReload()
{
    LoopbackRig rig(1);
    QTRY_VERIFY_WITH_TIMEOUT(rig.allConnected() && rig.deck->hotkeys().size() == 14, Wait);
    mock::MockVtsEngine &vts = rig.server(0).engine();
    const QString tokenRequest = QStringLiteral("AuthenticationTokenRequest");
    QCOMPARE(vts.requestsOfType(tokenRequest).size(), size_t(1));
    QVERIFY(rig.storedInstances()[0]["authToken"].is_string());

    vts.revokeAccess();
    // Some request has to be sent for the deck to learn of the withdrawal; the trigger serves as
    // that request.
    rig.deck->triggerHotkey(rig.deck->hotkeys().front().id);
    QTRY_COMPARE_WITH_TIMEOUT(rig.status(0), VtsStatus::Error, Wait);
    const InstanceEntry &entry = rig.deck->instances()[0];
    QVERIFY(entry.accessWithdrawn); // the instances panel then says so (InstancePanelRulesTest)
    QVERIFY(rig.storedInstances()[0]["authToken"].is_null());
    // Counted once the error has shown, so the trigger and its answer are already included and any
    // later request would raise the number.
    const size_t received = vts.requests().size();
    rig.scheduler.advance(60'000);
    // Every timer due in that minute has run: the client holds no socket and waits for
    // none, so nothing more can reach the mock.
    const VtsClient *client = rig.deck->instanceRegistry()->client(rig.server(0).port());
    QVERIFY(client && !client->hasSocket() && !client->isReconnectPending());
    QCOMPARE(vts.requests().size(), received);

    rig.deck->reloadInstances();
    QTRY_COMPARE_WITH_TIMEOUT(rig.status(0), VtsStatus::Connected, Wait);
    QVERIFY(!rig.deck->instances()[0].accessWithdrawn);
    // One request from the first connection and one from the reload. The minute advanced below
    // must not add a third.
    QCOMPARE(vts.requestsOfType(tokenRequest).size(), size_t(2));
    QCOMPARE(storedtoken::open(json::text(rig.storedInstances()[0]["authToken"].get<std::string>())),
             std::optional<QString>(QStringLiteral("mock-token-2")));
    rig.scheduler.advance(60'000);
    QTRY_COMPARE_WITH_TIMEOUT(rig.deck->hotkeys().size(), size_t(14), Wait);
    QCOMPARE(vts.requestsOfType(tokenRequest).size(), size_t(2));
}

// VTube Studio closed with a token stored: every attempt changes the status, but the
// stored instance list stays the same, so nothing is written.
void DeckConnectionsTest::statusChangesRewriteNothingUnchanged()
{
    DeckFixture f;
    // Refusing is switched on before the connections are dropped, so that no attempt to reconnect
    // can succeed.
    f.transport.setRefusing(true);
    f.transport.dropAll();
    int changes = 0;
    // Connected after the drop, so writes made while the fixture was setting up are not counted.
    QObject::connect(&f.kv, &KeyValueStore::changed, [&] { ++changes; });
    f.scheduler.advance(60'000);
    QCOMPARE(f.deck().instances()[0].status, VtsStatus::Disconnected);
    QCOMPARE(changes, 0);
}

QTEST_GUILESS_MAIN(DeckConnectionsTest)
#include "DeckConnectionsTest.moc"
