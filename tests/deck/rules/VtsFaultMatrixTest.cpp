// What the deck does when VTube Studio misbehaves: one row per fault, each against
// mock VTube Studios on 127.0.0.1 with real sockets, the clients' timers on the manual
// scheduler. Every row checks what the user would see while the fault lasts, and that
// all is well again within 5 s (one reconnect delay) of the fault ending. The mocks
// offer no events: the faults are met by the client that polls its model.

#include "DeckFixture.h"
#include "LoopbackDeckRig.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"

#include "vts/QtWebSocketTransport.h"
#include "vts/VtsClient.h"
#include "vts/VtsStatus.h"

#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Each row's Fault value steers one shared test body: it picks the mock's prompt answer and the
// number of servers, a first switch brings the fault on, checks the deck and ends the fault, and a
// second names what must show after recovery. Two clocks are at work. Wait is real time in
// milliseconds, which the QTRY macros allow for socket traffic, while pass() moves the manual
// scheduler behind polls, time-outs and reconnects. Waiting for a timer therefore needs pass(),
// and waiting for a socket needs a QTRY macro.
constexpr int Wait = 10'000;

enum class Fault {
    PromptHeldThenGranted,
    PromptDenied,
    TokenRejected,
    ApiErrorOnEveryRequest,
    NoAnswers,
    DropMidRequest,
    GarbageText,
    BinaryFrames,
    TenMegabyteFrame,
    EventFlood,
    ModelSwitchStorm,
    PortRefusing,
    RestartWithOtherModels,
    OneOfTwoDies,
};

struct Rig : LoopbackDeckRig {
    using LoopbackDeckRig::LoopbackDeckRig;

    const InstanceEntry &entry(int i = 0) const { return deck->instances()[size_t(i)]; }
    VtsClient &client(int i = 0) const { return *deck->instanceRegistry()->client(entry(i).port); }
    bool connected(int i = 0) const { return entry(i).status == VtsStatus::Connected; }
    int asked(const QString &type, int i = 0) { return int(server(i).engine().requestTypes().count(type)); }
    // Manual time passes in small steps, with the sockets' traffic in between.
    void pass(qint64 ms)
    {
        // A single jump would fire timers without letting their requests reach the mock and come
        // back. pass(2'600) makes 26 steps; a rest under 100 ms becomes a shorter last step, and 0
        // does nothing.
        for (qint64 done = 0; done < ms; done += 100) {
            scheduler.advance(std::min<qint64>(100, ms - done));
            QCoreApplication::processEvents();
        }
    }
    // The deck shows the given sample model of the followed connection.
    bool showsModel(int index) const
    {
        // index counts sample models, not connections. An unset current model id does not match,
        // and of the hotkeys only the number is compared.
        const mock::MockModel model = mock::sampleModels()[size_t(index)];
        return deck->currentModelId() == std::optional<QString>(model.id)
            && deck->hotkeys().size() == model.hotkeys.size();
    }
};

} // namespace

Q_DECLARE_METATYPE(Fault)

class VtsFaultMatrixTest : public QObject {
    Q_OBJECT
private slots:
    void faultAndRecovery_data();
    void faultAndRecovery();
};

void VtsFaultMatrixTest::faultAndRecovery_data()
{
    QTest::addColumn<Fault>("fault");
    QTest::newRow("prompt held past 12 s, then allowed") << Fault::PromptHeldThenGranted;
    QTest::newRow("prompt denied") << Fault::PromptDenied;
    QTest::newRow("token rejected") << Fault::TokenRejected;
    QTest::newRow("APIError on every request") << Fault::ApiErrorOnEveryRequest;
    QTest::newRow("no answers at all") << Fault::NoAnswers;
    QTest::newRow("socket dropped mid-request") << Fault::DropMidRequest;
    QTest::newRow("garbage text") << Fault::GarbageText;
    QTest::newRow("binary frames") << Fault::BinaryFrames;
    QTest::newRow("a 10 MB frame") << Fault::TenMegabyteFrame;
    QTest::newRow("10,000 unknown events") << Fault::EventFlood;
    QTest::newRow("a model switch every 100 ms for 10 s") << Fault::ModelSwitchStorm;
    QTest::newRow("port refusing connections") << Fault::PortRefusing;
    QTest::newRow("restart with other models") << Fault::RestartWithOtherModels;
    QTest::newRow("one of two instances dies") << Fault::OneOfTwoDies;
}

