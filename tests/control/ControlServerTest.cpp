/*
 * Sends real HTTP and WebSocket traffic to a control server in front of a deck, whose VTube Studio
 * side is a mock, and checks the answer, the deck's cards and what reached the mock. Two clocks
 * are at work: sockets need real time and a running event loop, while cooldowns, time-outs,
 * reverts and the request limit follow the rig's scheduler, which the tests advance by hand. A
 * test that waits for both therefore advances the scheduler inside its wait.
 */
#include "../deck/JsonTestPrinter.h"
#include "ControlTestRig.h"
#include "MockSampleModels.h"
#include "control/ControlEventSession.h"

#include "deck/Combo.h"
#include "deck/ExclusiveGroup.h"
#include "deck/HotkeyCategory.h"
#include "deck/Schedule.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QTest>
#include <QWebSocket>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Real milliseconds, the longest a test waits for the sockets; the deck's own time is moved with
// scheduler.advance().
constexpr int Wait = ControlTestRig::Wait;

// The on/off marks of every card, to show that a refused request changed nothing.
QList<bool> marks(const DeckStore &deck)
{
    QList<bool> out;
    for (const DeckHotkey &h : deck.hotkeys())
        out.append(h.enabled);
    return out;
}

Json conditionOn(const QString &id)
{
    return Json{{"hotkeyId", json::utf8(id)}, {"state", "on"}};
}

// A WebSocket client of /v1/events that keeps every message it gets.
struct EventClient {
    // Connects the signal before opening the socket, so that no message can be missed. A text that
    // doesn't parse is kept as a null Json, so the number of messages stays right. The handler
    // holds the object's address, so a client must stay where it was created.
    explicit EventClient(quint16 port, const QByteArray &origin = {})
    {
        QObject::connect(&socket, &QWebSocket::textMessageReceived,
                         [this](const QString &text) { messages.push_back(json::parse(text).value_or(Json())); });
        QNetworkRequest request(QUrl(QStringLiteral("ws://127.0.0.1:%1/v1/events").arg(port)));
        // Browsers send this header with a WebSocket handshake, so setting it makes the client
        // look like a web page.
        if (!origin.isEmpty())
            request.setRawHeader("Origin", origin);
        socket.open(request);
    }
    bool connected()
    {
        // Waiting this way keeps the event loop running, which the handshake needs to make
        // progress.
        return QTest::qWaitFor([this] { return socket.state() == QAbstractSocket::ConnectedState; }, Wait);
    }
    void send(const Json &message) { socket.sendTextMessage(QString::fromStdString(json::compact(message))); }
    // The first message received since `from` for which `match` holds.
    std::optional<Json> awaitMessage(const std::function<bool(const Json &)> &match, size_t from = 0)
    {
        // Each poll searches again from the start index, since messages arrive while it waits. The
        // result of the wait is dropped because an empty optional already says that the time ran
        // out. Messages from earlier in the test count too unless the caller passes their number
        // as the start index.
        std::optional<Json> found;
        (void)QTest::qWaitFor(
            [&] {
                for (size_t i = from; i < messages.size(); ++i) {
                    if (match(messages[i])) {
                        found = messages[i];
                        return true;
                    }
                }
                return false;
            },
            Wait);
        return found;
    }
    std::optional<Json> awaitEvent(const char *name, size_t from = 0)
    {
        // The empty default lets messages without an "event" member, such as answers to actions,
        // pass by without matching.
        return awaitMessage([name](const Json &m) { return m.value("event", std::string()) == name; }, from);
    }

    QWebSocket socket;
    std::vector<Json> messages;
};

} // namespace

