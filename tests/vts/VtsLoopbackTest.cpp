// The real client on QWebSocket against the mock VTube Studio on 127.0.0.1. Socket
// traffic is real; the client's timers run on the manual scheduler, so reconnects
// and time-outs happen exactly when the test advances time.

#include "LoopbackClientRig.h"
#include "Timings.h"

#include <QDir>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

int openFileDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

using Rig = LoopbackClientRig;

// The end of every successful connect, in this order. A client without a token logs connecting,
// awaitingAuth and token first, six entries in all; one with a valid token logs only connecting
// first, which makes four. The waits below for six or four entries rest on this.
const QStringList ConnectedWithModel = {
    QStringLiteral("statusChange:connected"),
    QStringLiteral("modelChanged:Aurora"),
    QStringLiteral("hotkeysLoaded:14"),
};

} // namespace

// Each test has its own rig with a mock server, a log and a manual clock. Anything that crosses
// the socket is awaited with waitFor; reconnects, polls and time-outs come only from
// scheduler.advance. The usual order is to wait for the client to settle, empty the log, cause one
// disturbance, and compare the log with the exact entries expected.
class VtsLoopbackTest : public QObject {
    Q_OBJECT

private slots:
    void connectsAndAuthenticatesAgainstTheMock()
    {
        Rig rig;
        auto client = rig.makeClient();
        client->connect();
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6; }));
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:awaitingAuth"),
                              QStringLiteral("token:mock-token-1")})
                     + ConnectedWithModel);
        // The items in the scene are read right after the hotkeys are reported.
        QVERIFY(waitFor([&] { return rig.server.engine().requestTypes().size() >= 10; }));
        // Three requests to authenticate, four subscriptions, then model, hotkeys and items make
        // the ten waited for. The order is part of the check: nothing is subscribed or read before
        // authentication.
        QCOMPARE(rig.server.engine().requestTypes(),
                 QStringList({"APIStateRequest", "AuthenticationTokenRequest", "AuthenticationRequest",
                              "EventSubscriptionRequest", "EventSubscriptionRequest", "EventSubscriptionRequest",
                              "EventSubscriptionRequest", "CurrentModelRequest", "HotkeysInCurrentModelRequest",
                              "ItemListRequest"}));
        QCOMPARE(rig.server.engine().grantedTokens(), QStringList({QStringLiteral("mock-token-1")}));

        const QString wave = rig.server.engine().models().front().hotkeys[6].id;
        // The ten requests are in and no poll runs on the standing clock, so the trigger is the
        // last request on record when it is looked up below.
        auto trigger = start(client->triggerHotkey(wave));
        QVERIFY(waitFor([&] { return trigger->done(); }));
        QVERIFY(trigger->value->ok());
        QCOMPARE(QString::fromStdString(rig.server.engine().requests().back().data["hotkeyID"].get<std::string>()),
                 wave);
    }

    // Valid ports end at 65535, so 0 and 65536 are the nearest values outside on either side.
    // open() answers false at once, with no server or event loop involved.
    void portOutsideTheRangeCannotBeOpened()
    {
        QtWebSocketTransport transport;
        QVERIFY(!transport.open(0, {}));
        QVERIFY(!transport.open(65536, {}));
    }

    void nothingListeningIsAnErrorThenAClose()
    {
        Rig rig;
        rig.server.setRefusingConnections(true);
        auto client = rig.makeClient();
        client->connect();
        // A failed attempt passes through error and ends in disconnected. It is that final state
        // that leaves a reconnect pending.
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 3; }));
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:error"),
                              QStringLiteral("statusChange:disconnected")}));
        QVERIFY(client->isReconnectPending());
    }

    void vtubeStudioClosedAndBack()
    {
        Rig rig;
        // The mock must know the token before the client presents it. The prompt is then skipped,
        // and four entries complete the connect instead of six.
        rig.server.engine().addValidToken(QStringLiteral("known"));
        auto client = rig.makeClient(QStringLiteral("known"));
        client->connect();
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 4; }));
        rig.log.take();

        // Losing an established connection logs disconnected alone; the refused attempt that
        // follows logs an error as well.
        rig.server.stop();
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Disconnected; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:disconnected")}));
        rig.scheduler.advance(testing::timing::reconnectMs);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 3; }));
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("statusChange:connecting"), QStringLiteral("statusChange:error"),
                              QStringLiteral("statusChange:disconnected")}));

        QVERIFY(rig.server.resume());
        // The failed attempt has scheduled the next one after the same delay, so one more advance
        // is enough once the server listens again.
        rig.scheduler.advance(testing::timing::reconnectMs);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 4; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting")}) + ConnectedWithModel);
    }

    void modelSwitchedInVtubeStudioWithoutEvents()
    {
        Rig rig;
        // Set before connecting, because the subscriptions go out right after authentication.
        rig.server.engine().behaviour().eventsUnsupported = true;
        auto client = rig.makeClient();
        client->connect();
        // The poll has to be running before the clock moves, or the advance below would pass with
        // no poll timer to fire.
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6 && client->isModelPollRunning(); }));
        rig.log.take();
        QVERIFY(rig.server.switchModel(rig.server.engine().models()[1].id));
        rig.scheduler.advance(testing::timing::modelPollMs);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 2; }));
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("modelChanged:Bramble"), QStringLiteral("hotkeysLoaded:5")}));
    }

    void strayFramesDoNotDisturb()
    {
        Rig rig;
        auto client = rig.makeClient();
        client->connect();
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Connected && rig.log.entries.size() >= 6; }));
        // Text that is no message, a binary frame, an event of unknown type and an answer nobody
        // asked for. They are sent ahead of the trigger's answer on the same connection, so the
        // trigger can succeed only if the client passes over all four.
        rig.server.sendGarbage();
        rig.server.sendBinaryFrame();
        rig.server.sendUnknownEvent();
        rig.server.sendAnswerToUnknownRequest();
        auto trigger = start(client->triggerHotkey(rig.server.engine().models().front().hotkeys[0].id));
        QVERIFY(waitFor([&] { return trigger->done(); }));
        QVERIFY(trigger->value->ok());
        QCOMPARE(client->status(), VtsStatus::Connected);
        // The answer only accepts the trigger. The expression changes when its slot comes, on the
        // same manual clock, so it must not be checked earlier.
        rig.scheduler.advance(rig.server.engine().hotkeySlotMs()); // VTube Studio's queue runs it
        QVERIFY(rig.server.engine().isExpressionActive(QStringLiteral("Smile.exp3.json")));
    }

    void heldPromptAnsweredLater()
    {
        Rig rig;
        rig.server.engine().behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        auto client = rig.makeClient();
        client->connect();
        // The mock keeps the token request open, as when the user has not yet decided. The clock
        // is not advanced, so no time-out can end the wait.
        QVERIFY(waitFor([&] { return rig.server.engine().heldTokenPrompts().size() == 1; }));
        QCOMPARE(client->status(), VtsStatus::AwaitingAuth);
        rig.server.answerHeldTokenPrompts(true);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6; }));
        QCOMPARE(client->status(), VtsStatus::Connected);
    }

    void socketDyingMidRequestFailsOnlyThatRequest()
    {
        Rig rig;
        auto client = rig.makeClient();
        client->connect();
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6; }));
        // Emptied so that the last wait can count: disconnected, connecting and the three entries
        // of ConnectedWithModel make five.
        rig.log.take();
        // The mock drops the connection on the request's type, so the hotkey ID sent need not
        // exist.
        rig.server.engine().behaviour().dropOn.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto trigger = start(client->triggerHotkey(QStringLiteral("anything")));
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Disconnected; }));
        // Losing the socket does not settle the requests sent over it. Each stays pending until
        // its own time-out, so a caller may wait beyond the disconnect.
        QVERIFY(!trigger->done());
        // The time-out runs inside advance(), which is why the error can be read on the next line
        // without waiting.
        rig.scheduler.advance(testing::timing::requestTimeoutMs);
        QCOMPARE(trigger->value->error(), QStringLiteral("VTS request timeout: HotkeyTriggerRequest"));
        QCOMPARE(client->pendingRequestCount(), 0);
        // The reconnect was due long ago; it runs and the client is back.
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Connected && rig.log.entries.size() >= 5; }));
    }

    void disconnectThenPeerCloseGivesNothing()
    {
        Rig rig;
        auto client = rig.makeClient();
        client->connect();
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6; }));
        rig.log.take();
        // A disconnect asked for by the caller logs nothing and schedules no reconnect, unlike one
        // caused by the peer.
        client->disconnect();
        QVERIFY(waitFor([&] { return rig.server.connectionCount() == 0; }));
        // Gives any timer left behind a minute in which to run. The single accepted connection
        // below shows that no new attempt was made.
        rig.scheduler.advance(60'000);
        // The client holds no socket, so no late signal of the closed one can reach it.
        QVERIFY(!client->hasSocket());
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(rig.server.acceptedCount(), 1);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void thousandConnectDropCycles()
    {
        Rig rig;
        rig.server.engine().addValidToken(QStringLiteral("known"));
        auto client = rig.makeClient(QStringLiteral("known"));
        // Counts over the whole run, while the log is emptied in every cycle. Cycle 7 waits for
        // exactly 7, so a model reported twice for one connection would stop the test there.
        int loaded = 0;
        VtsClient::Listener counter;
        counter.hotkeysLoaded = [&](const VtsClient::Json &) { ++loaded; };
        client->on(std::move(counter));
        const int descriptorsBefore = openFileDescriptors();

        client->connect();
        for (int cycle = 1; cycle <= 1000; ++cycle) {
            // Dropped once the items (read after the hotkeys) are in: nothing is in flight.
            QVERIFY2(waitFor([&] { return loaded == cycle && client->pendingRequestCount() == 0; }),
                     qPrintable(QString::number(cycle)));
            // The wait for no pending requests matters here: a request cut off by the drop would
            // keep its time-out on the scheduler, and the count of one below would not hold.
            rig.server.dropAllConnections();
            QVERIFY(waitFor([&] { return client->status() == VtsStatus::Disconnected; }));
            QCOMPARE(client->pendingRequestCount(), 0);
            // Only the one reconnect attempt remains: events follow the model, nothing polls.
            QVERIFY(client->isReconnectPending());
            QCOMPARE(rig.scheduler.pendingCount(), 1);
            rig.log.entries.clear();
            rig.scheduler.advance(testing::timing::reconnectMs);
        }
        // The last cycle also ends with a reconnect, so the thousandth drop is followed by
        // connection 1001, which has to load before the final disconnect.
        QVERIFY(waitFor([&] { return loaded == 1001 && client->pendingRequestCount() == 0; }));
        client->disconnect();
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QCOMPARE(client->pendingRequestCount(), 0);
        QVERIFY(waitFor([&] { return rig.server.connectionCount() == 0; }));
        // Objects given to deleteLater are destroyed only when that event is delivered. This
        // delivers it now for all of them instead of waiting for the event loop.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No socket of the thousand attempts is left open.
        QVERIFY2(openFileDescriptors() <= descriptorsBefore + 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(descriptorsBefore).arg(openFileDescriptors())));
        // The first connection and one for each of the thousand drops: no attempt was doubled and
        // none was lost.
        QCOMPARE(rig.server.acceptedCount(), 1001);
    }
};

QTEST_GUILESS_MAIN(VtsLoopbackTest)
#include "VtsLoopbackTest.moc"
