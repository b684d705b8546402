// VTube Studio's events against the mock on 127.0.0.1: the subscriptions after each
// authentication, the fallback to polling, and what each followed event does.

#include "LoopbackClientRig.h"
#include "Timings.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

using Rig = LoopbackClientRig;
using Json = VtsClient::Json;

// Serves two purposes below: it picks the subscription requests out of the mock's record, and it
// is the key under which a test makes the mock refuse or ignore them.
const QString Subscription = QStringLiteral("EventSubscriptionRequest");

// Connects and waits until the model is reported, the subscriptions are settled and
// the items read after the model are in.
std::unique_ptr<VtsClient> connected(Rig &rig)
{
    // A client made without a token logs six entries on the way up: connecting, awaitingAuth,
    // token, connected, modelChanged and hotkeysLoaded. The sixth comes before the items are read,
    // so the wait also asks for no pending requests. Otherwise a late answer could fall into the
    // part a test measures.
    auto client = rig.makeClient();
    client->connect();
    const bool ready = waitFor([&] {
        return rig.log.entries.size() >= 6 && (client->eventsActive() || client->isModelPollRunning())
            && client->pendingRequestCount() == 0;
    });
    // QVERIFY returns without a value, so it cannot stand in a function that returns a client. A
    // failed wait is only printed here, and the client is handed back regardless.
    if (!ready)
        qWarning("the client did not connect");
    // Tests count entries from zero after this. It also lets a second client connect on the same
    // rig, since its own six entries are then what the wait above counts.
    rig.log.take();
    return client;
}

// Looks only at the model loaded at the moment, which must exist because it is dereferenced
// unchecked. An unknown name gives an empty string.
QString hotkeyId(Rig &rig, const QString &name)
{
    for (const auto &hotkey : rig.server.engine().currentModel()->hotkeys) {
        if (hotkey.name == name)
            return hotkey.id;
    }
    return {};
}

} // namespace