class ControlServerTest : public QObject {
    Q_OBJECT
private slots:
    void stateListsTheDeckToAnOrdinaryHttpClient();
    void triggerReachesTheMock_data();
    void triggerReachesTheMock();
    void theDecksRulesRefuseWithTheCardsReason_data();
    void theDecksRulesRefuseWithTheCardsReason();
    void exclusiveGroupsAndAutoRevertApply();
    void combosCyclesTheLoopAndResetAllGoThroughTheDeck();
    void badInputIsRefusedAndChangesNothing_data();
    void badInputIsRefusedAndChangesNothing();
    void overFiftyRequestsASecondAreRefusedPerConnection();
    void answersKeepTheOrderOfTheirRequests();
    void eventsFollowTheWindowOnceTheTokenIsShown();
    void webSocketActionsAreAnsweredWithTheirId();
    void webSocketRefusesWithoutTheToken_data();
    void webSocketRefusesWithoutTheToken();
    void webSocketFromAWebPageIsRefused();
    void aPortInUseIsReportedWithTheSystemsReason();
};

void ControlServerTest::stateListsTheDeckToAnOrdinaryHttpClient()
{
    ControlTestRig rig;
    rig.deck->setCategories({HotkeyCategory::fromJson(Json{{"id", "k1"}, {"name", "Moves"}})});
    // The card stores the category's id, "k1"; the answer below must show its name, "Moves".
    rig.deck->setHotkeyMeta(rig.idOf(QStringLiteral("Wave")), Json{{"locked", true}, {"cat", "k1"}});
    // A stock Qt client instead of RawHttp, so the answer also has to be HTTP that an independent
    // parser accepts.
    QNetworkAccessManager manager;
    QNetworkRequest request(QUrl(QStringLiteral("http://127.0.0.1:%1/v1/state").arg(rig.port())));
    request.setRawHeader("Authorization", "Bearer " + ControlToken.toUtf8());
    // Declared after the manager and so destroyed before it.
    std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QTRY_VERIFY_WITH_TIMEOUT(reply->isFinished(), Wait);
    QCOMPARE(reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(), 200);
    // Without this header a browser won't let a page from another origin read the answer.
    QVERIFY(!reply->hasRawHeader("Access-Control-Allow-Origin"));
    const Json state = json::parse(QString::fromUtf8(reply->readAll())).value_or(Json())["state"];
    QCOMPARE(QString::fromStdString(state["model"]["id"].get<std::string>()), mock::sampleModels()[0].id);
    QCOMPARE(state["hotkeys"].size(), size_t(14));
    const Json &wave = *std::find_if(state["hotkeys"].begin(), state["hotkeys"].end(),
                                     [](const Json &h) { return h["name"] == "Wave"; });
    QCOMPARE_JSON(wave["locked"], true);
    QCOMPARE_JSON(wave["on"], false);
    QCOMPARE_JSON(wave["category"], "Moves");
    QCOMPARE_JSON(state["connections"][0]["status"], "connected");
    QCOMPARE_JSON(state["loop"]["running"], false);
    // Searches the whole answer as text, so the token would be found in whatever member it turned
    // up.
    QVERIFY(json::compact(state).find(json::utf8(ControlToken)) == std::string::npos);
}

void ControlServerTest::triggerReachesTheMock_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QString>("name");
    // Worked out from model, name and type, because the rows are built before a rig exists that
    // could be asked for the id.
    const QString waveId = mock::mockId(QStringLiteral("Aurora/Wave/TriggerAnimation"));
    QTest::newRow("by id") << trigger(Json{{"id", json::utf8(waveId)}}) << "Wave";
    QTest::newRow("by name, any case") << trigger(Json{{"name", "bLUSH pink"}}) << "Blush Pink";
    // Sends no body at all: the target comes from the query, where "%20" must become a space
    // before the name is looked up.
    QTest::newRow("by name in the query")
        << RawHttp::request("POST", "/v1/hotkeys/trigger?name=Sepia%20Overlay") << "Sepia Overlay";
}

void ControlServerTest::triggerReachesTheMock()
{
    QFETCH(QByteArray, request);
    QFETCH(QString, name);
    ControlTestRig rig;
    RawHttp http(rig.port());
    const RawHttp::Reply reply = http.exchange(request);
    QCOMPARE(reply.status, 200);
    QCOMPARE_JSON(reply.body["result"], "sent");
    QCOMPARE_JSON(reply.body["hotkey"]["name"], json::utf8(name));
    // Comparing the whole list also shows that the hotkey was triggered once and no other one with
    // it.
    QCOMPARE(rig.triggeredIds(), QStringList{rig.idOf(name)});
}

