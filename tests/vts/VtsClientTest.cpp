// VtsClient against an in-memory transport and the mock engine, on the manual
// scheduler: every timer rule runs without waiting.

#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "SeededRandom.h"
#include "VtsTestSupport.h"
#include "vts/VtsClient.h"

#include <QRegularExpression>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;
using Json = VtsClient::Json;

// Takes VtsClient through its whole life: connecting, asking for a token, polling the model,
// losing the socket, reconnecting, stopping and being destroyed. A Rig ties one client to a fake
// transport, and the transport to a mock engine; client, transport and engine clock share one
// manual scheduler, so time moves just when a test moves it. Tests act on the client or the
// transport, run the scheduler, then check the event log, the requests the engine recorded and the
// timers left over. Many start from connectAuthenticated(), which leaves the log and the request
// list empty, so expected lists hold what the test itself caused.
Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

// The engine is attached to the transport under this number and the client connects to it, so both
// must use the same one, as must answerHeldTokenPrompts().
constexpr int Port = 8001;

// Owns everything a test needs. The engine's clock holds a pointer to this object, so a Rig has to
// stay where it was built.
struct Rig {
    // Without a token the client has to ask for one. With latencyMs at 0, a runDue() is enough to
    // finish an exchange; a higher value lets a test see which requests are on their way at the
    // same time. The clock turns scheduler milliseconds into the nanoseconds the engine stamps on
    // requests.
    explicit Rig(std::optional<QString> token = std::nullopt, qint64 latencyMs = 0)
        : engine(mock::sampleModels(), [this] { return scheduler.elapsedMs() * 1'000'000; })
    {
        // The engine is attached before the client exists, so a connect() finds it in place.
        transport.attachEngine(Port, engine, latencyMs);
        client = std::make_unique<VtsClient>(Port, std::move(token), transport, scheduler, random);
        log.attach(*client);
    }

    // Looks in the first sample model, which is the one loaded at the start. An unknown name gives
    // an empty string, which triggerHotkeysInOrder() would silently drop, so a misspelt name shows
    // up as a missing trigger.
    QString hotkeyId(const QString &name) const
    {
        for (const auto &hotkey : engine.models().front().hotkeys) {
            if (hotkey.name == name)
                return hotkey.id;
        }
        return {};
    }

    // Connects with a token the mock knows and forgets the events of that.
    void connectAuthenticated()
    {
        engine.addValidToken(QStringLiteral("known-token"));
        // Replaces the client made by the constructor, which may have no token. Its listeners go
        // with it, so the log has to be attached again. The token must be known to the engine
        // before connect(), or the attempt would end in an error.
        client = std::make_unique<VtsClient>(Port, QStringLiteral("known-token"), transport, scheduler, random);
        log.attach(*client);
        client->connect();
        // Leaves the scheduler at 100 ms, not 0. Tests that check a timer started by the
        // connection have to take this off, as pollFollowsModelIdOnly() does.
        scheduler.advance(100);
        QCOMPARE(client->status(), VtsStatus::Connected);
        log.take();
        engine.clearRequests();
    }

    QString dataOf(const mock::MockVtsRequest &request) const { return QString::fromStdString(request.data.dump()); }

    // Members are destroyed in reverse order, so the client goes before the transport, engine,
    // random source and scheduler it refers to. Moving it above them would leave its destructor
    // working with dead objects.
    ManualScheduler scheduler;
    SeededRandom random;
    mock::MockVtsEngine engine;
    FakeVtsTransport transport{scheduler};
    std::unique_ptr<VtsClient> client;
    EventLog log;
};

// Comes after "connected" on each new connection, even when the model is the same as before.
// Expected lists add it at the end, as a connection is followed by the model and then by its
// hotkeys.
const QStringList ConnectedWithModel = {
    QStringLiteral("modelChanged:Aurora"),
    QStringLiteral("hotkeysLoaded:14"),
};

} // namespace

