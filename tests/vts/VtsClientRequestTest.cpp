// VtsClient's requests on the in-memory transport and the mock engine, on the manual
// scheduler: the envelope, answers, errors and time-outs, stray frames, request bodies.
#include "VtsClientRig.h"
#include "vts/VtsRequests.h"
#include "Timings.h"

#include <QRegularExpression>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;
using Json = VtsClient::Json;
using Rig = VtsClientRig;

// Sends requests through a VtsClient and checks both directions: what goes out on the wire, and
// how answers, errors, bad frames and silence end the waiting call. start() and startVoid() hand
// back an outcome that can be inspected while the request is still open. The mock engine answers
// once the scheduler runs, unless a request type is marked as unanswered; a test can then feed in
// a hand-written frame through receive() or let the time-out pass.
Q_DECLARE_METATYPE(std::optional<QString>)

class VtsClientRequestTest : public QObject {
    Q_OBJECT

private slots:
    void envelopeHasFixedMembersAndFreshUuids()
    {
        Rig rig;
        rig.connectAuthenticated();
        start(rig.client->triggerHotkey(QStringLiteral("a")));
        start(rig.client->triggerHotkey(QStringLiteral("b")));
        // After the connection's own requests (authentication, model, event subscriptions).
        const QStringList frames = rig.transport.latest()->sentFrames().filter(
            QStringLiteral("\"HotkeyTriggerRequest\""));
        QCOMPARE(frames.size(), 2);
        // The pattern fixes the member order and the exact text of the envelope. Its id part
        // accepts a version 4 UUID: the third group starts with 4 and the fourth with 8, 9, a or
        // b. It also demands hotkey "a", so the first call must be the first frame.
        const QRegularExpression shape(QString::fromLatin1(
            R"re(^\{"apiName":"VTubeStudioPublicAPI","apiVersion":"1\.0","requestID":"([0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12})","messageType":"HotkeyTriggerRequest","data":\{"hotkeyID":"a"\}\}$)re"));
        const auto first = shape.match(frames[0]);
        QVERIFY2(first.hasMatch(), qPrintable(frames[0]));
        const QString secondId = QString::fromStdString(
            Json::parse(frames[1].toStdString())["requestID"].get<std::string>());
        QVERIFY(first.captured(1) != secondId);
    }

    void sendOnClosedSocketFailsAtOnce()
    {
        Rig rig;
        // The outcome is checked without running the scheduler, so the failure has to be there as
        // soon as the call returns. This holds with no socket and with one that is still opening.
        auto beforeConnect = start(rig.client->triggerHotkey(QStringLiteral("x")));
        QVERIFY(beforeConnect->done());
        QCOMPARE(beforeConnect->value->error(), QStringLiteral("WebSocket not open"));

        rig.client->connect(); // socket created, not open yet
        auto whileOpening = start(rig.client->triggerHotkey(QStringLiteral("x")));
        QVERIFY(whileOpening->done());
        QCOMPARE(whileOpening->value->error(), QStringLiteral("WebSocket not open"));
        // A failed send leaves neither a frame nor a pending entry, so nothing is queued for when
        // the socket opens and nothing can time out later.
        QVERIFY(rig.transport.latest()->sentFrames().isEmpty());
        QCOMPARE(rig.client->pendingRequestCount(), 0);
    }

    void apiErrorTexts_data()
    {
        QTest::addColumn<QString>("message");
        QTest::addColumn<QString>("expected");
        QTest::newRow("message given") << "Hotkey not found"
                                       << "VTS API error: Hotkey not found";
        // With no text from the engine, the request type stands in, so the error still says which
        // call failed.
        QTest::newRow("empty message") << ""
                                       << "VTS API error: HotkeyTriggerRequest";
    }