void ControlServerTest::theDecksRulesRefuseWithTheCardsReason_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<QString>("reason");
    // The deck refuses the first three by itself and nothing may reach the mock; in the last row
    // the trigger goes out and the mock refuses it.
    QTest::addColumn<bool>("reachesVts");
    QTest::newRow("locked") << "locked"
                            << "locked" << false;
    QTest::newRow("cooling down") << "cooldown"
                                  << "coolingDown" << false;
    QTest::newRow("conditions unmet") << "conditions"
                                      << "conditionsUnmet" << false;
    QTest::newRow("refused by VTube Studio") << "vts"
                                             << "refusedCooldown" << true;
}

void ControlServerTest::theDecksRulesRefuseWithTheCardsReason()
{
    QFETCH(QString, setup);
    QFETCH(QString, reason);
    QFETCH(bool, reachesVts);
    ControlTestRig rig;
    const QString wave = rig.idOf(QStringLiteral("Wave"));
    RawHttp http(rig.port());
    if (setup == QLatin1String("locked"))
        rig.deck->setHotkeyMeta(wave, Json{{"locked", true}});
    // Wave now needs Nod to be on. Nothing has switched Nod on in this rig, so the condition is
    // unmet.
    if (setup == QLatin1String("conditions"))
        rig.deck->setHotkeyMeta(wave, Json{{"conditions", {conditionOn(rig.idOf(QStringLiteral("Nod")))}}});
    // Makes the mock answer this hotkey's trigger with error 203, which has to come back to the
    // client as "refusedCooldown".
    if (setup == QLatin1String("vts"))
        rig.vts().behaviour().triggerRefusals[wave] = 203;
    // The first trigger succeeds and starts the 5 s cooldown. The scheduler isn't advanced, so the
    // second one falls inside it. The requests are cleared in between so that the count below
    // covers the second trigger alone.
    if (setup == QLatin1String("cooldown")) {
        rig.deck->setHotkeyMeta(wave, Json{{"cooldown", 5}});
        QCOMPARE(http.exchange(trigger(Json{{"name", "Wave"}})).status, 200);
        rig.vts().clearRequests();
    }
    const RawHttp::Reply reply = http.exchange(trigger(Json{{"name", "Wave"}}));
    QCOMPARE(reply.status, 409);
    QCOMPARE_JSON(reply.body["result"], "refused");
    QCOMPARE_JSON(reply.body["reason"], json::utf8(reason));
    QCOMPARE(rig.triggeredIds().size(), reachesVts ? 1 : 0);
    // The card shows the same reason for VTube Studio's refusal.
    if (reachesVts)
        QCOMPARE(rig.deck->refusalReason(wave), std::optional<QString>(reason));
}

void ControlServerTest::exclusiveGroupsAndAutoRevertApply()
{
    ControlTestRig rig;
    const QString smile = rig.idOf(QStringLiteral("Smile"));
    const QString angry = rig.idOf(QStringLiteral("Angry"));
    const QString sepia = rig.idOf(QStringLiteral("Sepia Overlay"));
    // Members are named by id, so the ids are fetched from the rig first.
    rig.deck->setExclusiveGroups({ExclusiveGroup::fromJson(
        Json{{"id", "g1"}, {"name", "Faces"}, {"members", {json::utf8(smile), json::utf8(angry)}}})});
    rig.deck->setHotkeyMeta(sepia, Json{{"autorevert", 2}});
    RawHttp http(rig.port());
    // Run while a reply is awaited: the answer for an expression depends on a step timed by the
    // deck's clock, and without this the exchange would not finish.
    const auto tick = [&rig] { rig.scheduler.advance(100); };
    QCOMPARE(http.exchange(trigger(Json{{"name", "Smile"}}), tick).status, 200);
    QCOMPARE(http.exchange(trigger(Json{{"name", "Angry"}}), tick).status, 200);
    QVERIFY(rig.card(QStringLiteral("Angry")).enabled);
    // No request named Smile a second time; the group switched it off when Angry went on.
    QVERIFY(!rig.card(QStringLiteral("Smile")).enabled);

    rig.vts().clearRequests();
    // Sent without the tick, so the clock hasn't moved when the card is checked and the full 2 s
    // of the auto-revert still lie ahead.
    QCOMPARE(http.exchange(trigger(Json{{"name", "Sepia Overlay"}})).status, 200);
    QVERIFY(rig.card(QStringLiteral("Sepia Overlay")).enabled);
    rig.scheduler.advance(2000);
    // Reverting triggers the same hotkey again, which is why its id is expected twice. The second
    // trigger travels over a socket, hence the wait after the clock has already moved.
    QTRY_COMPARE_WITH_TIMEOUT(rig.triggeredIds(), (QStringList{sepia, sepia}), Wait);
    QVERIFY(!rig.card(QStringLiteral("Sepia Overlay")).enabled);
}