// Each test builds its own rig, so the mock's state, the log and the manual clock start fresh.
// Socket traffic needs waitFor, while the client's timers move only with scheduler.advance. A test
// therefore waits for the traffic first and then advances, and a result that appears without an
// advance cannot have come from a poll.
class VtsEventsTest : public QObject {
    Q_OBJECT

private slots:
    void subscribesAfterEveryAuthentication()
    {
        Rig rig;
        auto client = connected(rig);
        QVERIFY(client->eventsActive());
        QVERIFY(!client->isModelPollRunning());
        const std::set<QString> followed = {QStringLiteral("ModelLoadedEvent"), QStringLiteral("HotkeyTriggeredEvent"),
                                            QStringLiteral("ModelConfigChangedEvent"), QStringLiteral("ItemEvent")};
        // Four requests and a resulting set of four different events together mean that each event
        // was asked for once. The size is checked before front() is used.
        const auto requests = rig.server.engine().requestsOfType(Subscription);
        QCOMPARE(requests.size(), size_t(4));
        QVERIFY(rig.server.engine().subscriptions(requests.front().connection) == followed);
        for (const auto &request : requests)
            QCOMPARE(request.data.value("subscribe", false), true);

        // Subscriptions end with the connection; the next one subscribes again.
        rig.server.dropAllConnections();
        // The drop reaches the client through the real socket, so the test waits until it is
        // noticed before it moves the clock to the reconnect.
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Disconnected; }));
        QVERIFY(!client->eventsActive());
        rig.scheduler.advance(testing::timing::reconnectMs);
        QVERIFY(waitFor([&] { return client->eventsActive(); }));
        const auto again = rig.server.engine().requestsOfType(Subscription);
        // The mock's record is not cleared by the drop: four requests from the first connection
        // and four from the second make eight, and the last one belongs to the new connection.
        QCOMPARE(again.size(), size_t(8));
        QVERIFY(again.back().connection != requests.front().connection);
        QVERIFY(rig.server.engine().subscriptions(again.back().connection) == followed);
        QVERIFY(!client->isModelPollRunning());
    }

    // The numbers select the branch in the test body that sets up the mock, so a new row needs a
    // branch of its own; any number other than 0 and 1 lands in the unanswered case.
    void refusedSubscriptionFallsBackToPolling_data()
    {
        QTest::addColumn<int>("refusal");
        QTest::newRow("request type unknown (older VTube Studio)") << 0;
        QTest::newRow("answered with an API error") << 1;
        QTest::newRow("never answered") << 2;
    }

    void refusedSubscriptionFallsBackToPolling()
    {
        QFETCH(int, refusal);
        Rig rig;
        auto &behaviour = rig.server.engine().behaviour();
        if (refusal == 0)
            behaviour.eventsUnsupported = true;
        else if (refusal == 1)
            behaviour.apiErrors[Subscription] = QStringLiteral("Event config invalid");
        else
            behaviour.unanswered.insert(Subscription);
        auto client = rig.makeClient();
        client->connect();
        // The clock has not moved yet, so in the unanswered case the model is reported while the
        // subscriptions are still open: the client does not hold back its first reading for them.
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6; }));
        // Refusals arrive as answers and need no time. Silence ends only through the request
        // time-out, which runs on the manual clock.
        if (refusal == 2)
            rig.scheduler.advance(testing::timing::requestTimeoutMs);
        QVERIFY(waitFor([&] { return client->isModelPollRunning(); }));
        QVERIFY(!client->eventsActive());
        QCOMPARE(client->status(), VtsStatus::Connected);
        rig.log.take();

        // The switch is seen by the next poll, not before.
        QVERIFY(rig.server.switchModel(rig.server.engine().models()[1].id));
        // An empty log means something only once the client has worked through the earlier
        // traffic; without this wait the check could pass merely by being early.
        QVERIFY(everythingBeforeHandled(*client));
        QVERIFY(rig.log.entries.isEmpty());
        rig.scheduler.advance(testing::timing::modelPollMs);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 2; }));
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("modelChanged:Bramble"), QStringLiteral("hotkeysLoaded:5")}));
    }

    void modelLoadsAreFollowedThroughTheirEvent()
    {
        Rig rig;
        auto client = connected(rig);
        // The reading made while connecting is dropped from the record, so the count at the end
        // covers only the changes made in this test.
        rig.server.engine().clearRequests();
        QVERIFY(rig.server.switchModel(rig.server.engine().models()[1].id));
        // No time passes on the client's clock: the event alone brings the new model.
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 2; }));
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("modelChanged:Bramble"), QStringLiteral("hotkeysLoaded:5")}));
        QCOMPARE(client->modelName(), std::optional<QString>(QStringLiteral("Bramble")));

        // The same model again and an unloaded model report nothing, as the poll did.
        QVERIFY(rig.server.switchModel(rig.server.engine().models()[1].id));
        rig.server.engine().unloadModel();
        QVERIFY(rig.server.switchModel(rig.server.engine().models()[2].id));
        // Cinder also serves as the marker for the two silent steps before it: a report from the
        // repeated load or the unload would stand ahead of it in the log and break the comparison.
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 2; }));
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("modelChanged:Cinder"), QStringLiteral("hotkeysLoaded:3")}));
        // Four changes were made since the record was cleared, but only the loads of Bramble and
        // Cinder cost a request. The repeated load and the unload are settled without asking.
        QCOMPARE(rig.server.engine().requestsOfType(QStringLiteral("CurrentModelRequest")).size(), size_t(2));
    }

    void eventsAreNotTakenForAnswers()
    {
        Rig rig;
        auto client = connected(rig);
        rig.server.engine().behaviour().unanswered.insert(QStringLiteral("ExpressionStateRequest"));
        auto state = start(client->getExpressionRuntime(QStringLiteral("Smile.exp3.json")));
        // The request's ID can be read only after the request has reached the mock, and the event
        // below has to carry exactly that ID.
        QVERIFY(waitFor(
            [&] { return !rig.server.engine().requestsOfType(QStringLiteral("ExpressionStateRequest")).empty(); }));
        const QString pendingId =
            rig.server.engine().requestsOfType(QStringLiteral("ExpressionStateRequest")).back().requestId;

        // An event that happens to carry the pending request's ID does not answer it.
        rig.server.sendEvent(QStringLiteral("ModelLoadedEvent"),
                             Json{{"modelLoaded", true}, {"modelName", "Aurora"}, {"modelID", "x"}}, pendingId);
        // It is read as the event it is: the model it names is read, then its items.
        QVERIFY(waitFor([&] {
            // The count of one shows that the readings set off by the event are answered and only
            // the expression request is still open.
            return rig.log.entries.contains(QStringLiteral("hotkeysLoaded:14")) && client->pendingRequestCount() == 1;
        }));
        QVERIFY(!state->done());
        QCOMPARE(client->pendingRequestCount(), 1);
        // The request was still alive, so its own time-out ends it: the task finishes, but with an
        // empty result.
        rig.scheduler.advance(testing::timing::requestTimeoutMs);
        QVERIFY(state->done());
        QVERIFY(!state->value->has_value());
    }

    // The suffix tells the source apart: "outside" for a press in the program, "api" for a run
    // asked for by another client. The client's own run must leave the list empty.
    void hotkeyRunsByOthersAreReported_data()
    {
        QTest::addColumn<QString>("who");
        QTest::addColumn<QStringList>("reported");
        QTest::newRow("pressed in VTube Studio") << "user" << QStringList{"Sepia Overlay:outside"};
        QTest::newRow("triggered by this client") << "self" << QStringList{};
        QTest::newRow("triggered by another plugin") << "plugin" << QStringList{"Sepia Overlay:api"};
    }

    void hotkeyRunsByOthersAreReported()
    {
        QFETCH(QString, who);
        QFETCH(QStringList, reported);
        Rig rig;
        auto client = connected(rig);
        QStringList presses;
        VtsClient::Listener listener;
        listener.hotkeyPressed = [&](const HotkeyPress &press) {
            presses.append(press.hotkeyName + (press.byApi ? QStringLiteral(":api") : QStringLiteral(":outside")));
        };
        client->on(std::move(listener));
        const QString sepia = hotkeyId(rig, QStringLiteral("Sepia Overlay"));

        // Declared outside the branches so that the second client stays connected until its run
        // has been reported.
        std::unique_ptr<VtsClient> other;
        if (who == QLatin1String("user")) {
            QVERIFY(rig.server.engine().pressHotkey(sepia));
        } else if (who == QLatin1String("self")) {
            auto trigger = start(client->triggerHotkey(sepia));
            QVERIFY(waitFor([&] { return trigger->done(); }));
        } else {
            other = connected(rig);
            auto trigger = start(other->triggerHotkey(sepia));
            QVERIFY(waitFor([&] { return trigger->done(); }));
        }
        rig.scheduler.advance(rig.server.engine().hotkeySlotMs()); // VTube Studio's queue runs it
        // A marker run afterwards: once its event is in, every earlier one is too.
        QVERIFY(rig.server.engine().pressHotkey(QStringLiteral("Beach")));
        QVERIFY(waitFor([&] { return presses.contains(QStringLiteral("Beach:outside")); }));
        // For "self" the list holds just the marker and is empty after this line. The comparison
        // is exact, so a run reported twice fails as well.
        presses.removeAll(QStringLiteral("Beach:outside"));
        QCOMPARE(presses, reported);
    }

    void refusedOwnTriggerLeavesNothingBehind()
    {
        Rig rig;
        auto client = connected(rig);
        QStringList presses;
        VtsClient::Listener listener;
        listener.hotkeyPressed = [&](const HotkeyPress &press) { presses.append(press.hotkeyName); };
        client->on(std::move(listener));
        const QString smile = hotkeyId(rig, QStringLiteral("Smile"));
        // Refusals are set per hotkey ID, and the number comes back to the caller beside the
        // failed result.
        rig.server.engine().behaviour().triggerRefusals[smile] = 203;
        auto trigger = start(client->triggerHotkeyExplained(smile));
        QVERIFY(waitFor([&] { return trigger->done(); }));
        QVERIFY(!trigger->value->result);
        QCOMPARE(trigger->value->refusal, std::optional<int>(203));
        // The refused trigger is forgotten: another plugin's run of it is not taken for ours.
        rig.server.engine().behaviour().triggerRefusals.clear();
        // The same hotkey is used on purpose. If the client still counted its refused trigger as
        // outstanding, it would take this run for its own, report nothing, and the last wait would
        // run out.
        auto other = connected(rig);
        auto run = start(other->triggerHotkey(smile));
        QVERIFY(waitFor([&] { return run->done(); }));
        rig.scheduler.advance(rig.server.engine().hotkeySlotMs());
        QVERIFY(waitFor([&] { return presses == QStringList{QStringLiteral("Smile")}; }));
    }

    void editedHotkeysAreReadAgain()
    {
        Rig rig;
        auto client = connected(rig);
        mock::MockHotkey added{QStringLiteral("0123456789abcdef0123456789abcdef"), QStringLiteral("Sparkle"),
                               QStringLiteral("ToggleExpression"), QStringLiteral("Sparkle.exp3.json")};
        // Aurora starts with 14 hotkeys, so the new list has 15. The edit reaches the client as an
        // event; the clock stands still.
        QVERIFY(rig.server.engine().addHotkey(added));
        QVERIFY(waitFor([&] { return !rig.log.entries.isEmpty(); }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("hotkeysLoaded:15")}));

        // An edit of another model, or of something other than hotkeys, reads nothing.
        rig.server.sendEvent(QStringLiteral("ModelConfigChangedEvent"),
                             Json{{"modelID", "another"}, {"modelName", "B"}, {"hotkeyConfigChanged", true}},
                             QStringLiteral("event"));
        rig.server.sendEvent(QStringLiteral("ModelConfigChangedEvent"),
                             Json{{"modelID", client->modelId()->toStdString()},
                                  {"modelName", "Aurora"},
                                  {"hotkeyConfigChanged", false}},
                             QStringLiteral("event"));
        // This real edit follows the two that must be ignored on the same connection, so its
        // report shows that they have been handled too.
        QVERIFY(rig.server.engine().removeHotkey(added.id));
        QVERIFY(waitFor([&] { return !rig.log.entries.isEmpty(); }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("hotkeysLoaded:14")}));
        // One reading while connecting, one for the added hotkey and one for the removed one make
        // three. A reading caused by either ignored event would make it four.
        QCOMPARE(rig.server.engine().requestsOfType(QStringLiteral("HotkeysInCurrentModelRequest")).size(), size_t(3));
    }
};

// Runs the tests under a QCoreApplication: the sockets need an event loop but no display.
QTEST_GUILESS_MAIN(VtsEventsTest)
#include "VtsEventsTest.moc"
