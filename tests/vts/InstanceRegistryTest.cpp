// The registry of clients per port and the forwarding of their events, on the fake
// transport with one mock engine per port.

#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "SeededRandom.h"
#include "vts/InstanceEventSink.h"
#include "vts/InstanceRegistry.h"

#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Writes every event down as "<what> <port> <value>".
class RecordingSink final : public InstanceEventSink {
public:
    void onInstanceStatusChange(int port, VtsStatus status) override { add(u"status", port, statusName(status)); }
    void onInstanceToken(int port, const QString &token) override
    {
        add(u"token", port, token);
        // Most tests leave onToken unset, and calling an empty std::function throws. The event is
        // written down first, so it stays in the list even when the callback closes the client.
        if (onToken)
            onToken();
    }
    void onInstanceModelChanged(int port, const std::optional<QString> &,
                                const std::optional<QString> &modelName) override
    {
        // Without a model name a dash is written, so every line keeps its three parts. The model
        // ID is left out.
        add(u"model", port, modelName.value_or(QStringLiteral("-")));
    }
    void onInstanceHotkeysLoaded(int port, const nlohmann::ordered_json &hotkeys) override
    {
        add(u"hotkeys", port, QString::number(hotkeys.size()));
    }
    void onInstanceHotkeysUnreadable(int port) override { add(u"hotkeys", port, QStringLiteral("unreadable")); }
    void onInstanceHotkeyPressed(int port, const HotkeyPress &press) override
    {
        add(u"pressed", port, press.hotkeyName);
    }
    void onInstanceItemsLoaded(int port, const std::vector<SceneItem> &items) override
    {
        add(u"items", port, QString::number(items.size()));
    }

    // Hands over the events and leaves an empty list, so the next call gives only what came since.
    QStringList take() { return std::exchange(events, {}); }

    QStringList events;
    std::function<void()> onToken;

private:
    void add(QStringView what, int port, const QString &value)
    {
        events.append(what.toString() + QLatin1Char(' ') + QString::number(port) + QLatin1Char(' ') + value);
    }
};

// The constructor body runs after the members exist and before a test opens a port, so both
// engines are attached by then.
struct Rig {
    Rig()
    {
        transport.attachEngine(8001, first);
        transport.attachEngine(8002, second);
        // The two engines start from the same samples. Loading another model here gives port 8002
        // Bramble while 8001 keeps Aurora, so a mixed-up port shows in the events.
        second.loadModel(second.models()[1].id);
    }

    // Members are built in this order and destroyed in reverse. The registry is given the others
    // by name, so it must stay last, and the scheduler must stay ahead of all that take it.
    ManualScheduler scheduler;
    SeededRandom random;
    mock::MockVtsEngine first{mock::sampleModels(), scheduler};
    mock::MockVtsEngine second{mock::sampleModels(), scheduler};
    FakeVtsTransport transport{scheduler};
    RecordingSink sink;
    InstanceRegistry registry{transport, scheduler, random, sink};
};

} // namespace

// Every test builds its own Rig, so no client, token or recorded event passes from one test to the
// next.
class InstanceRegistryTest : public QObject {
    Q_OBJECT

private slots:
    void openForwardsEveryEventWithItsPort()
    {
        Rig rig;
        rig.registry.open(8001, std::nullopt);
        rig.scheduler.runDue();
        QCOMPARE(rig.sink.take(),
                 QStringList({"status 8001 connecting", "status 8001 awaitingAuth", "token 8001 mock-token-1",
                              "status 8001 connected", "model 8001 Aurora", "hotkeys 8001 14"}));
        QCOMPARE(rig.registry.client(8001)->authToken().value_or(QString()), QStringLiteral("mock-token-1"));
    }

    void grantedTokenReachesTheSinkBeforeAuthenticationIsSent()
    {
        Rig rig;
        QStringList requestsAtToken;
        // Copies the request list at the moment the token is reported. Authentication sent earlier
        // would already be in this copy.
        rig.sink.onToken = [&] { requestsAtToken = rig.first.requestTypes(); };
        rig.registry.open(8001, std::nullopt);
        rig.scheduler.runDue();
        QCOMPARE(requestsAtToken, QStringList({"APIStateRequest", "AuthenticationTokenRequest"}));
        // Shows that authentication did follow, so the short list above is not just a handshake
        // that stopped.
        QVERIFY(rig.first.requestTypes().contains(QStringLiteral("AuthenticationRequest")));
    }

    void rejectedTokenIsNotForwarded()
    {
        Rig rig;
        // The engine was never given this token. The exact list below also shows that no new token
        // is asked for in its place.
        rig.registry.open(8001, QStringLiteral("revoked"));
        rig.scheduler.runDue();
        QCOMPARE(rig.sink.take(), QStringList({"status 8001 connecting", "status 8001 error"}));
    }

    void onePerPort()
    {
        Rig rig;
        VtsClient &client = rig.registry.open(8001, std::nullopt);
        // The addresses are compared: a second open hands back the existing client, although the
        // token differs.
        QCOMPARE(&rig.registry.open(8001, QStringLiteral("other")), &client);
        rig.scheduler.runDue();
        QCOMPARE(rig.registry.size(), 1);
        QCOMPARE(rig.transport.openCount(), 1);
        QVERIFY(!rig.registry.client(8002));
    }