void ControlServerTest::combosCyclesTheLoopAndResetAllGoThroughTheDeck()
{
    ControlTestRig rig;
    const QString blush = rig.idOf(QStringLiteral("Blush Pink"));
    const QString night = rig.idOf(QStringLiteral("Night Blue"));
    const QString sepia = rig.idOf(QStringLiteral("Sepia Overlay"));
    // The two combos have the same member and differ in the lock, so the refusal of the second
    // can't come from anything else.
    rig.deck->addCombo(
        Combo::fromJson(Json{{"id", "c1"}, {"name", "Party"}, {"mode", "toggle"}, {"members", {json::utf8(sepia)}}}));
    rig.deck->addCombo(Combo::fromJson(Json{
        {"id", "c2"}, {"name", "Locked"}, {"mode", "toggle"}, {"members", {json::utf8(sepia)}}, {"locked", true}}));
    // Plays once, and the gap after the hotkey step keeps it running until the stop request
    // arrives; ended by itself, it would leave nothing to stop.
    rig.deck->setSchedules({Schedule::fromJson(
        Json{{"id", "s1"},
             {"name", "Dance"},
             {"playMode", "times"},
             {"times", 1},
             {"steps",
              {Json{{"action", "hotkey"}, {"target", json::utf8(blush)}}, Json{{"action", "gap"}, {"delay", 60}}}}})});
    RawHttp http(rig.port());

    RawHttp::Reply reply = http.exchange(RawHttp::request("POST", "/v1/combos/trigger", jsonBody({{"name", "party"}})));
    QCOMPARE(reply.status, 200);
    QCOMPARE_JSON(reply.body["combo"]["active"], true);
    QTRY_COMPARE_WITH_TIMEOUT(rig.triggeredIds(), QStringList{sepia}, Wait);
    reply = http.exchange(RawHttp::request("POST", "/v1/combos/trigger", jsonBody({{"id", "c2"}})));
    QCOMPARE(reply.status, 409);
    QCOMPARE_JSON(reply.body["reason"], "locked");

    reply = http.exchange(RawHttp::request("POST", "/v1/cycles/start", jsonBody({{"name", "Dance"}})));
    QCOMPARE_JSON(reply.body["result"], "started");
    QCOMPARE_JSON(reply.body["cycle"]["running"], true);
    // The comma expression moves the deck's clock by 10 ms at each poll and then looks, because
    // the steps are timed by that clock while the trigger needs real time to arrive.
    QTRY_VERIFY_WITH_TIMEOUT((rig.scheduler.advance(10), rig.triggeredIds().contains(blush)), Wait);
    reply = http.exchange(RawHttp::request("POST", "/v1/cycles/stop", jsonBody({{"id", "s1"}})));
    QCOMPARE_JSON(reply.body["result"], "stopped");
    QVERIFY(rig.deck->runningSchedules().isEmpty());

    // No loop has been set yet, so there is nothing to play and the start is refused with its own
    // reason.
    reply = http.exchange(RawHttp::request("POST", "/v1/loop/start"));
    QCOMPARE(reply.status, 409);
    QCOMPARE_JSON(reply.body["reason"], "noSteps");
    Schedule loop = Schedule::fromJson(
        Json{{"id", "__perma"},
             {"name", "Loop"},
             {"playMode", "loop"},
             {"steps",
              {Json{{"action", "hotkey"}, {"target", json::utf8(night)}}, Json{{"action", "gap"}, {"delay", 30}}}}});
    // The same request as before must now succeed, and the loop must appear among the running
    // schedules under PermaLoopId.
    rig.deck->setPermaLoop(loop);
    reply = http.exchange(RawHttp::request("POST", "/v1/loop/start"));
    QCOMPARE_JSON(reply.body["result"], "started");
    QVERIFY(rig.deck->runningSchedules().contains(DeckStore::PermaLoopId));
    reply = http.exchange(RawHttp::request("POST", "/v1/loop/stop"));
    QCOMPARE_JSON(reply.body["result"], "stopped");
    QVERIFY(!rig.deck->runningSchedules().contains(DeckStore::PermaLoopId));

    // Cleared so that the requests counted afterwards come from the reset. Party is still active
    // from the first step, which gives the check on the combos something to prove.
    rig.vts().clearRequests();
    reply = http.exchange(RawHttp::request("POST", "/v1/reset-all"), [&rig] { rig.scheduler.advance(50); });
    QCOMPARE(reply.status, 200);
    QCOMPARE_JSON(reply.body["result"], "done");
    QVERIFY(!rig.vts().requests().empty());
    QVERIFY(
        std::none_of(rig.deck->combos().begin(), rig.deck->combos().end(), [](const Combo &c) { return c.active; }));

    // The route exists, so the answer is 503 and not 404: this rig can't carry out a scan.
    reply = http.exchange(RawHttp::request("POST", "/v1/scan/start"));
    QCOMPARE(reply.status, 503);
}

