// The real client on QWebSocket against the mock VTube Studio on 127.0.0.1. Socket
// traffic is real; the client's timers run on the manual scheduler, so reconnects
// and time-outs happen exactly when the test advances time.

#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "SeededRandom.h"
#include "VtsTestSupport.h"
#include "vts/QtWebSocketTransport.h"
#include "vts/VtsClient.h"

#include <QAbstractEventDispatcher>
#include <QDir>
#include <QTimer>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Runs the event loop until done() holds or timeoutMs pass; sleeps while nothing happens.
bool waitFor(const std::function<bool()> &done, int timeoutMs = 5000)
{
    bool expired = false;
    QTimer guard;
    guard.setSingleShot(true);
    QObject::connect(&guard, &QTimer::timeout, [&expired] { expired = true; });
    guard.start(timeoutMs);
    while (!done()) {
        if (expired)
            return false;
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return true;
}

int openFileDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

struct Rig {
    Rig() : server(mock::sampleModels())
    {
        if (!server.listen(0))
            qFatal("the mock cannot listen on 127.0.0.1");
    }

    std::unique_ptr<VtsClient> makeClient(std::optional<QString> token = std::nullopt)
    {
        auto made = std::make_unique<VtsClient>(server.port(), std::move(token), transport, scheduler, random);
        log.attach(*made);
        return made;
    }

    ManualScheduler scheduler;
    SeededRandom random;
    QtWebSocketTransport transport;
    mock::MockVtsServer server;
    EventLog log;
};

const QStringList ConnectedWithModel = {
    QStringLiteral("statusChange:connected"),
    QStringLiteral("modelChanged:Aurora"),
    QStringLiteral("hotkeysLoaded:14"),
};

} // namespace