    void apiErrorTexts()
    {
        QFETCH(QString, message);
        QFETCH(QString, expected);
        Rig rig;
        rig.connectAuthenticated();
        // Maps a request type to the message of the APIError the engine gives in place of its
        // normal answer.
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
        // Keeps the engine from answering, so that the frame fed in below is the one that ends the
        // request.
        rig.engine.behaviour().unanswered.insert(QStringLiteral("ColorTintRequest"));
        auto outcome = start(rig.client->send(vtsrequest::colorTintReset()));
        const QString id = rig.engine.requests().back().requestId;
        // The message is a number where text is expected. It has to be treated like a missing
        // message and must not throw, so the request type is used again. No scheduler run follows:
        // receive() finishes the request directly.
        rig.transport.latest()->receive(
            QStringLiteral(R"({"messageType":"APIError","requestID":"%1","data":{"message":42}})").arg(id));
        QCOMPARE(outcome->value->error(), QStringLiteral("VTS API error: ColorTintRequest"));
    }

    void timeoutFailsOnlyThatRequestAndLateAnswerIsIgnored()
    {
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto silent = start(rig.client->triggerHotkey(rig.hotkeyId(QStringLiteral("Wave"))));
        const QString silentId = rig.engine.requests().back().requestId;
        // The second request goes out 6000 ms after the silent one and is answered normally. The
        // clock then moves to 1 ms before the first request's limit, where it must still be open,
        // and 1 ms further, where it fails. The limit therefore counts from the request's own
        // sending and is not moved by other traffic.
        rig.scheduler.advance(6000);
        auto answered = start(rig.client->setExpressionActive(QStringLiteral("Smile.exp3.json"), true));
        rig.scheduler.runDue();
        QVERIFY(answered->done() && answered->value->ok());

        rig.scheduler.advance(testing::timing::requestTimeoutMs - 6000 - 1);
        QVERIFY(!silent->done());
        rig.scheduler.advance(1);
        QCOMPARE(silent->value->error(), QStringLiteral("VTS request timeout: HotkeyTriggerRequest"));
        QCOMPARE(rig.client->pendingRequestCount(), 0);

        // The id belongs to a request that has already ended, so the answer finds nothing waiting
        // and must change neither the status nor the log.
        rig.transport.latest()->receive(
            QStringLiteral(
                R"({"apiName":"VTubeStudioPublicAPI","messageType":"HotkeyTriggerResponse","requestID":"%1","data":{}})")
                .arg(silentId));
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
        QVERIFY(rig.log.entries.isEmpty());
    }