void ControlServerTest::badInputIsRefusedAndChangesNothing_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    // Left empty for rows whose refusal is a "notFound" result and not an error; the test function
    // branches on that.
    QTest::addColumn<QString>("error");
    const Json wave{{"name", "Wave"}};
    QTest::newRow("wrong token") << trigger(wave, QStringLiteral("not-the-token")) << 401 << "unauthorized";
    QTest::newRow("token's prefix") << trigger(wave, ControlToken.left(10)) << 401 << "unauthorized";
    QTest::newRow("no token") << trigger(wave, QString()) << 401 << "unauthorized";
    // The right token goes along by default, so it is the Origin header alone that causes the
    // refusal.
    QTest::newRow("from a web page") << RawHttp::request("POST", "/v1/hotkeys/trigger", jsonBody(wave),
                                                         "Origin: https://example.com\r\n")
                                     << 403 << "originRefused";
    // Browsers send the word "null" for pages without a usable origin, such as sandboxed frames.
    // It must count as an origin and not as a missing header.
    QTest::newRow("null origin") << RawHttp::request("GET", "/v1/state", {}, "Origin: null\r\n") << 403
                                 << "originRefused";
    // The closing brace is missing.
    QTest::newRow("malformed JSON") << RawHttp::request("POST", "/v1/hotkeys/trigger", "{\"name\": \"Wave\"") << 400
                                    << "badJson";
    QTest::newRow("JSON not an object") << RawHttp::request("POST", "/v1/hotkeys/trigger", "[\"Wave\"]") << 400
                                        << "badJson";
    // Five thousand open brackets would take a parser that calls itself per level just as deep;
    // the text has to be refused like any other bad JSON.
    QTest::newRow("deeply nested") << RawHttp::request("POST", "/v1/hotkeys/trigger", QByteArray(5000, '[')) << 400
                                   << "badJson";
    QTest::newRow("name not text") << trigger(Json{{"name", 5}}) << 400 << "badField";
    QTest::newRow("no target") << trigger(Json::object()) << 400 << "noTarget";
    QTest::newRow("unknown state") << trigger(Json{{"name", "Smile"}, {"state", "maybe"}}) << 400 << "badField";
    QTest::newRow("unknown route") << RawHttp::request("POST", "/v1/hotkeys/explode", jsonBody(wave)) << 404
                                   << "unknownRoute";
    QTest::newRow("outside the version") << RawHttp::request("GET", "/state") << 404 << "unknownRoute";
    // The path is known and only the method is wrong, so 405 and not 404. The query names a real
    // hotkey, which must not be triggered by a GET.
    QTest::newRow("wrong method") << RawHttp::request("GET", "/v1/hotkeys/trigger?name=Wave") << 405
                                  << "methodNotAllowed";
    QTest::newRow("delete the state") << RawHttp::request("DELETE", "/v1/state") << 405 << "methodNotAllowed";
    QTest::newRow("a body of 10 MB") << RawHttp::request("POST", "/v1/hotkeys/trigger", QByteArray(10 << 20, ' '))
                                     << 413 << "bodyTooLarge";
    // The chunk is framed correctly, five bytes and then the end mark, so it is the encoding
    // itself that is refused and not a fault in it.
    QTest::newRow("chunked body") << RawHttp::request("POST", "/v1/hotkeys/trigger", {},
                                                      "Transfer-Encoding: chunked\r\n")
            + "5\r\n{\"a\":\r\n0\r\n\r\n"
                                  << 411 << "lengthRequired";
    QTest::newRow("unreadable request line") << QByteArray("POST /v1/hotkeys/trigger\r\n\r\n") << 400 << "badRequest";
    QTest::newRow("a name that matches nothing") << trigger(Json{{"name", "Moonwalk"}}) << 404 << "";
    // A well-formed id that belongs to Bramble, while the rig has Aurora loaded: ids are looked up
    // in the current model.
    const QString otherModels = mock::mockId(QStringLiteral("Bramble/Grin/ToggleExpression"));
    QTest::newRow("an id of the other model") << trigger(Json{{"id", json::utf8(otherModels)}}) << 404 << "";
}