void VtsFaultMatrixTest::faultAndRecovery()
{
    QFETCH(Fault, fault);
    using Prompt = mock::MockVtsBehaviour::TokenPrompt;
    const Prompt prompt = fault == Fault::PromptHeldThenGranted ? Prompt::Hold
        : fault == Fault::PromptDenied                          ? Prompt::Deny
                                                                : Prompt::Grant;
    Rig rig(fault == Fault::OneOfTwoDies ? 2 : 1, prompt, false);
    mock::MockVtsBehaviour &vts = rig.server().engine().behaviour();
    const QString tokenRequest = QStringLiteral("AuthenticationTokenRequest");
    // The two prompt rows cannot connect without a granted token, so only the others wait for a
    // working start; their faults then strike a settled connection.
    if (prompt == Prompt::Grant) {
        QTRY_VERIFY_WITH_TIMEOUT(rig.connected() && rig.showsModel(0), Wait);
        if (fault == Fault::OneOfTwoDies)
            QTRY_VERIFY_WITH_TIMEOUT(rig.connected(1), Wait);
    }

    // The fault, and what is seen while it lasts.
    switch (fault) {
    case Fault::PromptHeldThenGranted:
        QTRY_COMPARE_WITH_TIMEOUT(int(rig.server().engine().heldTokenPrompts().size()), 1, Wait);
        // Starts only once the mock holds the prompt, so the whole 15 s pass with it open; the
        // single token request shows that waiting does not lead to asking again.
        rig.pass(15'000);
        QCOMPARE(rig.entry().status, VtsStatus::AwaitingAuth);
        QCOMPARE(rig.asked(tokenRequest), 1);
        rig.server().answerHeldTokenPrompts(true);
        break;
    case Fault::PromptDenied:
        QTRY_VERIFY_WITH_TIMEOUT(rig.entry().permissionDenied, Wait);
        rig.pass(60'000);
        QCOMPARE(rig.entry().status, VtsStatus::Error);
        QCOMPARE(rig.asked(tokenRequest), 1);
        // Has to change before the reload, since the new token request would otherwise be denied
        // again.
        vts.tokenPrompt = Prompt::Grant;
        rig.deck->reloadInstances(); // the user asks again
        break;
    case Fault::TokenRejected:
        rig.server().engine().revokeTokens();
        rig.deck->reloadInstances();
        QTRY_COMPARE_WITH_TIMEOUT(rig.entry().status, VtsStatus::Error, Wait);
        // With the refused token gone here, the authToken() check after recovery can pass only
        // with a newly granted one.
        QVERIFY(!rig.client().authToken());
        break;
    case Fault::ApiErrorOnEveryRequest:
        vts.errorOnEveryRequest = QStringLiteral("Internal server error");
        rig.deck->reloadInstances();
        QTRY_COMPARE_WITH_TIMEOUT(rig.entry().status, VtsStatus::Error, Wait);
        rig.pass(15'000);
        QCOMPARE(rig.client().pendingRequestCount(), 0);
        vts.errorOnEveryRequest.reset();
        break;
    case Fault::NoAnswers:
        vts.answerNothing = true;
        // Polls time out one by one: at most 12 s / 2.5 s of them wait at a time.
        for (int second = 0; second < 60; ++second) {
            rig.pass(1000);
            QVERIFY(rig.client().pendingRequestCount() <= 5);
        }
        // A poll every 2.5 s makes about 24 in 60 s, so 20 leaves some slack while still showing
        // that unanswered polls do not stop later ones. The limit of 5 above is 12 / 2.5 = 4.8,
        // rounded up.
        QVERIFY(rig.asked(QStringLiteral("CurrentModelRequest")) >= 20);
        vts.answerNothing = false;
        break;
    case Fault::DropMidRequest:
        vts.dropOn = {QStringLiteral("CurrentModelRequest")};
        // Just longer than the 2.5 s poll interval, so at least one poll goes out and meets the
        // drop.
        rig.pass(2'600);
        QTRY_COMPARE_WITH_TIMEOUT(rig.entry().status, VtsStatus::Disconnected, Wait);
        QVERIFY(rig.client().pendingRequestCount() <= 1); // the dropped poll waits for its time-out
        vts.dropOn.clear();
        break;
    case Fault::GarbageText:
    case Fault::BinaryFrames:
    case Fault::TenMegabyteFrame:
    case Fault::EventFlood:
        if (fault == Fault::GarbageText) {
            for (int i = 0; i < 100; ++i)
                rig.server().sendGarbage();
        } else if (fault == Fault::BinaryFrames) {
            for (int i = 0; i < 100; ++i)
                rig.server().sendBinaryFrame();
        } else if (fault == Fault::TenMegabyteFrame) {
            rig.server().sendLargeEvent(10 * 1024 * 1024);
        } else {
            rig.server().sendUnknownEvents(10'000);
        }
        // The connection stays up and keeps answering its polls.
        rig.server().engine().clearRequests();
        // The comma expression moves manual time on at every retry, as no poll would fall due
        // otherwise. The log was emptied after the flood was sent, so earlier polls do not count;
        // two new ones take up to about 5 s of manual time.
        QTRY_VERIFY_WITH_TIMEOUT((rig.pass(100), rig.asked(QStringLiteral("CurrentModelRequest")) >= 2), Wait);
        QVERIFY(rig.connected());
        // connected() alone would also hold after a drop and a quick reconnect; one accepted
        // connection rules that out.
        QCOMPARE(rig.server().acceptedCount(), 1);
        break;
    case Fault::ModelSwitchStorm:
        for (int i = 0; i < 100; ++i) {
            QVERIFY(rig.server().switchModel(mock::sampleModels()[size_t(1 + i % 2)].id));
            rig.pass(100);
        }
        QVERIFY(rig.connected());
        QVERIFY(rig.client().pendingRequestCount() <= 5);
        // The storm ends at i = 99 on model 1 + 99 % 2 = 2, so this last switch to model 1 is a
        // real change, and the one the deck must show in the end.
        QVERIFY(rig.server().switchModel(mock::sampleModels()[1].id));
        break;
    case Fault::PortRefusing:
        rig.server().stop();
        QTRY_COMPARE_WITH_TIMEOUT(rig.entry().status, VtsStatus::Disconnected, Wait);
        rig.pass(5'000);
        // The 5 s let a reconnect attempt start against the closed port; it may still be
        // connecting, so this waits until the attempt has failed before the deck's content is
        // checked.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.connected() && rig.entry().status != VtsStatus::Connecting, Wait);
        QVERIFY(rig.showsModel(0)); // the deck keeps what it showed
        QVERIFY(rig.server().resume());
        break;
    case Fault::RestartWithOtherModels:
        rig.server().stop();
        QTRY_COMPARE_WITH_TIMEOUT(rig.entry().status, VtsStatus::Disconnected, Wait);
        // Swapped while the server is down, so the client can learn of it only after reconnecting.
        rig.server().engine().replaceModels({mock::sampleModels()[2]});
        QVERIFY(rig.server().resume());
        break;
    case Fault::OneOfTwoDies:
        rig.server(0).stop();
        QTRY_COMPARE_WITH_TIMEOUT(rig.entry(0).status, VtsStatus::Disconnected, Wait);
        QVERIFY(rig.connected(1));
        // The deck follows the survivor once it reports a model.
        QVERIFY(rig.server(1).switchModel(mock::sampleModels()[1].id));
        rig.pass(2'600);
        QTRY_VERIFY_WITH_TIMEOUT(rig.showsModel(1), Wait);
        QVERIFY(rig.server(0).resume());
        break;
    }

    // Within one reconnect delay of the fault's end all is well again.
    rig.pass(5'000);
    // Manual time stands still in this loop: it gives the sockets real time to finish, but a
    // reconnect due later than the 5 s just passed would not start, and the row would fail.
    QTRY_VERIFY_WITH_TIMEOUT((QCoreApplication::processEvents(), rig.connected()), Wait);
    QVERIFY(!rig.entry().permissionDenied);
    QVERIFY(rig.client().authToken());
    switch (fault) {
    case Fault::ModelSwitchStorm:
        rig.pass(2'600);
        QTRY_VERIFY_WITH_TIMEOUT(rig.showsModel(1), Wait);
        break;
    case Fault::RestartWithOtherModels: QTRY_VERIFY_WITH_TIMEOUT(rig.showsModel(2), Wait); break;
    case Fault::OneOfTwoDies: QTRY_VERIFY_WITH_TIMEOUT(rig.connected(0) && rig.connected(1), Wait); break;
    default: QTRY_VERIFY_WITH_TIMEOUT(rig.showsModel(0), Wait);
    }
    // Time moves on at each retry so that requests left over from the fault can reach their 12 s
    // time-out, 120 steps of 100 ms, instead of staying pending on a stopped clock.
    QTRY_COMPARE_WITH_TIMEOUT((rig.pass(100), rig.client().pendingRequestCount()), 0, Wait);
}

QTEST_GUILESS_MAIN(VtsFaultMatrixTest)
#include "VtsFaultMatrixTest.moc"