    void strayFramesAreIgnored_data()
    {
        QTest::addColumn<QString>("frame");
        // The rows go from text that is no JSON, through JSON that is no object, to objects whose
        // id is of the wrong type or belongs to no waiting request.
        QTest::newRow("not json") << "{garbage";
        QTest::newRow("empty") << "";
        QTest::newRow("array") << "[1,2,3]";
        QTest::newRow("number") << "42";
        QTest::newRow("request id not text") << R"({"requestID":7,"messageType":"APIError","data":{}})";
        QTest::newRow("unknown request id")
            << R"({"requestID":"00000000-0000-4000-8000-000000000000","messageType":"APIError","data":{}})";
        QTest::newRow("event") << R"({"messageType":"TestEvent","requestID":"event","data":{"counter":1}})";
        QTest::newRow("data not an object") << R"({"requestID":"x","messageType":"APIStateResponse","data":[]})";
        // An answer to the waiting request ("$ID") nested so deep that copying it would
        // exhaust the stack.
        QTest::newRow("answer nested past the limit")
            << QStringLiteral(R"({"requestID":"$ID","messageType":"HotkeyTriggerResponse","data":{"x":%1%2}})")
                   .arg(QString(100'000, QLatin1Char('[')), QString(100'000, QLatin1Char(']')));
    }

    // A request is left open while the frame arrives, which shows that a bad frame neither
    // finishes nor fails it. A second request afterwards shows that the connection still works.
    void strayFramesAreIgnored()
    {
        QFETCH(QString, frame);
        Rig rig;
        rig.connectAuthenticated();
        rig.engine.behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto pending = start(rig.client->triggerHotkey(rig.hotkeyId(QStringLiteral("Wave"))));
        const auto sent = VtsClient::Json::parse(rig.transport.latest()->sentFrames().last().toStdString());
        // Puts the waiting request's real id into the nested row, so that frame is dropped for its
        // depth and not for an unknown id. Rows without $ID stay as they are.
        frame.replace(QStringLiteral("$ID"), QString::fromStdString(sent.value("requestID", "")));
        rig.transport.latest()->receive(frame);
        QVERIFY(!pending->done());
        QCOMPARE(rig.client->pendingRequestCount(), 1);
        // Lets the engine answer again for the next request; the one already open stays open.
        rig.engine.behaviour().unanswered.clear();
        auto next = start(rig.client->triggerHotkey(rig.hotkeyId(QStringLiteral("Nod"))));
        rig.scheduler.runDue();
        QVERIFY(next->done() && next->value->ok());
        QCOMPARE(rig.client->status(), VtsStatus::Connected);
    }

    void triggersInOrderDropDuplicatesAndEmptiesAndWaitBetween()
    {
        Rig rig;
        rig.connectAuthenticated();
        const QString a = rig.hotkeyId(QStringLiteral("Wave"));
        const QString b = rig.hotkeyId(QStringLiteral("Nod"));
        const QString c = rig.hotkeyId(QStringLiteral("Centre"));
        const qint64 t0 = rig.scheduler.elapsedMs();
        // The second a and the empty id are dropped, which leaves a, b and c in the order of their
        // first appearance.
        auto done = startVoid(rig.client->triggerHotkeysInOrder({a, b, a, QString(), c}));
        // Three triggers take three pauses of 120 ms, because one also follows the last trigger.
        // The run is still open at 359 ms and done at 360 ms, although c goes out at 240 ms.
        rig.scheduler.advance(3 * 120 - 1);
        QVERIFY(!*done);
        rig.scheduler.advance(1);
        QVERIFY(*done);

        const auto triggers = rig.engine.requestsOfType(QStringLiteral("HotkeyTriggerRequest"));
        QStringList sent;
        QList<qint64> at;
        for (const auto &request : triggers) {
            sent.append(QString::fromStdString(request.data["hotkeyID"].get<std::string>()));
            // Turns the engine's nanoseconds into milliseconds since the run began, so the time
            // spent on connecting does not count.
            at.append(request.receivedAtNs / 1'000'000 - t0);
        }
        QCOMPARE(sent, QStringList({a, b, c}));
        QCOMPARE(at, QList<qint64>({0, 120, 240}));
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
        // The outcome's value is itself an optional: it is empty when there is no state to report,
        // so it has to be checked before the double dereference below.
        QVERIFY(runtime->value->has_value());
        QCOMPARE((*runtime->value)->active, true);
        // The engine's countdown runs on the manual clock: 1.5 s after activation 3.5 s remain, 5
        // s together.
        QCOMPARE((*runtime->value)->secondsRemaining, 3.5);
        QCOMPARE(rig.dataOf(rig.engine.requests().back()),
                 QStringLiteral(R"({"details":false,"expressionFile":"Angry.exp3.json"})"));

        auto unknown = start(rig.client->getExpressionRuntime(QStringLiteral("Nope.exp3.json")));
        rig.scheduler.runDue();
        QVERIFY(!unknown->value->has_value());

        // An empty file name gives no value straight away and sends nothing, which the unchanged
        // request count proves.
        const size_t before = rig.engine.requests().size();
        auto empty = start(rig.client->getExpressionRuntime(QString()));
        QVERIFY(empty->done() && !empty->value->has_value());
        QCOMPARE(rig.engine.requests().size(), before);
    }

    void expressionRuntimeReadsLooseValues_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<bool>("active");
        QTest::addColumn<double>("seconds");
        // A negative time is raised to 0, so callers do not see a remaining time below zero.
        QTest::newRow("negative seconds")
            << R"({"file":"F.exp3.json","active":true,"secondsRemaining":-3})" << true << 0.0;
        // The two members are read differently: the number 1 counts as active, but a time given as
        // text is not converted and becomes 0, not 5.
        QTest::newRow("seconds as text") << R"({"file":"F.exp3.json","active":1,"secondsRemaining":"5"})" << true
                                         << 0.0;
        QTest::newRow("fraction") << R"({"file":"F.exp3.json","active":false,"secondsRemaining":2.25})" << false
                                  << 2.25;
        QTest::newRow("active missing") << R"({"file":"F.exp3.json"})" << false << 0.0;
    }