void ControlServerTest::badInputIsRefusedAndChangesNothing()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QFETCH(QString, error);
    ControlTestRig rig;
    // Taken before the request and compared at the end, since a refusal must leave the cards as
    // they were.
    const QList<bool> before = marks(*rig.deck);
    RawHttp http(rig.port());
    const RawHttp::Reply reply = http.exchange(request);
    QCOMPARE(reply.status, status);
    QVERIFY(!reply.headers.toLower().contains("access-control"));
    if (!error.isEmpty())
        QCOMPARE_JSON(reply.body["error"], json::utf8(error));
    else
        QCOMPARE_JSON(reply.body["result"], "notFound");
    // Compares the whole body, so that a client without the token learns nothing beyond the
    // refusal.
    if (status == 401)
        QCOMPARE_JSON(reply.body, (Json{{"error", "unauthorized"}}));
    QVERIFY(rig.triggeredIds().isEmpty());
    QCOMPARE(marks(*rig.deck), before);
    // The server goes on serving.
    RawHttp next(rig.port());
    // On a new connection, as the refused one may have been closed.
    QCOMPARE(next.exchange(RawHttp::request("GET", "/v1/state")).status, 200);
}

void ControlServerTest::overFiftyRequestsASecondAreRefusedPerConnection()
{
    ControlTestRig rig;
    RawHttp http(rig.port());
    QMap<int, int> statuses;
    // The deck's clock stands still: all of them arrive within one second.
    for (int i = 0; i < 1000; ++i)
        ++statuses[http.exchange(RawHttp::request("GET", "/v1/state")).status];
    // The first 50 are served and the other 950 refused, with the connection kept open for all of
    // them.
    QCOMPARE(statuses, (QMap<int, int>{{200, 50}, {429, 950}}));
    const RawHttp::Reply refused = http.exchange(trigger(Json{{"name", "Wave"}}));
    QCOMPARE(refused.status, 429);
    QVERIFY(rig.triggeredIds().isEmpty());

    // The limit is counted per connection, so a second client isn't held back by the first.
    RawHttp other(rig.port());
    QCOMPARE(other.exchange(RawHttp::request("GET", "/v1/state")).status, 200);
    // One second on, the connection is served again; the refused requests must not have used up
    // the new second.
    rig.scheduler.advance(1000);
    QCOMPARE(http.exchange(trigger(Json{{"name", "Wave"}})).status, 200);
}