class VtsLoopbackTest : public QObject {
    Q_OBJECT

private slots:
    void connectsAndAuthenticatesAgainstTheMock()
    {
        Rig rig;
        auto client = rig.makeClient();
        client->connect();
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                              QStringLiteral("statusChange:awaitingAuth"),
                                              QStringLiteral("token:mock-token-1")})
                                     + ConnectedWithModel);
        QCOMPARE(rig.server.engine().requestTypes(),
                 QStringList({"APIStateRequest", "AuthenticationTokenRequest", "AuthenticationRequest",
                              "CurrentModelRequest", "HotkeysInCurrentModelRequest"}));
        QCOMPARE(rig.server.engine().grantedTokens(), QStringList({QStringLiteral("mock-token-1")}));

        const QString wave = rig.server.engine().models().front().hotkeys[6].id;
        auto trigger = start(client->triggerHotkey(wave));
        QVERIFY(waitFor([&] { return trigger->done(); }));
        QVERIFY(trigger->value->ok());
        QCOMPARE(QString::fromStdString(rig.server.engine().requests().back().data["hotkeyID"].get<std::string>()), wave);
    }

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
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 3; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                              QStringLiteral("statusChange:error"),
                                              QStringLiteral("statusChange:disconnected")}));
        QVERIFY(client->isReconnectPending());
    }

    void vtubeStudioClosedAndBack()
    {
        Rig rig;
        rig.server.engine().addValidToken(QStringLiteral("known"));
        auto client = rig.makeClient(QStringLiteral("known"));
        client->connect();
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 4; }));
        rig.log.take();

        rig.server.stop();
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Disconnected; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:disconnected")}));
        rig.scheduler.advance(VtsClient::ReconnectDelayMs);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 3; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting"),
                                              QStringLiteral("statusChange:error"),
                                              QStringLiteral("statusChange:disconnected")}));

        QVERIFY(rig.server.resume());
        rig.scheduler.advance(VtsClient::ReconnectDelayMs);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 4; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("statusChange:connecting")}) + ConnectedWithModel);
    }

    void modelSwitchedInVtubeStudio()
    {
        Rig rig;
        auto client = rig.makeClient();
        client->connect();
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 6; }));
        rig.log.take();
        QVERIFY(rig.server.switchModel(rig.server.engine().models()[1].id));
        rig.scheduler.advance(VtsClient::ModelPollPeriodMs);
        QVERIFY(waitFor([&] { return rig.log.entries.size() >= 2; }));
        QCOMPARE(rig.log.take(), QStringList({QStringLiteral("modelChanged:Bramble"), QStringLiteral("hotkeysLoaded:5")}));
    }

    void strayFramesDoNotDisturb()
    {
        Rig rig;
        auto client = rig.makeClient();
        client->connect();
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Connected && rig.log.entries.size() >= 6; }));
        rig.server.sendGarbage();
        rig.server.sendBinaryFrame();
        rig.server.sendUnknownEvent();
        rig.server.sendAnswerToUnknownRequest();
        auto trigger = start(client->triggerHotkey(rig.server.engine().models().front().hotkeys[0].id));
        QVERIFY(waitFor([&] { return trigger->done(); }));
        QVERIFY(trigger->value->ok());
        QCOMPARE(client->status(), VtsStatus::Connected);
        QVERIFY(rig.server.engine().isExpressionActive(QStringLiteral("Smile.exp3.json")));
    }

    void heldPromptAnsweredLater()
    {
        Rig rig;
        rig.server.engine().behaviour().tokenPrompt = mock::MockVtsBehaviour::TokenPrompt::Hold;
        auto client = rig.makeClient();
        client->connect();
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
        rig.log.take();
        rig.server.engine().behaviour().dropOn.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto trigger = start(client->triggerHotkey(QStringLiteral("anything")));
        QVERIFY(waitFor([&] { return client->status() == VtsStatus::Disconnected; }));
        QVERIFY(!trigger->done());
        rig.scheduler.advance(VtsClient::RequestTimeoutMs);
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
        client->disconnect();
        QVERIFY(waitFor([&] { return rig.server.connectionCount() == 0; }));
        rig.scheduler.advance(60'000);
        QTest::qWait(50); // let any stray socket signal arrive; none may
        QVERIFY(rig.log.entries.isEmpty());
        QCOMPARE(rig.server.acceptedCount(), 1);
        QCOMPARE(rig.scheduler.pendingCount(), 0);
    }

    void thousandConnectDropCycles()
    {
        Rig rig;
        rig.server.engine().addValidToken(QStringLiteral("known"));
        auto client = rig.makeClient(QStringLiteral("known"));
        int loaded = 0;
        VtsClient::Listener counter;
        counter.hotkeysLoaded = [&](const VtsClient::Json &) { ++loaded; };
        client->on(std::move(counter));
        const int descriptorsBefore = openFileDescriptors();

        client->connect();
        for (int cycle = 1; cycle <= 1000; ++cycle) {
            QVERIFY2(waitFor([&] { return loaded == cycle; }), qPrintable(QString::number(cycle)));
            rig.server.dropAllConnections();
            QVERIFY(waitFor([&] { return client->status() == VtsStatus::Disconnected; }));
            QCOMPARE(client->pendingRequestCount(), 0);
            // Only the model poll and the one reconnect attempt remain.
            QVERIFY(client->isReconnectPending());
            QCOMPARE(rig.scheduler.pendingCount(), 2);
            rig.log.entries.clear();
            rig.scheduler.advance(VtsClient::ReconnectDelayMs);
        }
        QVERIFY(waitFor([&] { return loaded == 1001; }));
        client->disconnect();
        QCOMPARE(rig.scheduler.pendingCount(), 0);
        QCOMPARE(client->pendingRequestCount(), 0);
        QVERIFY(waitFor([&] { return rig.server.connectionCount() == 0; }));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // No socket of the thousand attempts is left open.
        QVERIFY2(openFileDescriptors() <= descriptorsBefore + 2,
                 qPrintable(QStringLiteral("%1 -> %2").arg(descriptorsBefore).arg(openFileDescriptors())));
        QCOMPARE(rig.server.acceptedCount(), 1001);
    }
};

QTEST_GUILESS_MAIN(VtsLoopbackTest)
#include "VtsLoopbackTest.moc"