    void expressionRuntimeReadsLooseValues()
    {
        QFETCH(QString, entry);
        QFETCH(bool, active);
        QFETCH(double, seconds);
        Rig rig;
        rig.connectAuthenticated();
        // The engine's own answer would not contain the odd entry, so it is held back and the
        // row's entry is sent in a hand-written response.
        rig.engine.behaviour().unanswered.insert(QStringLiteral("ExpressionStateRequest"));
        auto runtime = start(rig.client->getExpressionRuntime(QStringLiteral("F.exp3.json")));
        rig.transport.latest()->receive(
            QStringLiteral(R"({"messageType":"ExpressionStateResponse","requestID":"%1","data":{"expressions":[%2]}})")
                .arg(rig.engine.requests().back().requestId, entry));
        QVERIFY(runtime->value->has_value());
        QCOMPARE((*runtime->value)->active, active);
        QCOMPARE((*runtime->value)->secondsRemaining, seconds);
    }

    void requestBodies()
    {
        Rig rig;
        rig.connectAuthenticated();
        start(rig.client->setExpressionActive(QStringLiteral("Smile.exp3.json"), true, 0.5));
        start(rig.client->send(vtsrequest::colorTintReset()));
        start(rig.client->send(vtsrequest::postProcessingReset()));
        start(rig.client->send(vtsrequest::unloadAllItems()));
        // With the second argument left out, faceFound goes out as true; the next call passes
        // false. The integers 1 and 0 appear as 1.0 and 0.0 because parameter values are sent as
        // floating-point numbers.
        start(
            rig.client->injectParameterData({{QStringLiteral("FaceAngleX"), 12.5}, {QStringLiteral("MouthOpen"), 1}}));
        start(rig.client->injectParameterData({{QStringLiteral("EyeOpenLeft"), 0}}, false));
        rig.scheduler.runDue();
        QStringList bodies;
        for (const auto &request : rig.engine.requests())
            bodies.append(request.messageType + QLatin1Char(' ') + rig.dataOf(request));
        // The whole request list is compared, so an extra request would fail the test as well as a
        // changed body. Entries stand in the order of the calls above, and the member order within
        // a body counts too.
        QCOMPARE(
            bodies,
            QStringList({
                R"(ExpressionActivationRequest {"expressionFile":"Smile.exp3.json","active":true,"fadeTime":0.5})",
                R"(ColorTintRequest {"colorTint":{"colorR":255,"colorG":255,"colorB":255,"colorA":255,"mixWithSceneLightingColor":0},"artMeshMatcher":{"tintAll":true}})",
                R"(PostProcessingUpdateRequest {"postProcessingOn":false,"setPostProcessingPreset":false,"setPostProcessingValues":true,"presetToSet":"","postProcessingFadeTime":0.3,"setAllOtherValuesToDefault":true,"postProcessingValues":[]})",
                R"(ItemUnloadRequest {"unloadAllInScene":true,"unloadAllLoadedByThisPlugin":false,"allowUnloadingItemsLoadedByUserOrOtherPlugins":true,"instanceIDs":[],"fileNames":[]})",
                R"(InjectParameterDataRequest {"faceFound":true,"mode":"set","parameterValues":[{"id":"FaceAngleX","value":12.5},{"id":"MouthOpen","value":1.0}]})",
                R"(InjectParameterDataRequest {"faceFound":false,"mode":"set","parameterValues":[{"id":"EyeOpenLeft","value":0.0}]})",
            }));
        QVERIFY(rig.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
    }

    void unreadHotkeyListIsAskedForAgain_data()
    {
        QTest::addColumn<bool>("answered"); // with an error, or not at all
        QTest::newRow("error answer") << true;
        QTest::newRow("no answer") << false;
    }

    // A list that could not be read is no empty list: it is reported as unread and asked
    // for again 5 s later, then twice as long after each failure, a minute apart at most.
    void unreadHotkeyListIsAskedForAgain()
    {
        QFETCH(bool, answered);
        Rig rig;
        rig.connectAuthenticated();
        const QString list = QStringLiteral("HotkeysInCurrentModelRequest");
        if (answered)
            rig.engine.behaviour().apiErrors[list] = QStringLiteral("boom");
        else
            rig.engine.behaviour().unanswered = {list};
        // The new model is noticed at the next poll, and that makes the client ask for its
        // hotkeys.
        rig.engine.loadModel(rig.engine.models()[2].id);
        rig.scheduler.advance(testing::timing::modelPollMs);
        // An error answer arrives without delay, while an unanswered request fails only when its
        // time-out has passed. Adding this span lets both rows share the steps below.
        const qint64 answerMs = answered ? 0 : testing::timing::requestTimeoutMs;
        rig.scheduler.advance(answerMs);
        QCOMPARE(rig.log.take(),
                 QStringList({QStringLiteral("modelChanged:Cinder"), QStringLiteral("hotkeysUnreadable:")}));

        // The delay doubles from 5 s to 40 s. The next step would be 80 s but is held at 60 s, and
        // the second 60 shows that it stays there.
        const QList<qint64> waits{5'000, 10'000, 20'000, 40'000, 60'000, 60'000};
        for (const qint64 wait : waits)
            rig.scheduler.advance(wait + answerMs);
        const std::vector<mock::MockVtsRequest> asked = rig.engine.requestsOfType(list);
        // One request for the model change and one for each of the six waits make seven.
        QCOMPARE(asked.size(), size_t(waits.size() + 1));
        // The wait starts at the failure, not at the sending. Without an answer, the first two
        // requests are therefore the time-out plus 5 s apart; with an error answer they are 5 s
        // apart.
        for (qsizetype i = 0; i < waits.size(); ++i)
            QCOMPARE((asked[size_t(i + 1)].receivedAtNs - asked[size_t(i)].receivedAtNs) / 1'000'000,
                     answerMs + waits[i]);
        // Each failed retry is reported again, and modelChanged is not repeated, since the model
        // has stayed the same.
        QCOMPARE(rig.log.take(), QStringList(waits.size(), QStringLiteral("hotkeysUnreadable:")));

        rig.engine.behaviour().apiErrors.clear();
        rig.engine.behaviour().unanswered.clear();
        // The last failure has just scheduled another try at the longest delay, so moving on by
        // that much is enough to reach it.
        rig.scheduler.advance(answerMs + testing::timing::hotkeyRetryLongestMs);
        QCOMPARE(rig.log.take(),
                 QStringList{QStringLiteral("hotkeysLoaded:%1").arg(rig.engine.models()[2].hotkeys.size())});
        // A list that was read ends the retries.
        QVERIFY(!rig.client->isHotkeyRetryPending());
    }
};

// Gives a main() without a GUI; the generated .moc is included after the class it belongs to.
QTEST_GUILESS_MAIN(VtsClientRequestTest)
#include "VtsClientRequestTest.moc"