void ControlServerTest::answersKeepTheOrderOfTheirRequests()
{
    ControlTestRig rig;
    // The mock records the trigger but stays silent, which holds its answer back for as long as
    // the test needs.
    rig.vts().behaviour().unanswered = {QStringLiteral("HotkeyTriggerRequest")};
    RawHttp http(rig.port());
    // The trigger waits for VTube Studio; the state after it is ready at once.
    http.send(trigger(Json{{"name", "Wave"}}));
    // Makes sure the trigger is on its way before the state request is sent, so the order in which
    // they arrive is certain.
    QTRY_COMPARE_WITH_TIMEOUT(rig.triggeredIds().size(), 1, Wait);
    http.send(RawHttp::request("GET", "/v1/state"));
    // VTube Studio never answers: the deck gives up after its request time-out.
    const RawHttp::Reply first = http.read([&rig] { rig.scheduler.advance(1000); });
    // The state was ready long before, yet the trigger's refusal is read first: HTTP/1.1 answers
    // carry no id, so a client can match them by order alone.
    QCOMPARE(first.status, 409);
    QCOMPARE_JSON(first.body["hotkey"]["name"], "Wave");
    QCOMPARE(http.read().status, 200);
}

void ControlServerTest::eventsFollowTheWindowOnceTheTokenIsShown()
{
    ControlTestRig rig;
    rig.deck->addCombo(
        Combo::fromJson(Json{{"id", "c1"}, {"name", "Party"}, {"mode", "toggle"}, {"members", Json::array()}}));
    EventClient client(rig.port());
    QVERIFY(client.connected());
    RawHttp http(rig.port());
    // Causes a card event while the client is connected but hasn't shown its token; the message
    // count below proves that it wasn't pushed.
    QCOMPARE(http.exchange(trigger(Json{{"name", "Sepia Overlay"}})).status, 200);
    client.send(Json{{"token", json::utf8(ControlToken)}});
    QVERIFY(client.awaitEvent("ready"));
    // Nothing was pushed before the token.
    QCOMPARE(client.messages.size(), size_t(1));

    // The second trigger toggles the overlay off again, so the event must say so.
    QCOMPARE(http.exchange(trigger(Json{{"name", "Sepia Overlay"}})).status, 200);
    const std::optional<Json> card = client.awaitEvent("hotkey");
    QVERIFY(card);
    QCOMPARE_JSON((*card)["hotkey"]["name"], "Sepia Overlay");
    QCOMPARE_JSON((*card)["hotkey"]["on"], false);

    rig.deck->toggleCombo(QStringLiteral("c1"));
    const std::optional<Json> combo = client.awaitEvent("combo");
    QVERIFY(combo);
    QCOMPARE_JSON((*combo)["combo"]["active"], true);

    // Remembers how many messages there are, so that an earlier event of the same kind can't
    // satisfy the wait.
    size_t from = client.messages.size();
    QVERIFY(rig.server(0).switchModel(mock::sampleModels()[1].id));
    rig.scheduler.advance(2500);
    const std::optional<Json> model = client.awaitEvent("model", from);
    QVERIFY(model);
    QCOMPARE(QString::fromStdString((*model)["model"]["id"].get<std::string>()), mock::sampleModels()[1].id);

    from = client.messages.size();
    // Done last, because the deck has no VTube Studio to talk to afterwards.
    rig.server(0).stop();
    const std::optional<Json> connection = client.awaitEvent("connection", from);
    QVERIFY(connection);
    QCOMPARE_JSON((*connection)["connection"]["status"], "disconnected");
}

