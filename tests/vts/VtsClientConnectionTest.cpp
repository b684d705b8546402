// VtsClient's connection on the in-memory transport and the mock engine, on the manual
// scheduler: authentication and the permission prompt, reconnects, the model poll,
// disconnect and destruction.
#include "VtsClientRig.h"
#include "Timings.h"

#include <QRegularExpression>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;
using Json = VtsClient::Json;
using Rig = VtsClientRig;

// Takes a VtsClient through connecting, losing the connection and shutting down in virtual time.
// The tests build a fresh rig, choose how the mock engine and the transport behave, call the
// client, and let queued work run with runDue() or advance(). Results are read from two sides: the
// rig's event log, which take() returns and empties, and the requests the engine received.
// Behaviour has to be set before the call it should affect, and the log emptied before a step
// whose silence is checked.
Q_DECLARE_METATYPE(std::optional<QString>)

class VtsClientConnectionTest : public QObject {
    Q_OBJECT

private slots:
    void validTokenConnectsWithoutPrompt()
    {
        Rig rig(QStringLiteral("stored"));
        rig.engine.addValidToken(QStringLiteral("stored"));
        rig.client->connect();
        rig.scheduler.runDue();

        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:connected")})
                     + ConnectedWithModel);
        const QString subscription = QStringLiteral("EventSubscriptionRequest");
        // The order matters, and later lines index into it: 0 is the state request, 1 the
        // authentication, 2 to 5 the four subscriptions, 6 the model, 7 the hotkeys and 8 the
        // items.
        QCOMPARE(rig.engine.requestTypes(),
                 QStringList({QStringLiteral("APIStateRequest"), QStringLiteral("AuthenticationRequest"), subscription,
                              subscription, subscription, subscription, QStringLiteral("CurrentModelRequest"),
                              QStringLiteral("HotkeysInCurrentModelRequest"), QStringLiteral("ItemListRequest")}));
        // Bodies are compared as text, so the order of the JSON members counts as well as their
        // values.
        QCOMPARE(rig.dataOf(rig.engine.requests()[1]),
                 QStringLiteral(
                     R"({"pluginName":"Quenza","pluginDeveloper":"Tavlin Works","authenticationToken":"stored"})"));
        QCOMPARE(rig.dataOf(rig.engine.requests()[2]),
                 QStringLiteral(R"({"eventName":"ModelLoadedEvent","subscribe":true,"config":{}})"));
        QCOMPARE(rig.dataOf(rig.engine.requests()[7]),
                 QStringLiteral(R"({"modelID":"%1"})").arg(rig.engine.models().front().id));
        QCOMPARE(*rig.client->modelId(), rig.engine.models().front().id);
        QCOMPARE(*rig.client->vtsModelName(), QStringLiteral("Aurora.vtube.json"));
        QCOMPARE(*rig.client->vtsModelIconName(), QStringLiteral("icon.png"));
        QVERIFY(rig.client->isModelPollRunning());
    }

    void withoutTokenAsksUserThenAuthenticates_data()
    {
        // QTest can carry std::optional<QString> in a column because of the Q_DECLARE_METATYPE
        // above. The rows differ in the optional: one holds nothing, the other holds an empty
        // string, and both must lead to the prompt.
        QTest::addColumn<std::optional<QString>>("token");
        QTest::newRow("no token") << std::optional<QString>();
        QTest::newRow("empty token") << std::optional<QString>(QString());
    }

    // Checks the order of events against requests, which the log alone cannot show: a second
    // listener writes down which requests the engine had received when an event fired.
    void withoutTokenAsksUserThenAuthenticates()
    {
        QFETCH(std::optional<QString>, token);
        Rig rig(token);
        QStringList requestsAtEvent;
        // An entry is the event name, an @ and the request types so far. With one request
        // received, awaitingAuth gives statusChange@APIStateRequest.
        const auto note = [&](const QString &event) {
            requestsAtEvent.append(event + QLatin1Char('@') + rig.engine.requestTypes().join(QLatin1Char(',')));
        };
        VtsClient::Listener listener;
        listener.statusChanged = [&](VtsStatus status) {
            if (status == VtsStatus::AwaitingAuth)
                note(QStringLiteral("statusChange"));
        };
        listener.tokenChanged = [&](const std::optional<QString> &) { note(QStringLiteral("token")); };
        rig.client->on(std::move(listener));
        rig.client->connect();
        rig.scheduler.runDue();

        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:awaitingAuth"),
                              QStringLiteral("token:mock-token-1"), QStringLiteral("statusChange:connected")})
                     + ConnectedWithModel);
        // "awaitingAuth" comes before the token request; the token before the authentication request.
        QCOMPARE(requestsAtEvent,
                 QStringList({QStringLiteral("statusChange@APIStateRequest"),
                              QStringLiteral("token@APIStateRequest,AuthenticationTokenRequest")}));
        QCOMPARE(rig.dataOf(rig.engine.requestsOfType(QStringLiteral("AuthenticationTokenRequest")).front()),
                 QStringLiteral(R"({"pluginName":"Quenza","pluginDeveloper":"Tavlin Works","pluginIcon":null})"));
        QCOMPARE(*rig.client->authToken(), QStringLiteral("mock-token-1"));
    }

    // The engine was not told of this token, so authentication fails. The client forgets the token
    // and ends the attempt with an error. The prompt is left to the next attempt, so awaitingAuth
    // is missing from the first log.
    void rejectedTokenIsDroppedAndUserAskedAgainLater()
    {
        Rig rig(QStringLiteral("revoked"));
        rig.client->connect();
        rig.scheduler.runDue();
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("token:null"),
                              QStringLiteral("statusChange:error")}));
        QVERIFY(!rig.client->authToken());
        QVERIFY(rig.client->hasSocket()); // kept open until the next attempt

        rig.engine.clearRequests();
        // Stopping 1 ms short and then adding 1 ms pins the delay to exactly reconnectMs: a retry
        // that came early would show up in the log.
        rig.scheduler.advance(testing::timing::reconnectMs - 1);
        QVERIFY(rig.log.entries.isEmpty());
        rig.scheduler.advance(1);
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:awaitingAuth"),
                              QStringLiteral("token:mock-token-1"), QStringLiteral("statusChange:connected")})
                     + ConnectedWithModel);
        QCOMPARE(rig.engine.requestTypes().mid(0, 3),
                 QStringList({QStringLiteral("APIStateRequest"), QStringLiteral("AuthenticationTokenRequest"),
                              QStringLiteral("AuthenticationRequest")}));
        // The socket held over from the failed attempt is replaced, not joined by a second one.
        QCOMPARE(rig.transport.liveSocketCount(), 1);
    }

    // "Deny" in VTube Studio's prompt: no new prompt every five seconds, not even when
    // the socket closes and VTube Studio comes back, until the user reloads.
    void deniedPromptIsNotAskedAgainUntilReconnect()
    {
        Rig rig;
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Deny;
        rig.client->connect();
        rig.scheduler.runDue();
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:awaitingAuth"),
                              QStringLiteral("statusChange:error")}));
        QVERIFY(rig.client->isPermissionDenied());
        QCOMPARE(rig.client->pendingRequestCount(), 0);
        // A closed socket otherwise leads to a retry. Here twelve retry intervals go by, and the
        // count of token requests stays at the one that was denied.
        rig.transport.dropAll();
        rig.scheduler.advance(testing::timing::reconnectMs * 12);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 1);
        QVERIFY(!rig.client->isReconnectPending());

        // The engine would now agree, yet it takes reconnect() to ask, since that call clears the
        // denial. The request list was not emptied, so the total goes from 1 to 2.
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Grant;
        rig.client->reconnect();
        rig.scheduler.runDue();
        QVERIFY(!rig.client->isPermissionDenied());
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 2);
    }

    // The prompt waits for the user as long as the socket is open: an answer after a
    // minute is taken, and no second prompt is asked for meanwhile.
    void promptAnsweredLateIsTaken_data()
    {
        QTest::addColumn<bool>("grant");
        QTest::newRow("allowed after a minute") << true;
        QTest::newRow("denied after a minute") << false;
    }

    void promptAnsweredLateIsTaken()
    {
        QFETCH(bool, grant);
        Rig rig;
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        rig.client->connect();
        // A minute is long enough for a hotkey request to time out, as
        // disconnectStopsEverythingSilently shows. One request still pending therefore means that
        // the token request is not held to that limit.
        rig.scheduler.advance(60'000);
        QCOMPARE(rig.client->status(), VtsStatus::AwaitingAuth);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 1);
        QCOMPARE(rig.client->pendingRequestCount(), 1);
        // Drops the events of the opening phase, so the count of connected events below covers
        // just what the answer causes.
        rig.log.take();

        rig.transport.answerHeldTokenPrompts(Port, grant);
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), grant ? VtsStatus::Connected : VtsStatus::Error);
        QCOMPARE(rig.client->isPermissionDenied(), !grant);
        QCOMPARE(rig.log.entries.count(QStringLiteral("statusChange:connected")), grant ? 1 : 0);
        // Neither outcome may prompt again: after a grant the client is connected, and after a
        // denial it does not ask on its own.
        rig.scheduler.advance(testing::timing::reconnectMs * 3);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 1);
    }

    // A prompt whose socket closes fails at once; the next attempt asks again.
    void promptEndsWithItsSocket()
    {
        Rig rig;
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        rig.client->connect();
        rig.scheduler.runDue();
        rig.log.take();
        rig.transport.dropAll();
        // No time passes between the drop and these checks, so it is the close itself that fails
        // the pending request. The retry further down shows that a close is not taken for a
        // denial.
        QCOMPARE(rig.client->pendingRequestCount(), 0);
        QCOMPARE(rig.client->status(), VtsStatus::Disconnected);
        rig.scheduler.advance(testing::timing::reconnectMs);
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), VtsStatus::AwaitingAuth);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 2);
    }

    void closedAndBackReconnectsEveryFiveSeconds()
    {
        Rig rig;
        rig.connectAuthenticated();
        // Refusing has to be switched on before the drop, otherwise the first retry would succeed.
        rig.transport.setRefusing(true);
        rig.transport.dropAll();
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:disconnected")}));

        // A refused attempt schedules the next one itself, so the loop finds the same three events
        // at the same distance on each pass, with no growing delay.
        for (int attempt = 0; attempt < 3; ++attempt) {
            rig.scheduler.advance(testing::timing::reconnectMs - 1);
            QVERIFY(rig.log.entries.isEmpty());
            rig.scheduler.advance(1);
            QCOMPARE(rig.log.take(),
                     QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:error"),
                                  QStringLiteral("statusChange:disconnected")}));
        }
        QCOMPARE(rig.transport.liveSocketCount(), 1);

        // The token from the first connection is still held, so coming back needs no awaitingAuth.
        rig.transport.setRefusing(false);
        rig.scheduler.advance(testing::timing::reconnectMs);
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:connected")})
                     + ConnectedWithModel);
    }

    void socketThatCannotBeCreatedIsAnError()
    {
        Rig rig;
        rig.transport.setFailingToCreate(true);
        rig.client->connect();
        // The failure is reported inside connect(), before the scheduler has run. Unlike with a
        // refused socket there is no disconnected event, but a retry is scheduled all the same.
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:error")}));
        QVERIFY(rig.client->isReconnectPending());
    }

    void pollFollowsModelIdOnly()
    {
        Rig rig;
        rig.connectAuthenticated();
        const auto &models = rig.engine.models();

        // Loading a model in the engine leaves the log empty until the poll is due, so it is the
        // poll that finds the change here.
        rig.engine.loadModel(models[1].id);
        // The poll started when the connection was made, at time 0.
        rig.scheduler.advance(testing::timing::modelPollMs - rig.scheduler.elapsedMs() - 1);
        QVERIFY(rig.log.entries.isEmpty());
        rig.scheduler.advance(1);
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("modelChanged:Bramble"), QStringLiteral("hotkeysLoaded:5")}));
        QCOMPARE(*rig.client->modelId(), models[1].id);

        // The same model loaded again, and no model at all, go unnoticed.
        rig.engine.loadModel(models[1].id);
        rig.scheduler.advance(testing::timing::modelPollMs);
        rig.engine.unloadModel();
        rig.scheduler.advance(testing::timing::modelPollMs);
        QVERIFY(rig.log.entries.isEmpty());
        // An answer with no model leaves the last id in place instead of clearing it.
        QCOMPARE(*rig.client->modelId(), models[1].id);
        QCOMPARE(rig.engine.requestsOfType(QStringLiteral("CurrentModelRequest")).size(), size_t(4));
    }

    void pollSkipsWhileNotConnected()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.transport.setRefusing(true);
        rig.transport.dropAll();
        rig.engine.clearRequests();
        rig.scheduler.advance(testing::timing::modelPollMs * 4);
        // The poll timer keeps running while the connection is down, but its ticks send nothing.
        // With sockets refused, the retries do not reach the engine either, so the list must stay
        // empty over four intervals.
        QVERIFY(rig.engine.requests().empty());
        QVERIFY(rig.client->isModelPollRunning());
    }

    void disconnectStopsEverythingSilently()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto pending = start(rig.client->triggerHotkey(QStringLiteral("x")));

        rig.client->disconnect();
        QCOMPARE(rig.client->status(), VtsStatus::Disconnected);
        QCOMPARE(rig.transport.liveSocketCount(), 0); // the socket is gone, its close reported nowhere
        rig.client->connect();                        // does nothing once disconnected
        rig.scheduler.advance(60'000);
        // Not even the change to Disconnected is reported as an event: a disconnect asked for by
        // the caller shows in status() alone.
        QVERIFY(rig.log.entries.isEmpty());
        // One socket was opened in the whole test, so connect() after disconnect() opened none and
        // no retry ran.
        QCOMPARE(rig.transport.openCount(), 1);
        // The pending request was left to time out.
        QCOMPARE(pending->value->error(), QStringLiteral("VTS request timeout: HotkeyTriggerRequest"));
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void reconnectReplacesSocketWithoutStatusEventForTheOldOne()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.client->disconnect();
        // After disconnect(), connect() has no effect, but reconnect() starts afresh. The log then
        // holds the new attempt and no disconnected event for the socket given up.
        rig.client->reconnect();
        rig.scheduler.runDue();
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:connected")})
                     + ConnectedWithModel);
        QCOMPARE(rig.transport.liveSocketCount(), 1);
    }

    void reconnectTakesThePlaceOfAScheduledAttempt()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.transport.dropAll();
        QVERIFY(rig.client->isReconnectPending());
        rig.client->reconnect();
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        rig.log.take();
        rig.scheduler.advance(testing::timing::reconnectMs * 2);
        QVERIFY(rig.log.entries.isEmpty());
        // The first connection and the reconnect make 2; a scheduled retry left over would have
        // opened a third.
        QCOMPARE(rig.transport.openCount(), 2);
    }

    void attemptReplacedMidAuthenticationStaysQuiet()
    {
        Rig rig;
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        rig.client->connect();
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), VtsStatus::AwaitingAuth);

        // The user reloads while the prompt is open; the new attempt gets a token.
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Grant;
        rig.client->reconnect();
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        rig.log.take();
        // The first attempt's token request times out later: it must not touch the new connection.
        rig.scheduler.advance(testing::timing::requestTimeoutMs);
        // Model polls that fall into this span log nothing because the model is unchanged, so an
        // entry here would come from the replaced attempt.
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        QVERIFY(!rig.client->isReconnectPending());
    }

    void listenersRunInOrderAndExceptionsAreSwallowed()
    {
        Rig rig;
        QStringList calls;
        VtsClient::Listener first;
        first.statusChanged = [&](VtsStatus) {
            calls.append(QStringLiteral("first statusChange"));
            throw std::runtime_error("listener bug");
        };
        rig.client->on(std::move(first));
        VtsClient::Listener second;
        second.statusChanged = [&](VtsStatus) { calls.append(QStringLiteral("second statusChange")); };
        rig.client->on(std::move(second));
        rig.transport.setRefusing(true);
        rig.client->connect();
        // Status events are delivered inside connect(), with no scheduler run. Just the first two
        // calls are compared, so later status changes do not matter.
        QCOMPARE(calls.mid(0, 2),
                 QStringList({QStringLiteral("first statusChange"), QStringLiteral("second statusChange")}));
        QCOMPARE(rig.log.take().first(), QStringLiteral("statusChange:connecting"));
    }

    void destroyingTheClientReleasesWaitersAndTimers()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto pending = start(rig.client->triggerHotkey(QStringLiteral("x")));
        auto ordered = startVoid(rig.client->triggerHotkeysInOrder({QStringLiteral("y"), QStringLiteral("z")}));
        rig.client.reset();
        // Destruction fails the request at once with the closed-socket error, while disconnect()
        // leaves it to its time-out. The waiting code therefore resumes and is not left hanging.
        QCOMPARE(pending->value->error(), QStringLiteral("WebSocket not open"));
        QVERIFY(*ordered);
        // A timer that outlived the client could call into a destroyed object, so none may be
        // left.
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QCOMPARE(rig.transport.liveSocketCount(), 0);
    }
};

// Supplies main() with a QCoreApplication, so no display is needed. The .moc include has to follow
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(VtsClientConnectionTest)
#include "VtsClientConnectionTest.moc"