    void opensAfterTheCurrentEventInOrderThenCallsBack()
    {
        Rig rig;
        rig.first.addValidToken(QStringLiteral("t1"));
        QStringList seenByCallback;
        // 8002 is put first so that opening in port order would fail the check on the callback's
        // events.
        rig.registry.openAfterCurrentEvent({{8002, std::nullopt}, {8001, QStringLiteral("t1")}}, [&] {
            seenByCallback = rig.sink.events;
            QCOMPARE(rig.registry.size(), 2);
        });
        QCOMPARE(rig.registry.size(), 0);
        QCOMPARE(rig.transport.openCount(), 0);
        rig.scheduler.runDue();
        // The callback comes after both opens but before either connection gets further: it sees
        // two "connecting" lines and nothing later.
        QCOMPARE(seenByCallback, QStringList({"status 8002 connecting", "status 8001 connecting"}));
        QCOMPARE(rig.registry.client(8001)->status(), VtsStatus::Connected);
        QCOMPARE(rig.registry.client(8002)->status(), VtsStatus::Connected);
        QVERIFY(rig.sink.events.contains("model 8002 Bramble"));
        // 8001 was opened with a token the engine knows, so it must not ask for another.
        QVERIFY(rig.first.requestsOfType(QStringLiteral("AuthenticationTokenRequest")).empty());
    }

    void closeDisconnectsAtOnceWithoutAStatusEvent()
    {
        Rig rig;
        rig.registry.open(8001, std::nullopt);
        rig.scheduler.runDue();
        // Drops the events of the handshake, so the empty list checked below speaks only for the
        // time after close().
        rig.sink.take();
        QVERIFY(rig.registry.close(8001));
        QVERIFY(!rig.registry.client(8001));
        QCOMPARE(rig.transport.liveSocketCount(), 0);
        QVERIFY(!rig.registry.close(8001));
        // Thirty seconds give any timer left by the closed client the chance to fire and report.
        // None may, and none may remain.
        rig.scheduler.advance(30'000);
        QVERIFY(rig.sink.events.isEmpty());
        QCOMPARE(rig.scheduler.pendingCount(), 0);

        // The port can be added again and gets a fresh client.
        rig.registry.open(8001, std::nullopt);
        rig.scheduler.runDue();
        QCOMPARE(rig.registry.client(8001)->status(), VtsStatus::Connected);
        QCOMPARE(rig.transport.openCount(), 2);
    }

    void closeFromInsideAnEventIsSafe()
    {
        Rig rig;
        // Here close() runs while the registry is still passing on an event of the very client
        // being closed.
        rig.sink.onToken = [&] { rig.registry.close(8001); };
        rig.registry.open(8001, std::nullopt);
        rig.scheduler.runDue();
        rig.scheduler.advance(30'000);
        QVERIFY(!rig.registry.client(8001));
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void twoInstancesReportSeparately()
    {
        Rig rig;
        rig.registry.open(8001, std::nullopt);
        rig.registry.open(8002, std::nullopt);
        rig.scheduler.runDue();
        const QStringList events = rig.sink.take();
        QVERIFY(events.contains("model 8001 Aurora"));
        QVERIFY(events.contains("model 8002 Bramble"));

        rig.second.loadModel(rig.second.models()[2].id);
        rig.scheduler.advance(2500);
        // The whole list is compared, so a line from 8001, whose model did not change, would fail
        // here.
        QCOMPARE(rig.sink.take(), QStringList({"model 8002 Cinder", "hotkeys 8002 3"}));
    }

    void reloadReconnectsEachPortOnceAndReportsAgain()
    {
        Rig rig;
        rig.registry.open(8001, std::nullopt);
        rig.registry.open(8002, std::nullopt);
        rig.scheduler.runDue();
        rig.sink.take();
        // Forgets the first handshake, so that the first two requests checked at the end belong to
        // the reconnection.
        rig.first.clearRequests();

        // 8001 is listed twice and 9999 was never opened. Two opens and two reconnections make 4;
        // repeating 8001 would make 5, and opening 9999 one more.
        rig.registry.reload({8001, 8002, 8001, 9999});
        rig.scheduler.runDue();
        QCOMPARE(rig.transport.openCount(), 4);
        const QStringList events = rig.sink.take();
        // Filtering by port leaves the order between the two ports open while fixing the order
        // within each.
        QCOMPARE(
            events.filter(QStringLiteral(" 8001 ")),
            QStringList({"status 8001 connecting", "status 8001 connected", "model 8001 Aurora", "hotkeys 8001 14"}));
        QCOMPARE(
            events.filter(QStringLiteral(" 8002 ")),
            QStringList({"status 8002 connecting", "status 8002 connected", "model 8002 Bramble", "hotkeys 8002 5"}));
        // The held token authenticates without a new prompt.
        QCOMPARE(rig.first.requestTypes().mid(0, 2), QStringList({"APIStateRequest", "AuthenticationRequest"}));
    }
};

// Creates a QCoreApplication, without a GUI. The class with Q_OBJECT is defined in this source
// file, so its moc output has to be included below it.
QTEST_GUILESS_MAIN(InstanceRegistryTest)
#include "InstanceRegistryTest.moc"