// Qt Test runs each private slot as a test. A slot whose name ends in _data isn't a test but
// supplies rows, and the slot of the same name runs once per row.
class VtsClientTest : public QObject {
    Q_OBJECT

private slots:
    // The plain way in, with no "awaitingAuth" and no token event. The order of the requests
    // matters: state first, then authentication, and the model only once the client is
    // authenticated.
    void validTokenConnectsWithoutPrompt()
    {
        Rig rig(QStringLiteral("stored"));
        rig.engine.addValidToken(QStringLiteral("stored"));
        rig.client->connect();
        rig.scheduler.runDue();

        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                              QStringLiteral("statusChange:connected")}) + ConnectedWithModel);
        QCOMPARE(rig.engine.requestTypes(),
                 QStringList({QStringLiteral("APIStateRequest"), QStringLiteral("AuthenticationRequest"),
                              QStringLiteral("CurrentModelRequest"), QStringLiteral("HotkeysInCurrentModelRequest")}));
        QCOMPARE(rig.dataOf(rig.engine.requests()[1]),
                 QStringLiteral(R"({"pluginName":"Quenza","pluginDeveloper":"Tavlin Works","authenticationToken":"stored"})"));
        // The hotkey list is asked for by the id from the answer before it, so this request can't
        // be sent together with the one for the model.
        QCOMPARE(rig.dataOf(rig.engine.requests()[3]),
                 QStringLiteral(R"({"modelID":"%1"})").arg(rig.engine.models().front().id));
        QCOMPARE(*rig.client->modelId(), rig.engine.models().front().id);
        QCOMPARE(*rig.client->vtsModelName(), QStringLiteral("Aurora.vtube.json"));
        QCOMPARE(*rig.client->vtsModelIconName(), QStringLiteral("icon.png"));
        QVERIFY(rig.client->isModelPollRunning());
    }

    // The pattern is held against the raw text, so members in another order would fail even though
    // the JSON meant the same.
    void envelopeHasFixedMembersAndFreshUuids()
    {
        Rig rig;
        rig.connectAuthenticated();
        start(rig.client->triggerHotkey(QStringLiteral("a")));
        start(rig.client->triggerHotkey(QStringLiteral("b")));
        // Skips the four frames of the connection itself: state, authentication, model and
        // hotkeys. clearRequests() empties the engine's list but not the socket's, so they are
        // still here. Another request during connecting would shift this number.
        const QStringList frames = rig.transport.latest()->sentFrames().mid(4);
        QCOMPARE(frames.size(), 2);
        const QRegularExpression shape(QString::fromLatin1(
            R"re(^\{"apiName":"VTubeStudioPublicAPI","apiVersion":"1\.0","requestID":"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})","messageType":"HotkeyTriggerRequest","data":\{"hotkeyID":"a"\}\}$)re"));
        const auto first = shape.match(frames[0]);
        QVERIFY2(first.hasMatch(), qPrintable(frames[0]));
        const QString secondId = QString::fromStdString(Json::parse(frames[1].toStdString())["requestID"].get<std::string>());
        QVERIFY(first.captured(1) != secondId);
    }

    // An optional that holds an empty string must be treated like one that holds nothing.
    // Otherwise the client would try to authenticate with an empty token instead of asking the
    // user.
    void withoutTokenAsksUserThenAuthenticates_data()
    {
        QTest::addColumn<std::optional<QString>>("token");
        QTest::newRow("no token") << std::optional<QString>();
        QTest::newRow("empty token") << std::optional<QString>(QString());
    }

    void withoutTokenAsksUserThenAuthenticates()
    {
        QFETCH(std::optional<QString>, token);
        Rig rig(token);
        QStringList requestsAtEvent;
        // Notes at the moment of the event which requests the engine has already received. Looking
        // at the two lists afterwards would give the order within each, but not how events and
        // requests interleave.
        rig.client->on([&](const QString &event, const Json &payload) {
            if (event == VtsEvent::Token || payload == Json("awaitingAuth"))
                requestsAtEvent.append(event + QLatin1Char('@') + rig.engine.requestTypes().join(QLatin1Char(',')));
        });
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

    // A refused token is forgotten and announced as null, so that whoever stores it can drop it
    // too. The prompt isn't opened in the same attempt but in the next one, after the reconnect
    // delay.
    void rejectedTokenIsDroppedAndUserAskedAgainLater()
    {
        Rig rig(QStringLiteral("revoked"));
        rig.client->connect();
        rig.scheduler.runDue();
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("token:null"),
                                              QStringLiteral("statusChange:error")}));
        QVERIFY(!rig.client->authToken());
        QVERIFY(rig.client->hasSocket()); // kept open until the next attempt

        rig.engine.clearRequests();
        // One millisecond before the delay is over nothing may have happened; the next millisecond
        // starts the attempt. These two steps pin the delay exactly instead of merely showing that
        // a retry comes at some time.
        rig.scheduler.advance(VtsClient::ReconnectDelayMs - 1);
        QVERIFY(rig.log.entries.isEmpty());
        rig.scheduler.advance(1);
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:awaitingAuth"),
                              QStringLiteral("token:mock-token-1"), QStringLiteral("statusChange:connected")})
                     + ConnectedWithModel);
        QCOMPARE(rig.engine.requestTypes().mid(0, 3),
                 QStringList({QStringLiteral("APIStateRequest"), QStringLiteral("AuthenticationTokenRequest"),
                              QStringLiteral("AuthenticationRequest")}));
        // The socket kept open after the refusal must have been given up for the new one; two live
        // sockets here would mean a leak with each retry.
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
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                              QStringLiteral("statusChange:awaitingAuth"),
                                              QStringLiteral("statusChange:error")}));
        QVERIFY(rig.client->isPermissionDenied());
        QCOMPARE(rig.client->pendingRequestCount(), 0);
        // Closing the socket would normally schedule a reconnect. Twelve delays give such a loop
        // ample time to show itself, and the count of token requests must still be 1.
        rig.transport.dropAll();
        rig.scheduler.advance(VtsClient::ReconnectDelayMs * 12);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 1);
        QVERIFY(!rig.client->isReconnectPending());

        // Granting is switched on before reconnect(), which clears the denial and asks once more.
        // The engine's list was not cleared, so the count of 2 is the old prompt plus the new one.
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
        // The same minute is enough to time out a hotkey request in
        // disconnectStopsEverythingSilently(). The token request is still pending here, so it
        // isn't under the ordinary request limit.
        rig.scheduler.advance(60'000);
        QCOMPARE(rig.client->status(), VtsStatus::AwaitingAuth);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 1);
        QCOMPARE(rig.client->pendingRequestCount(), 1);
        rig.log.take();

        rig.transport.answerHeldTokenPrompts(Port, grant);
        rig.scheduler.runDue();
        // Both answers must be taken after the long wait: allowing leads to a connection, denying
        // to the error status with the denied flag set.
        QCOMPARE(rig.client->status(), grant ? VtsStatus::Connected : VtsStatus::Error);
        QCOMPARE(rig.client->isPermissionDenied(), !grant);
        QCOMPARE(rig.log.entries.count(QStringLiteral("statusChange:connected")), grant ? 1 : 0);
        // Three more delays show that neither outcome leads to another prompt.
        rig.scheduler.advance(VtsClient::ReconnectDelayMs * 3);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 1);
    }

    // A prompt whose socket closes fails at once; the next attempt asks again.
    void promptEndsWithItsSocket()
    {
        // Hold stays set for the whole test, so the second attempt stops at its own prompt as
        // well. That is why the status ends at AwaitingAuth and not at Connected.
        Rig rig;
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        rig.client->connect();
        rig.scheduler.runDue();
        rig.log.take();
        rig.transport.dropAll();
        // Read right after the drop, with no scheduler run between: the pending token request must
        // go together with the socket and not linger until later.
        QCOMPARE(rig.client->pendingRequestCount(), 0);
        QCOMPARE(rig.client->status(), VtsStatus::Disconnected);
        rig.scheduler.advance(VtsClient::ReconnectDelayMs);
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), VtsStatus::AwaitingAuth);
        QCOMPARE(rig.engine.requestTypes().count(QStringLiteral("AuthenticationTokenRequest")), 2);
    }

    // Follows an outage from the drop through three refused attempts to the recovery. The token
    // survives it, as the last list has no "awaitingAuth".
    void closedAndBackReconnectsEveryFiveSeconds()
    {
        Rig rig;
        rig.connectAuthenticated();
        // Refusing is set before the drop, so no attempt can slip through in between.
        rig.transport.setRefusing(true);
        rig.transport.dropAll();
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:disconnected")}));

        // A refused attempt reports connecting, error and disconnected within the same millisecond
        // and then waits the full delay again. The delay therefore neither grows nor shrinks from
        // one attempt to the next.
        for (int attempt = 0; attempt < 3; ++attempt) {
            rig.scheduler.advance(VtsClient::ReconnectDelayMs - 1);
            QVERIFY(rig.log.entries.isEmpty());
            rig.scheduler.advance(1);
            QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                                  QStringLiteral("statusChange:error"),
                                                  QStringLiteral("statusChange:disconnected")}));
        }
        // After several attempts one socket remains, so the earlier ones were released when they
        // were replaced.
        QCOMPARE(rig.transport.liveSocketCount(), 1);

        rig.transport.setRefusing(false);
        rig.scheduler.advance(VtsClient::ReconnectDelayMs);
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                              QStringLiteral("statusChange:connected")})
                                     + ConnectedWithModel);
    }

    // No scheduler run is needed, as the error comes out of connect() itself. There is no
    // "disconnected" event, unlike with a refused socket, because there was no socket to close,
    // yet a retry must still be scheduled.
    void socketThatCannotBeCreatedIsAnError()
    {
        Rig rig;
        rig.transport.setFailingToCreate(true);
        rig.client->connect();
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:error")}));
        QVERIFY(rig.client->isReconnectPending());
    }

    void pollFollowsModelIdOnly()
    {
        Rig rig;
        rig.connectAuthenticated();
        const auto &models = rig.engine.models();

        // Time stands at 100 ms here, and the poll is counted from 0. The next step therefore
        // advances by the period less 100 and 1, which ends one millisecond before the first poll.
        rig.engine.loadModel(models[1].id);
        // The poll started when the connection was made, at time 0.
        rig.scheduler.advance(VtsClient::ModelPollPeriodMs - rig.scheduler.elapsedMs() - 1);
        QVERIFY(rig.log.entries.isEmpty());
        rig.scheduler.advance(1);
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("modelChanged:Bramble"), QStringLiteral("hotkeysLoaded:5")}));
        QCOMPARE(*rig.client->modelId(), models[1].id);

        // The same model loaded again, and no model at all, go unnoticed.
        rig.engine.loadModel(models[1].id);
        rig.scheduler.advance(VtsClient::ModelPollPeriodMs);
        rig.engine.unloadModel();
        rig.scheduler.advance(VtsClient::ModelPollPeriodMs);
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(*rig.client->modelId(), models[1].id);
        // Polls fall at one, two and three periods, which accounts for three of these. The fourth
        // is an extra model request besides the one sent by each poll. connectAuthenticated() had
        // cleared the request made while connecting.
        QCOMPARE(rig.engine.requestsOfType(QStringLiteral("CurrentModelRequest")).size(), size_t(4));
    }

    // The poll timer keeps running through an outage but sends nothing. Keeping the timer means
    // that a reconnect doesn't depend on starting it again.
    void pollSkipsWhileNotConnected()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.transport.setRefusing(true);
        rig.transport.dropAll();
        rig.engine.clearRequests();
        rig.scheduler.advance(VtsClient::ModelPollPeriodMs * 4);
        QVERIFY(rig.engine.requests().empty());
        QVERIFY(rig.client->isModelPollRunning());
    }

    // Neither outcome may need the scheduler: a caller without an open socket learns of it at once
    // instead of waiting for the time limit.
    void sendOnClosedSocketFailsAtOnce()
    {
        Rig rig;
        auto beforeConnect = start(rig.client->triggerHotkey(QStringLiteral("x")));
        QVERIFY(beforeConnect->done());
        QCOMPARE(beforeConnect->value->error(), QStringLiteral("WebSocket not open"));

        rig.client->connect(); // socket created, not open yet
        auto whileOpening = start(rig.client->triggerHotkey(QStringLiteral("x")));
        QVERIFY(whileOpening->done());
        QCOMPARE(whileOpening->value->error(), QStringLiteral("WebSocket not open"));
        // The request must not be queued for later either. Nothing was written to the opening
        // socket, and nothing is left pending.
        QVERIFY(rig.transport.latest()->sentFrames().isEmpty());
        QCOMPARE(rig.client->pendingRequestCount(), 0);
    }

    // Error texts carry the message from the answer. When that is empty, the type of the request
    // takes its place, so the text never ends after the colon.
    void apiErrorTexts_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("message given") << "Hotkey not found" << "VTS API error: Hotkey not found";
        QTest::newRow("empty message") << "" << "VTS API error: HotkeyTriggerRequest";
    }

    void apiErrorTexts()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().apiErrors[QStringLiteral("HotkeyTriggerRequest")] = message;
        auto outcome = start(rig.client->triggerHotkey(rig.hotkeyId(QStringLiteral("Wave"))));
        rig.scheduler.runDue();
        QVERIFY(outcome->done());
        QCOMPARE(outcome->value->error(), expected);
    }

    void apiErrorWithoutDataFallsBackToType()
    {
        Rig rig;
        rig.connectAuthenticated();
        // The engine still records the request but gives no reply, which leaves room for an answer
        // it wouldn't produce itself. Its id is needed, as an answer is matched to its request by
        // that alone.
        rig.engine.behaviour().unanswered.insert(QStringLiteral("ColorTintRequest"));
        auto outcome = start(rig.client->resetColorTint());
        const QString id = rig.engine.requests().back().requestId;
        rig.transport.latest()->receive(
            QStringLiteral(R"({"messageType":"APIError","requestID":"%1","data":{"message":42}})").arg(id));
        QCOMPARE(outcome->value->error(), QStringLiteral("VTS API error: ColorTintRequest"));
    }

    // Sends one request that stays silent and, 6000 ms later, one that is answered. If they shared
    // a timer, the later request would push back the limit of the first, and the checks below
    // would fail.
    void timeoutFailsOnlyThatRequestAndLateAnswerIsIgnored()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto silent = start(rig.client->triggerHotkey(rig.hotkeyId(QStringLiteral("Wave"))));
        const QString silentId = rig.engine.requests().back().requestId;
        rig.scheduler.advance(6000);
        auto answered = start(rig.client->setExpressionActive(QStringLiteral("Smile.exp3.json"), true));
        rig.scheduler.runDue();
        QVERIFY(answered->done() && answered->value->ok());

        // Counted from the silent request this is 6000 + (limit - 6001), so one millisecond before
        // the limit.
        rig.scheduler.advance(VtsClient::RequestTimeoutMs - 6000 - 1);
        QVERIFY(!silent->done());
        rig.scheduler.advance(1);
        QCOMPARE(silent->value->error(), QStringLiteral("VTS request timeout: HotkeyTriggerRequest"));
        QCOMPARE(rig.client->pendingRequestCount(), 0);

        rig.transport.latest()->receive(QStringLiteral(
            R"({"apiName":"VTubeStudioPublicAPI","messageType":"HotkeyTriggerResponse","requestID":"%1","data":{}})")
                                            .arg(silentId));
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        QVERIFY(rig.log.entries.isEmpty());
    }

    // Frames that are no answer to the waiting request, from broken text to well-formed messages
    // with a foreign id. Most carry something a careless reader would throw on, such as a number
    // where text is expected.
    void strayFramesAreIgnored_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::newRow("not json") << "{garbage";
        QTest::newRow("empty") << "";
        QTest::newRow("array") << "[1,2,3]";
        QTest::newRow("number") << "42";
        QTest::newRow("request id not text") << R"({"requestID":7,"messageType":"APIError","data":{}})";
        QTest::newRow("unknown request id")
            << R"({"requestID":"00000000-0000-4000-8000-000000000000","messageType":"APIError","data":{}})";
        QTest::newRow("event") << R"({"messageType":"TestEvent","requestID":"event","data":{"counter":1}})";
        QTest::newRow("data not an object") << R"({"requestID":"x","messageType":"APIStateResponse","data":[]})";
    }

    void strayFramesAreIgnored()
    {
        QFETCH(QString, frame);
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto pending = start(rig.client->triggerHotkey(rig.hotkeyId(QStringLiteral("Wave"))));
        rig.transport.latest()->receive(frame);
        QVERIFY(!pending->done());
        QCOMPARE(rig.client->pendingRequestCount(), 1);
        // Allowing answers again and sending another hotkey shows that the connection outlived the
        // frame. Checking the status alone wouldn't prove that frames are still being read.
        rig.engine.behaviour().unanswered.clear();
        auto next = start(rig.client->triggerHotkey(rig.hotkeyId(QStringLiteral("Nod"))));
        rig.scheduler.runDue();
        QVERIFY(next->done() && next->value->ok());
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
    }

    // Duplicates are dropped by id, keeping the first: a, b, a, empty, c becomes a, b, c. Dropped
    // entries cost no time, as the times 0, 120 and 240 further down show.
    void triggersInOrderDropDuplicatesAndEmptiesAndWaitBetween()
    {
        Rig rig;
        rig.connectAuthenticated();
        const QString a = rig.hotkeyId(QStringLiteral("Wave"));
        const QString b = rig.hotkeyId(QStringLiteral("Nod"));
        const QString c = rig.hotkeyId(QStringLiteral("Centre"));
        const qint64 t0 = rig.scheduler.elapsedMs();
        auto done = startVoid(rig.client->triggerHotkeysInOrder({a, b, a, QString(), c}));
        // Ends at 359 ms, when the third trigger has long been sent at 240. The task is still
        // running because it also waits the 120 ms after the last one, which lets a following step
        // keep its distance.
        rig.scheduler.advance(3 * 120 - 1);
        QVERIFY(!*done);
        rig.scheduler.advance(1);
        QVERIFY(*done);

        const auto triggers = rig.engine.requestsOfType(QStringLiteral("HotkeyTriggerRequest"));
        QStringList sent;
        QList<qint64> at;
        for (const auto &request : triggers) {
            sent.append(QString::fromStdString(request.data["hotkeyID"].get<std::string>()));
            at.append(request.receivedAtNs / 1'000'000 - t0);
        }
        QCOMPARE(sent, QStringList({a, b, c}));
        QCOMPARE(at, QList<qint64>({0, 120, 240}));
    }

    // A second timer under the same key replaces the first. Started at 1500 ms with 2 seconds, it
    // is due at 3500, whereas the replaced one would have fired at 2000. No connection is needed
    // for this.
    void autoRevertKeepsOnlyTheLatest()
    {
        Rig rig;
        QStringList fired;
        rig.client->startAutoRevert(QStringLiteral("h"), 2, [&] { fired.append(QStringLiteral("first")); });
        rig.scheduler.advance(1500);
        rig.client->startAutoRevert(QStringLiteral("h"), 2, [&] { fired.append(QStringLiteral("second")); });
        // Zero seconds means no automatic revert: the callback is neither called at once nor
        // scheduled, so the count below stays at 1.
        rig.client->startAutoRevert(QStringLiteral("zero"), 0, [&] { fired.append(QStringLiteral("zero")); });
        QCOMPARE(rig.client->revertTimerCount(), 1);
        rig.scheduler.advance(1999);
        QVERIFY(fired.isEmpty());
        rig.scheduler.advance(1);
        QCOMPARE(fired, QStringList({QStringLiteral("second")}));
        QCOMPARE(rig.client->revertTimerCount(), 0);
        // The replaced timer must be gone from the scheduler as well, not just prevented from
        // calling back.
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    // A deliberate disconnect raises no event, unlike a dropped socket. It stops the model poll,
    // the revert timers and any reconnecting, while a request already sent keeps its own time
    // limit.
    void disconnectStopsEverythingSilently()
    {
        Rig rig;
        rig.connectAuthenticated();
        bool reverted = false;
        rig.client->startAutoRevert(QStringLiteral("h"), 3, [&] { reverted = true; });
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto pending = start(rig.client->triggerHotkey(QStringLiteral("x")));

        rig.client->disconnect();
        QCOMPARE(rig.client->status(), VtsStatus::Disconnected);
        QCOMPARE(rig.transport.liveSocketCount(), 0); // the socket is gone, its close reported nowhere
        rig.client->connect();                       // does nothing once disconnected
        // Long enough for the 3-second revert, a reconnect and the time-out of the pending
        // request, so whatever wasn't stopped would show up in the checks below.
        rig.scheduler.advance(60'000);
        QVERIFY(rig.log.entries.isEmpty());
        QVERIFY(!reverted);
        QCOMPARE(rig.transport.openCount(), 1);
        // The pending request was left to time out.
        QCOMPARE(pending->value->error(), QStringLiteral("VTS request timeout: HotkeyTriggerRequest"));
        // Holds just after the time-out above, since until then the pending request still has a
        // timer of its own.
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    // Where connect() does nothing after a disconnect, reconnect() starts the client up again. The
    // log must begin with "connecting"; a late "disconnected" from the old socket would look like
    // a new outage.
    void reconnectReplacesSocketWithoutStatusEventForTheOldOne()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.client->disconnect();
        rig.client->reconnect();
        rig.scheduler.runDue();
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                              QStringLiteral("statusChange:connected")})
                                     + ConnectedWithModel);
        QCOMPARE(rig.transport.liveSocketCount(), 1);
    }

    // The drop has already scheduled an attempt when the user reconnects. Left in place, it would
    // tear down the fresh connection one delay later.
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
        rig.scheduler.advance(VtsClient::ReconnectDelayMs * 2);
        QVERIFY(rig.log.entries.isEmpty());
        // One opening by connectAuthenticated() and one by reconnect(). A third would be the
        // scheduled attempt running after all.
        QCOMPARE(rig.transport.openCount(), 2);
    }

    // Two attempts overlap: the first hangs at its prompt while the second goes through. Whatever
    // becomes of the first must no longer reach the status, the log or the reconnect timer.
    void attemptReplacedMidAuthenticationStaysQuiet()
    {
        Rig rig;
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        rig.client->connect();
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), VtsStatus::AwaitingAuth);

        // The user reloads while the prompt is open; the new attempt gets a token.
        rig.engine.behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Grant;
        // The switch to Grant affects the token request sent from here on. The prompt held for the
        // first attempt stays unanswered.
        rig.client->reconnect();
        rig.scheduler.runDue();
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        rig.log.take();
        // The first attempt's token request times out later: it must not touch the new connection.
        rig.scheduler.advance(VtsClient::RequestTimeoutMs);
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        QVERIFY(!rig.client->isReconnectPending());
    }

    // An exception in one listener must neither keep later listeners from the event nor escape
    // from connect(). The log was attached first, by the Rig, and the throwing listener comes
    // between it and the second one.
    void listenersRunInOrderAndExceptionsAreSwallowed()
    {
        Rig rig;
        QStringList calls;
        rig.client->on([&](const QString &event, const Json &) {
            calls.append(QStringLiteral("first ") + event);
            throw std::runtime_error("listener bug");
        });
        rig.client->on([&](const QString &event, const Json &) { calls.append(QStringLiteral("second ") + event); });
        rig.transport.setRefusing(true);
        rig.client->connect();
        // Just the first two calls are compared, since the refused connection goes on to raise
        // more events. They came out of connect() itself, in the order the listeners were added.
        QCOMPARE(calls.mid(0, 2), QStringList({QStringLiteral("first statusChange"),
                                              QStringLiteral("second statusChange")}));
        QCOMPARE(rig.log.take().first(), QStringLiteral("statusChange:connecting"));
    }

    void expressionRuntime()
    {
        Rig rig;
        rig.connectAuthenticated();
        auto angry = start(rig.client->setExpressionActive(QStringLiteral("Angry.exp3.json"), true));
        rig.scheduler.runDue();
        QVERIFY(angry->value->ok());
        rig.scheduler.advance(1500);

        auto runtime = start(rig.client->getExpressionRuntime(QStringLiteral("Angry.exp3.json")));
        rig.scheduler.runDue();
        QVERIFY(runtime->value->has_value());
        QCOMPARE((*runtime->value)->active, true);
        // The mock gives this expression 5 seconds; 1.5 of them went by in the advance above.
        QCOMPARE((*runtime->value)->secondsRemaining, 3.5);
        QCOMPARE(rig.dataOf(rig.engine.requests().back()),
                 QStringLiteral(R"({"details":false,"expressionFile":"Angry.exp3.json"})"));

        auto unknown = start(rig.client->getExpressionRuntime(QStringLiteral("Nope.exp3.json")));
        rig.scheduler.runDue();
        QVERIFY(!unknown->value->has_value());

        const size_t before = rig.engine.requests().size();
        // The call finishes without a scheduler run and without a request. An empty name sent to
        // the engine would mean the whole list of expressions, as in deactivateAllExpressions().
        auto empty = start(rig.client->getExpressionRuntime(QString()));
        QVERIFY(empty->done() && !empty->value->has_value());
        QCOMPARE(rig.engine.requests().size(), before);
    }

    // The answer comes from another program, so its types can't be relied on. Numbers count as
    // true when not zero, text isn't converted to seconds, and a negative time is raised to 0;
    // none of these may make the call fail.
    void expressionRuntimeReadsLooseValues_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("active");
        QTest::addColumn<double>("seconds");
        QTest::newRow("negative seconds") << R"({"file":"F.exp3.json","active":true,"secondsRemaining":-3})" << true << 0.0;
        QTest::newRow("seconds as text") << R"({"file":"F.exp3.json","active":1,"secondsRemaining":"5"})" << true << 0.0;
        QTest::newRow("fraction") << R"({"file":"F.exp3.json","active":false,"secondsRemaining":2.25})" << false << 2.25;
        QTest::newRow("active missing") << R"({"file":"F.exp3.json"})" << false << 0.0;
    }

    void expressionRuntimeReadsLooseValues()
    {
        QFETCH(QString, entry);
        QFETCH(bool, active);
        QFETCH(double, seconds);
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("ExpressionStateRequest"));
        auto runtime = start(rig.client->getExpressionRuntime(QStringLiteral("F.exp3.json")));
        // The entry is the sole one in the list and has the file name asked for, so the result
        // depends on its values alone. The call is settled as soon as the frame is received.
        rig.transport.latest()->receive(
            QStringLiteral(R"({"messageType":"ExpressionStateResponse","requestID":"%1","data":{"expressions":[%2]}})")
                .arg(rig.engine.requests().back().requestId, entry));
        QVERIFY(runtime->value->has_value());
        QCOMPARE((*runtime->value)->active, active);
        QCOMPARE((*runtime->value)->secondsRemaining, seconds);
    }

    // Six requests are started without waiting in between, and the engine must see them in that
    // order. The last line checks that the first body is also understood by the engine, not just
    // spelt as expected.
    void requestBodies()
    {
        Rig rig;
        rig.connectAuthenticated();
        start(rig.client->setExpressionActive(QStringLiteral("Smile.exp3.json"), true, 0.5));
        start(rig.client->resetColorTint());
        start(rig.client->resetPostProcessing());
        start(rig.client->unloadAllItems());
        start(rig.client->injectParameterData({{QStringLiteral("FaceAngleX"), 12.5}, {QStringLiteral("MouthOpen"), 1}}));
        start(rig.client->injectParameterData({{QStringLiteral("EyeOpenLeft"), 0}}, false));
        rig.scheduler.runDue();
        QStringList bodies;
        for (const auto &request : rig.engine.requests())
            bodies.append(request.messageType + QLatin1Char(' ') + rig.dataOf(request));
        // The texts aren't in alphabetical order, so they also rely on the JSON type keeping
        // members in the order they were added. MouthOpen is given as 1 and sent as 1.0, since
        // values are carried as floating point.
        QCOMPARE(bodies, QStringList({
            R"(ExpressionActivationRequest {"expressionFile":"Smile.exp3.json","active":true,"fadeTime":0.5})",
            R"(ColorTintRequest {"colorTint":{"colorR":255,"colorG":255,"colorB":255,"colorA":255,"mixWithSceneLightingColor":0},"artMeshMatcher":{"tintAll":true}})",
            R"(PostProcessingUpdateRequest {"postProcessingOn":false,"setPostProcessingPreset":false,"presetToSet":"","postProcessingFadeTime":0.3,"setAllOtherValuesToDefault":true,"postProcessingValues":[]})",
            R"(ItemUnloadRequest {"unloadAllInScene":true,"unloadAllLoadedByThisPlugin":false,"allowUnloadingItemsLoadedByUserOrOtherPlugins":true,"instanceIDs":[],"fileNames":[]})",
            R"(InjectParameterDataRequest {"faceFound":true,"mode":"set","parameterValues":[{"id":"FaceAngleX","value":12.5},{"id":"MouthOpen","value":1.0}]})",
            R"(InjectParameterDataRequest {"faceFound":false,"mode":"set","parameterValues":[{"id":"EyeOpenLeft","value":0.0}]})",
        }));
        QVERIFY(rig.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
    }

    // The new model is still announced when its hotkeys can't be read. The empty list tells
    // listeners that the old hotkeys no longer apply.
    void hotkeyListFailureGivesEmptyList()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().apiErrors[QStringLiteral("HotkeysInCurrentModelRequest")] = QStringLiteral("boom");
        rig.engine.loadModel(rig.engine.models()[2].id);
        rig.scheduler.advance(VtsClient::ModelPollPeriodMs);
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("modelChanged:Cinder"), QStringLiteral("hotkeysLoaded:0")}));
    }

    // Uses a latency of 10 ms to tell parallel requests from a chain. The list is answered after
    // 10 ms and the four switches together after 20; one after another they would need 50.
    void deactivateAllSwitchesEveryListedExpressionAtOnce()
    {
        Rig rig(std::nullopt, 10);
        rig.connectAuthenticated();
        rig.scheduler.advance(100);
        // Two of the model's expressions are switched on, but four activation requests are
        // expected below. The client switches off what is listed, whether it is active or not.
        for (const QString &file : {QStringLiteral("Smile.exp3.json"), QStringLiteral("Tears.exp3.json")})
            start(rig.client->setExpressionActive(file, true));
        rig.scheduler.advance(10);
        rig.engine.clearRequests();

        auto done = startVoid(rig.client->deactivateAllExpressions());
        rig.scheduler.advance(10);
        QVERIFY(!*done);
        rig.scheduler.advance(10);
        QVERIFY(*done);
        const auto &requests = rig.engine.requests();
        QCOMPARE(requests.size(), size_t(5));
        // An empty file name asks for the whole list. It is the first request because the others
        // take their file names from its answer.
        QCOMPARE(rig.dataOf(requests[0]), QStringLiteral(R"({"details":true,"expressionFile":""})"));
        for (size_t i = 1; i < requests.size(); ++i) {
            QCOMPARE(requests[i].messageType, QStringLiteral("ExpressionActivationRequest"));
            QCOMPARE(requests[i].receivedAtNs, requests[1].receivedAtNs);
            QCOMPARE(requests[i].data["active"], Json(false));
            QCOMPARE(requests[i].data["fadeTime"], Json(0.0));
        }
        QVERIFY(!rig.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
        QVERIFY(!rig.engine.isExpressionActive(QStringLiteral("Tears.exp3.json")));
    }

    // No ids are given here, so the client has to fetch the hotkey list and pick out the reset
    // presets itself. The first model has several colour hotkeys, such as "Blush Pink", and
    // triggering one of those would switch a colour instead of clearing it.
    void resetArtMeshColorsTriggersOnlyResetPresets()
    {
        Rig rig;
        rig.connectAuthenticated();
        auto done = startVoid(rig.client->resetArtMeshColors());
        rig.scheduler.runDue();
        QVERIFY(*done);
        QCOMPARE(rig.engine.requestTypes(), QStringList({QStringLiteral("HotkeysInCurrentModelRequest"),
                                                         QStringLiteral("HotkeyTriggerRequest")}));
        QCOMPARE(rig.engine.requests().back().data["hotkeyID"].get<std::string>(),
                 rig.hotkeyId(QStringLiteral("Reset Colours")).toStdString());
    }

    // The rows share one order of steps: the two given hotkeys, the expression list, four
    // expressions off, the tint, the reset presets, post-processing and items. They differ in
    // where the reset ids come from and in which step fails.
    void resetSequence_data()
    {
        QTest::addColumn<bool>("withResetIds");
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<QStringList>("expected");
        const QString trigger = QStringLiteral("HotkeyTriggerRequest");
        const QStringList head = {trigger, trigger, QStringLiteral("ExpressionStateRequest"),
                                  QStringLiteral("ExpressionActivationRequest"), QStringLiteral("ExpressionActivationRequest"),
                                  QStringLiteral("ExpressionActivationRequest"), QStringLiteral("ExpressionActivationRequest"),
                                  QStringLiteral("ColorTintRequest")};
        const QStringList tail = {QStringLiteral("PostProcessingUpdateRequest"), QStringLiteral("ItemUnloadRequest")};
        QTest::newRow("reset presets from the model file")
            << true << QString() << head + QStringList{trigger} + tail;
        QTest::newRow("reset presets guessed from names")
            << false << QString() << head + QStringList{QStringLiteral("HotkeysInCurrentModelRequest"), trigger} + tail;
        // A failed tint ends the sequence, so the list stops right after it. When the items fail,
        // the whole list has been sent already, and the failure shows in the result alone.
        QTest::newRow("tint fails") << true << QStringLiteral("ColorTintRequest") << head;
        QTest::newRow("items fail") << true << QStringLiteral("ItemUnloadRequest")
                                    << head + QStringList{trigger} + tail;
    }

    void resetSequence()
    {
        QFETCH(bool, withResetIds);
        QFETCH(QString, failingStep);
        QFETCH(QStringList, expected);
        Rig rig;
        rig.connectAuthenticated();
        if (!failingStep.isEmpty())
            rig.engine.behaviour().apiErrors[failingStep] = QStringLiteral("not now");
        const QStringList colourOn = {rig.hotkeyId(QStringLiteral("Blush Pink")), rig.hotkeyId(QStringLiteral("Sepia Overlay"))};
        // An empty list makes the client look for reset presets by name, which costs one more
        // request for the hotkeys.
        const QStringList resetIds = withResetIds ? QStringList{rig.hotkeyId(QStringLiteral("Reset Colours"))} : QStringList{};
        auto outcome = start(rig.client->resetAllExpressions(colourOn, resetIds));
        // Three triggers at 120 ms each come to 360 ms, so this leaves enough room for the whole
        // sequence.
        rig.scheduler.advance(1000);
        QVERIFY(outcome->done());
        QCOMPARE(rig.engine.requestTypes(), expected);
        QCOMPARE(outcome->value->ok(), failingStep.isEmpty());
        if (!failingStep.isEmpty())
            QCOMPARE(outcome->value->error(), QStringLiteral("VTS API error: not now"));
        // The two given hotkeys keep the same 120 ms distance as in triggerHotkeysInOrder(), here
        // in nanoseconds. Without it they would arrive together.
        QCOMPARE(rig.engine.requests()[1].receivedAtNs - rig.engine.requests()[0].receivedAtNs, qint64(120'000'000));
    }

    // Destroys the client while its sequence is waiting between two steps. The sequence must end
    // with an error and not go on using an object that is gone.
    void resetStopsWhenTheClientGoesAway()
    {
        Rig rig;
        rig.connectAuthenticated();
        auto outcome = start(rig.client->resetAllExpressions({rig.hotkeyId(QStringLiteral("Blush Pink"))}, {}));
        rig.scheduler.advance(60); // inside the gap after the first trigger
        rig.client.reset();
        // Well past the end of the 120 ms gap, so a step that still ran afterwards would add a
        // request to the list checked below.
        rig.scheduler.advance(1000);
        QVERIFY(outcome->done());
        QCOMPARE(outcome->value->error(), QStringLiteral("WebSocket not open"));
        QCOMPARE(rig.engine.requestTypes(), QStringList({QStringLiteral("HotkeyTriggerRequest")}));
    }

    // Checks the three things that can outlive a client: a waiting request, a sequence of triggers
    // and a revert timer. Callers must be released, as nobody would be left to answer them, while
    // the revert callback must not run.
    void destroyingTheClientReleasesWaitersAndTimers()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto pending = start(rig.client->triggerHotkey(QStringLiteral("x")));
        auto ordered = startVoid(rig.client->triggerHotkeysInOrder({QStringLiteral("y"), QStringLiteral("z")}));
        rig.client->startAutoRevert(QStringLiteral("h"), 1, [] { QFAIL("revert after destruction"); });
        rig.client.reset();
        // Destruction gives the same error as a socket that isn't open, so callers have no
        // separate case to handle. Both results are read without running the scheduler.
        QCOMPARE(pending->value->error(), QStringLiteral("WebSocket not open"));
        QVERIFY(*ordered);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QCOMPARE(rig.transport.liveSocketCount(), 0);
    }
};

QTEST_GUILESS_MAIN(VtsClientTest)
#include "VtsClientTest.moc"