void ControlServerTest::webSocketActionsAreAnsweredWithTheirId()
{
    ControlTestRig rig;
    EventClient client(rig.port());
    QVERIFY(client.connected());
    client.send(Json{{"token", json::utf8(ControlToken)}});
    QVERIFY(client.awaitEvent("ready"));
    // Looks for "status" first, which tells answers from pushed events, and then compares the id
    // as JSON, so the number 7 must come back as a number and "b" as text.
    const auto answerTo = [&client](const Json &id) {
        return client.awaitMessage([id](const Json &m) { return m.contains("status") && m["requestId"] == id; });
    };

    client.send(Json{{"requestId", 7}, {"action", "trigger"}, {"name", "wave"}});
    std::optional<Json> answer = answerTo(7);
    QVERIFY(answer);
    QCOMPARE_JSON((*answer)["status"], 200);
    QCOMPARE_JSON((*answer)["result"], "sent");
    QCOMPARE(rig.triggeredIds(), QStringList{rig.idOf(QStringLiteral("Wave"))});

    client.send(Json{{"requestId", "b"}, {"action", "explode"}});
    answer = answerTo("b");
    QVERIFY(answer);
    QCOMPARE_JSON((*answer)["status"], 404);
    client.send(Json{{"requestId", "c"}, {"action", "state"}});
    answer = answerTo("c");
    QVERIFY(answer);
    QCOMPARE((*answer)["state"]["hotkeys"].size(), size_t(14));
    // The text breaks off, so its id can't be read although a 9 stands in it. The answer must
    // carry a null id, which is what the next line looks for.
    client.socket.sendTextMessage(QStringLiteral("{\"requestId\": 9, \"action\":"));
    answer = answerTo(nullptr);
    QVERIFY(answer);
    QCOMPARE_JSON((*answer)["error"], "badJson");
}

void ControlServerTest::webSocketRefusesWithoutTheToken_data()
{
    QTest::addColumn<QString>("first");
    QTest::addColumn<QString>("text");
    QTest::newRow("wrong token") << "token"
                                 << "wrong";
    QTest::newRow("an action first") << "action"
                                     << "trigger";
    // An empty first column means that the text is sent as it stands, without JSON around it.
    QTest::newRow("not JSON") << ""
                              << "Bearer whatever";
    QTest::newRow("nothing within the wait") << "silence"
                                             << "";
}

void ControlServerTest::webSocketRefusesWithoutTheToken()
{
    QFETCH(QString, first);
    QFETCH(QString, text);
    ControlTestRig rig;
    EventClient client(rig.port());
    QVERIFY(client.connected());
    // Time moves by a quarter of the wait at each poll. A single large step could pass before the
    // session has begun to wait and would then count for nothing.
    if (first == QLatin1String("silence")) {
        // The session may start its wait only after the client saw the handshake end.
        QTRY_COMPARE_WITH_TIMEOUT((rig.scheduler.advance(ControlEventSession::TokenWaitMs / 4), client.socket.state()),
                                  QAbstractSocket::UnconnectedState, Wait);
    } else {
        if (first.isEmpty())
            client.socket.sendTextMessage(text);
        else
            client.send(Json{{json::utf8(first), json::utf8(text)}, {"name", "Wave"}});
        QTRY_COMPARE_WITH_TIMEOUT(client.socket.state(), QAbstractSocket::UnconnectedState, Wait);
    }
    // Exactly one message before the close: the refusal, and no "ready" or deck event with it.
    QCOMPARE(client.messages.size(), size_t(1));
    QCOMPARE_JSON(client.messages[0]["status"], 401);
    // Matters most for the row that sends a trigger for Wave first: it must be refused and not
    // carried out.
    QVERIFY(rig.triggeredIds().isEmpty());
}

void ControlServerTest::webSocketFromAWebPageIsRefused()
{
    ControlTestRig rig;
    EventClient client(rig.port(), "https://example.com");
    // Set up before the wait starts the event loop, so the signal can't come unnoticed.
    QSignalSpy closed(&client.socket, &QWebSocket::disconnected);
    QVERIFY(closed.wait(Wait));
    // Refused at the handshake, so unlike a wrong token it gets no message with a status.
    QVERIFY(client.messages.empty());
}

void ControlServerTest::aPortInUseIsReportedWithTheSystemsReason()
{
    ControlTestRig rig;
    // Shares the actions and events of the running server, so the port is the one thing the two
    // compete for.
    ControlServer second(*rig.actions, *rig.events, rig.scheduler, ControlToken);
    const Result<void> listening = second.listen(rig.port());
    QVERIFY(!listening);
    QVERIFY(!listening.error().isEmpty());
    // The failed attempt must not disturb the server that holds the port.
    RawHttp http(rig.port());
    QCOMPARE(http.exchange(RawHttp::request("GET", "/v1/state")).status, 200);
}

QTEST_MAIN(ControlServerTest)
#include "ControlServerTest.moc"
