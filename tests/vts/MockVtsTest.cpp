// The mock VTube Studio itself: its sample data, its expression state and the
// model files it writes, so that tests built on it and people trying Quenza with
// it see what a real VTube Studio would give.

#include "ManualScheduler.h"
#include "MockModelFiles.h"
#include "MockSampleModels.h"
#include "MockStateBroadcaster.h"
#include "MockVtsEngine.h"
#include "deck/EffectKind.h"

#include <QFile>
#include <QImage>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QUuid>
#include <QtTest>

#include <set>

using namespace quenza;
using namespace quenza::mock;
using Json = nlohmann::ordered_json;

namespace {

// Every frame has the request ID "r". That is enough because handle() returns the answer directly,
// so nothing has to be matched by ID.
Json requestFrame(const char *type, Json data)
{
    return Json{{"apiName", "VTubeStudioPublicAPI"},
                {"apiVersion", "1.0"},
                {"requestID", "r"},
                {"messageType", type},
                {"data", std::move(data)}};
}

// Drives the engine like a client on connection 1, already authenticated; other
// connections authenticate with authenticate(). Events sent are collected.
struct Session {
    Session() : engine(sampleModels(), scheduler)
    {
        engine.addValidToken(QStringLiteral("t"));
        // The lambda keeps a pointer to this Session, so a Session must stay where it was built
        // and not be copied or moved. The connection number is kept with each event so that
        // takeEvents() can tell the clients apart.
        engine.setEventSender([this](int connection, const QString &frame) {
            events.emplace_back(connection, Json::parse(frame.toStdString()));
        });
        authenticate(1);
    }

    // The answer is not checked here. If authentication failed, later requests on the connection
    // would come back as error 8.
    void authenticate(int connection)
    {
        request("AuthenticationRequest",
                Json{{"pluginName", "Quenza"}, {"pluginDeveloper", "Tavlin Works"}, {"authenticationToken", "t"}},
                connection);
    }

    // Passes the frame through text, as a client would send it, and returns the first frame of the
    // reply. With no reply the result is a null Json, on which errorOf() throws instead of
    // reporting success.
    Json send(const Json &frame, int connection = 1)
    {
        const MockVtsReply reply = engine.handle(connection, QString::fromStdString(frame.dump()));
        return reply.frames.empty() ? Json() : Json::parse(reply.frames.front().toStdString());
    }

    Json request(const char *type, Json data = Json::object(), int connection = 1)
    {
        return send(requestFrame(type, std::move(data)), connection);
    }

    // The error ID of an APIError answer; 0 for any other answer.
    static int errorOf(const Json &answer)
    {
        // An APIError without an ID gives -1, so it can never be taken for the 0 that means no
        // error.
        return answer.value("messageType", std::string()) == "APIError" ? answer["data"].value("errorID", -1) : 0;
    }

    // Searches the first model only, which is Aurora, whatever model is loaded. An unknown name
    // gives an empty string, which a request would then send as the hotkey ID.
    std::string hotkeyId(const QString &name) const
    {
        for (const auto &hotkey : engine.models().front().hotkeys) {
            if (hotkey.name == name)
                return hotkey.id.toStdString();
        }
        return {};
    }

    // The names of the events a connection got, in order, and forgets them.
    QStringList takeEvents(int connection = 1)
    {
        QStringList names;
        for (const auto &[to, event] : events) {
            if (to == connection)
                names.append(QString::fromStdString(event["messageType"].get<std::string>()));
        }
        // Removes only this connection's events. Those of the others stay, so a test can check
        // events.size() to see that nobody else got any.
        std::erase_if(events, [connection](const auto &e) { return e.first == connection; });
        return names;
    }

    std::vector<std::pair<int, Json>> events;

    // Triggers a hotkey and lets VTube Studio's queue run it.
    Json trigger(const std::string &idOrName)
    {
        // The answer only tells whether the hotkey was queued; its effect comes when the slot has
        // passed. One slot is enough only if the queue was empty before, since each earlier entry
        // takes a slot of its own.
        Json answer = request("HotkeyTriggerRequest", Json{{"hotkeyID", idOrName}});
        scheduler.advance(engine.hotkeySlotMs());
        return answer;
    }

    // Must stay above the engine: members are initialised in the order they are declared, and the
    // engine is constructed with the scheduler.
    testing::ManualScheduler scheduler;
    // Declared last, so it is destroyed first, while the events list and the scheduler it works
    // with still exist.
    MockVtsEngine engine;
};

// Each member path with its JSON type, for comparing messages by shape alone.
QStringList shapeOf(const Json &value, const QString &path = QString())
{
    // Whole and fractional numbers both count as "number", so 5 matches 5.0. For example {"a":
    // {"b": 1}} gives ":object", "/a:object" and "/a/b:number". An array is listed as one entry
    // and not looked into, so differences between its elements go unnoticed.
    QStringList shape{path + QLatin1Char(':') + QLatin1String(value.is_number() ? "number" : value.type_name())};
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end(); ++it)
            shape += shapeOf(it.value(), path + QLatin1Char('/') + QString::fromStdString(it.key()));
    }
    // ordered_json keeps members in the order they were written. Sorting makes two messages with
    // the same members in another order compare equal.
    shape.sort();
    return shape;
}

} // namespace

// Each test builds its own Session or engine, so state never carries over. A slot ending in _data
// supplies the rows for the test of the same name, which runs once for each row.
class MockVtsTest : public QObject {
    Q_OBJECT

private slots:
    void sampleModelCoversEveryKind()
    {
        const auto models = sampleModels();
        // Other tests load the models at index 1 and 2 by position, so fewer than three would
        // break them.
        QVERIFY(models.size() >= 3);
        const MockModel &aurora = models.front();
        QVERIFY(aurora.hotkeys.size() >= 12);
        std::set<EffectKind> kinds;
        QSet<QString> ids;
        for (const auto &hotkey : aurora.hotkeys) {
            kinds.insert(effectKind(hotkey.type));
            ids.insert(hotkey.id);
            QCOMPARE(hotkey.id.size(), 32);
        }
        // Compared as sets, so several hotkeys of one kind are fine, but a missing kind or one
        // outside these four fails.
        QCOMPARE(kinds,
                 std::set<EffectKind>(
                     {EffectKind::Expression, EffectKind::ColorPreset, EffectKind::OneShot, EffectKind::Toggle}));
        // A repeated ID would be stored once and leave the set smaller than the list of hotkeys.
        QCOMPARE(ids.size(), qsizetype(aurora.hotkeys.size()));
        const auto timed = std::count_if(aurora.expressions.begin(), aurora.expressions.end(),
                                         [](const MockExpression &e) { return e.autoDeactivateSeconds > 0; });
        // Both sorts must be there: expressions that switch themselves off and expressions that
        // stay on.
        QVERIFY(timed > 0 && timed < qsizetype(aurora.expressions.size()));
    }

    void requestsNeedAuthenticationExceptTheFirstThree()
    {
        testing::ManualScheduler scheduler;
        // A bare engine is used because Session authenticates connection 1 as it is built.
        // Connection 7 has never authenticated.
        MockVtsEngine engine(sampleModels(), scheduler);
        const Json frame = {{"apiName", "VTubeStudioPublicAPI"},
                            {"apiVersion", "1.0"},
                            {"requestID", "r"},
                            {"messageType", "HotkeyTriggerRequest"},
                            {"data", {{"hotkeyID", "x"}}}};
        const auto reply = engine.handle(7, QString::fromStdString(frame.dump()));
        const Json answer = Json::parse(reply.frames.front().toStdString());
        QCOMPARE(answer["messageType"], Json("APIError"));
        // No hotkey called "x" needs to exist: the missing authentication is reported before the
        // hotkey matters.
        QCOMPARE(answer["data"]["errorID"], Json(8));
        // A refused request is still recorded, so tests that read requestTypes() see attempts and
        // not just successes.
        QCOMPARE(engine.requestTypes(), QStringList({"HotkeyTriggerRequest"}));
    }

    void expressionStateFollowsActivation()
    {
        Session session;
        const MockModel &aurora = session.engine.models().front();
        const auto idOf = [&](const QString &name) {
            for (const auto &hotkey : aurora.hotkeys) {
                if (hotkey.name == name)
                    return hotkey.id.toStdString();
            }
            return std::string();
        };
        // The hotkey toggles: this first trigger switches Smile on and the next one switches it
        // off.
        session.trigger(idOf(QStringLiteral("Smile")));
        QVERIFY(session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
        session.trigger("smile"); // by name, any case
        QVERIFY(!session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));

        session.request("ExpressionActivationRequest",
                        Json{{"expressionFile", "Tears.exp3.json"}, {"active", true}, {"fadeTime", 0}});
        session.scheduler.advance(1000);
        Json state = session.request("ExpressionStateRequest",
                                     Json{{"details", false}, {"expressionFile", "Tears.exp3.json"}});
        QCOMPARE(state["data"]["expressions"][0]["active"], Json(true));
        // Tears lasts 3.5 s in the sample data: after 1 s there are 2.5 s left. A change to its
        // duration there has to be followed here.
        QCOMPARE(state["data"]["expressions"][0]["secondsRemaining"], Json(2.5));
        // Moves the clock exactly to the end of the 3.5 s, at which point the expression must
        // already be off.
        session.scheduler.advance(2500);
        state = session.request("ExpressionStateRequest",
                                Json{{"details", false}, {"expressionFile", "Tears.exp3.json"}});
        QCOMPARE(state["data"]["expressions"][0]["active"], Json(false));

        // Smile was switched off above, so this turns it on again and gives Clear Expressions
        // something to clear.
        session.trigger(idOf(QStringLiteral("Smile")));
        session.trigger(idOf(QStringLiteral("Clear Expressions")));
        QVERIFY(!session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
    }

    void hotkeysRunFromTheQueueOneEveryFiveFrames_data()
    {
        QTest::addColumn<int>("frameRate");
        QTest::addColumn<qint64>("slotMs");
        // Five frames at 60 fps last 5 * 1000 / 60 = 83.3 ms, and at 30 fps 166.7 ms. The expected
        // 83 and 167 show that the slot is rounded to the nearest millisecond, not cut off.
        QTest::newRow("60 fps") << 60 << qint64(83);
        QTest::newRow("30 fps") << 30 << qint64(167);
    }

    void hotkeysRunFromTheQueueOneEveryFiveFrames()
    {
        QFETCH(int, frameRate);
        QFETCH(qint64, slotMs);
        Session session;
        // Set before anything is queued, so that both hotkeys are timed at this rate.
        session.engine.behaviour().frameRate = frameRate;
        // The events show when a hotkey runs, as distinct from when it was asked for.
        session.request("EventSubscriptionRequest", Json{{"eventName", "HotkeyTriggeredEvent"}, {"subscribe", true}});
        // Both are answered at once, before either has run.
        const Json smile = session.request("HotkeyTriggerRequest", Json{{"hotkeyID", session.hotkeyId("Smile")}});
        QCOMPARE(smile["messageType"].get<std::string>(), std::string("HotkeyTriggerResponse"));
        session.request("HotkeyTriggerRequest", Json{{"hotkeyID", session.hotkeyId("Angry")}});
        QVERIFY(!session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
        QCOMPARE(session.engine.queuedHotkeys().size(), 2);

        // Stops one millisecond short of the slot, where neither the expression nor the event may
        // have come. The next single millisecond completes it.
        session.scheduler.advance(slotMs - 1);
        QVERIFY(!session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
        QCOMPARE(session.takeEvents(), QStringList());
        session.scheduler.advance(1);
        QVERIFY(session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
        // Only one hotkey runs per slot, so Angry has to wait for a second full slot although it
        // was asked for at the same time.
        QVERIFY(!session.engine.isExpressionActive(QStringLiteral("Angry.exp3.json")));
        QCOMPARE(session.takeEvents(), QStringList{QStringLiteral("HotkeyTriggeredEvent")});
        session.scheduler.advance(slotMs);
        QVERIFY(session.engine.isExpressionActive(QStringLiteral("Angry.exp3.json")));
        QCOMPARE(session.takeEvents(), QStringList{QStringLiteral("HotkeyTriggeredEvent")});
        QVERIFY(session.engine.queuedHotkeys().isEmpty());
    }

    void hotkeyQueueRefusals()
    {
        Session session;
        const std::string wave = session.hotkeyId(QStringLiteral("Wave"));
        // The queue holds 32; the 33rd is refused until one has run.
        for (int i = 0; i < MockVtsEngine::HotkeyQueueSize; ++i)
            QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", wave}})), 0);
        QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", wave}})), 200);
        // One slot runs one hotkey and frees one place. The next request takes that place, so the
        // queue is full again and needs 32 more slots to empty.
        session.scheduler.advance(session.engine.hotkeySlotMs());
        QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", wave}})), 0);
        session.scheduler.advance(session.engine.hotkeySlotMs() * MockVtsEngine::HotkeyQueueSize);
        QVERIFY(session.engine.queuedHotkeys().isEmpty());

        // A hotkey told to run for 1 s refuses with 203 while queued and while it runs.
        session.engine.behaviour().runningMs[QString::fromStdString(wave)] = 1000;
        // This request finds the queue empty, so Wave starts after one slot and then runs for its
        // 1000 ms.
        QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", wave}})), 0);
        QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", wave}})), 203);
        // One slot until it starts and 999 ms of running leave 1 ms to go, so it must still
        // refuse.
        session.scheduler.advance(session.engine.hotkeySlotMs() + 999);
        QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", wave}})), 203);
        // The refusal concerns only the hotkey that is running; another one is accepted meanwhile.
        QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", "Nod"}})), 0);
        session.scheduler.advance(1);
        QCOMPARE(Session::errorOf(session.request("HotkeyTriggerRequest", Json{{"hotkeyID", wave}})), 0);
    }

    void envelopeRequestIds_data()
    {
        QTest::addColumn<QString>("frame");
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("echoed"); // empty: a UUID made up by VTube Studio
        const auto frame = [](Json id) {
            Json f = requestFrame("APIStateRequest", Json::object());
            // A discarded Json stands for "no requestID at all". A null could not serve, because
            // it would be sent as a member with the value null.
            if (id.is_discarded())
                f.erase("requestID");
            else
                f["requestID"] = std::move(id);
            return QString::fromStdString(f.dump());
        };
        QTest::newRow("one character") << frame("r") << 0 << "r";
        QTest::newRow("64 characters") << frame(std::string(64, 'x')) << 0 << QString(64, QLatin1Char('x'));
        // A missing ID is allowed, while an empty one in the next row is an error. An ID that is
        // refused is not echoed: its answer carries a new UUID too.
        QTest::newRow("missing") << frame(Json(Json::value_t::discarded)) << 0 << "";
        QTest::newRow("empty") << frame("") << 5 << "";
        QTest::newRow("65 characters") << frame(std::string(65, 'x')) << 5 << "";
        QTest::newRow("not ASCII") << frame("r\u00e9quest") << 5 << "";
        QTest::newRow("a number") << frame(7) << 5 << "";
    }

    void envelopeRequestIds()
    {
        QFETCH(QString, frame);
        QFETCH(int, error);
        QFETCH(QString, echoed);
        Session session;
        const Json answer = session.send(Json::parse(frame.toStdString()));
        QCOMPARE(Session::errorOf(answer), error);
        const QString id = QString::fromStdString(answer["requestID"].get<std::string>());
        // fromString() gives a null UUID for text it cannot read, so this checks the form of the
        // ID without knowing its value.
        if (echoed.isEmpty())
            QVERIFY(!QUuid::fromString(id).isNull());
        else
            QCOMPARE(id, echoed);
        // The engine takes its time from the test's scheduler, which stands still between calls,
        // so the two can be compared exactly.
        QCOMPARE(answer["timestamp"].get<qint64>(), session.scheduler.nowEpochMs());
    }

    void tokensWorkOnlyForThePluginTheyWereIssuedTo_data()
    {
        QTest::addColumn<QString>("plugin");
        QTest::addColumn<QString>("developer");
        QTest::addColumn<bool>("authenticated");
        // The first row is the control, and each of the others changes one name, so a refusal can
        // only come from that name.
        QTest::newRow("the same names") << "Quenza"
                                        << "Tavlin Works" << true;
        QTest::newRow("another plugin") << "Other Deck"
                                        << "Tavlin Works" << false;
        QTest::newRow("another developer") << "Quenza"
                                           << "Someone Else" << false;
    }

    void tokensWorkOnlyForThePluginTheyWereIssuedTo()
    {
        QFETCH(QString, plugin);
        QFETCH(QString, developer);
        QFETCH(bool, authenticated);
        Session session;
        // Uses connection 2 because Session has already authenticated connection 1, which could
        // hide a refusal.
        const Json granted = session.request("AuthenticationTokenRequest",
                                             Json{{"pluginName", "Quenza"}, {"pluginDeveloper", "Tavlin Works"}}, 2);
        const Json answer = session.request("AuthenticationRequest",
                                            Json{{"pluginName", plugin.toStdString()},
                                                 {"pluginDeveloper", developer.toStdString()},
                                                 {"authenticationToken", granted["data"]["authenticationToken"]}},
                                            2);
        // A refused token is answered with "authenticated" set to false, not with an APIError, so
        // errorOf() would not notice it.
        QCOMPARE(answer["data"]["authenticated"].get<bool>(), authenticated);
    }

    void parameterInjectionErrors_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("error");
        // The outermost braces in the rows make the list and the next ones a single value object.
        // Without a mode the member is left out altogether, so the engine's default applies.
        const auto values = [](Json list, const char *mode = nullptr) {
            Json data{{"faceFound", true}, {"parameterValues", std::move(list)}};
            if (mode)
                data["mode"] = mode;
            return QString::fromStdString(data.dump());
        };
        QTest::newRow("accepted") << values({{{"id", "FaceAngleX"}, {"value", 12.5}}}) << 0;
        QTest::newRow("no values") << values(Json::array()) << 450;
        // The first value is valid on its own. Together with the count checked in the test, this
        // row shows that the whole request is refused and not just the unknown part.
        QTest::newRow("unknown parameter beside a known one")
            << values({{{"id", "FaceAngleX"}, {"value", 1}}, {{"id", "NoSuchParameter"}, {"value", 1}}}) << 453;
        QTest::newRow("value out of range") << values({{{"id", "FaceAngleX"}, {"value", 1'000'001}}}) << 451;
        // The text "1" is not converted to a number; it gets the same error as a number out of
        // range.
        QTest::newRow("value not a number") << values({{{"id", "FaceAngleX"}, {"value", "1"}}}) << 451;
        QTest::newRow("weight above 1") << values({{{"id", "FaceAngleX"}, {"value", 1}, {"weight", 2}}}) << 452;
        QTest::newRow("unknown mode") << values({{{"id", "FaceAngleX"}, {"value", 1}}}, "mix") << 455;
    }

    void parameterInjectionErrors()
    {
        QFETCH(QString, data);
        QFETCH(int, error);
        Session session;
        QCOMPARE(Session::errorOf(session.request("InjectParameterDataRequest", Json::parse(data.toStdString()))),
                 error);
        // A request with any fault sets nothing, not even its valid values.
        QCOMPARE(session.engine.injectedParameters(1).size(), size_t(error == 0 ? 1 : 0));
    }

    void parameterSetByAnotherPluginIsRefused()
    {
        Session session;
        session.authenticate(2);
        const Json angle{{"parameterValues", {{{"id", "FaceAngleX"}, {"value", 5}}}}};
        // Setting the value makes connection 1 its holder, which is why the same request from
        // connection 2 is refused next.
        QCOMPARE(Session::errorOf(session.request("InjectParameterDataRequest", angle, 1)), 0);
        QCOMPARE(Session::errorOf(session.request("InjectParameterDataRequest", angle, 2)), 454);
        Json added = angle;
        added["mode"] = "add";
        // Adding to the value does not compete with the connection that sets it, so mode "add" is
        // accepted while 1 still holds the parameter.
        QCOMPARE(Session::errorOf(session.request("InjectParameterDataRequest", added, 2)), 0);
        // Not set again for a second, the parameter is free.
        session.scheduler.advance(999);
        // 999 ms after connection 1 set the value it still holds the parameter.
        QCOMPARE(Session::errorOf(session.request("InjectParameterDataRequest", angle, 2)), 454);
        // Now 1999 ms have gone by, well past the second, and the refused attempt in between has
        // not put the release off.
        session.scheduler.advance(1000);
        QCOMPARE(Session::errorOf(session.request("InjectParameterDataRequest", angle, 2)), 0);
        // The result is 5 and not 10: the value added earlier is not summed with the one now set.
        QCOMPARE(session.engine.injectedParameters(2), (std::map<QString, double>{{QStringLiteral("FaceAngleX"), 5}}));
    }

    void postProcessingUpdates_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("error");
        QTest::addColumn<QStringList>("valuesAfter"); // config keys away from default
        const auto request = [](Json data) { return QString::fromStdString(data.dump()); };
        // The two values the test sets before each request, by their normalised keys:
        // "Color_Grading" is kept as "colorgrading", in lower case and without the underscore. The
        // order matters, since the test compares lists.
        const QStringList untouched = {QStringLiteral("bloom"), QStringLiteral("colorgrading")};
        QTest::newRow("fade time above 2") << request({{"postProcessingFadeTime", 3}}) << 1201 << untouched;
        QTest::newRow("preset and values at once")
            << request({{"setPostProcessingPreset", true}, {"setPostProcessingValues", true}}) << 1202 << untouched;
        QTest::newRow("values not a list")
            << request({{"setPostProcessingValues", true}, {"postProcessingValues", "bloom"}}) << 1204 << untouched;
        QTest::newRow("value without configValue")
            << request({{"setPostProcessingValues", true}, {"postProcessingValues", {{{"configID", "Bloom"}}}}}) << 1204
            << untouched;
        // Both spellings normalise to "vignettestrength", so they name one config with two
        // conflicting values.
        QTest::newRow("the same config twice, spelt differently")
            << request({{"setPostProcessingValues", true},
                        {"postProcessingValues",
                         {{{"configID", "Vignette_Strength"}, {"configValue", "1"}},
                          {{"configID", "vignettestrength"}, {"configValue", "0"}}}}})
            << 1205 << untouched;
        QTest::newRow("neither set flag: nothing set, whatever else it says")
            << request({{"postProcessingOn", false}, {"setAllOtherValuesToDefault", true}}) << 0 << untouched;
        // The hyphen is dropped like the underscore. Bloom and colour grading go back to their
        // defaults and so leave the list, and only the value just set remains.
        QTest::newRow("values set, the others to default")
            << request({{"setPostProcessingValues", true},
                        {"setAllOtherValuesToDefault", true},
                        {"postProcessingValues", {{{"configID", "Vignette-Strength"}, {"configValue", "0.4"}}}}})
            << 0 << QStringList{QStringLiteral("vignettestrength")};
        // Here an empty list is valid, unlike for parameter injection, where it gives error 450.
        // With no value named, all of them go back to default.
        QTest::newRow("an empty list, every value to default") << request({{"setPostProcessingValues", true},
                                                                           {"setAllOtherValuesToDefault", true},
                                                                           {"postProcessingValues", Json::array()}})
                                                               << 0 << QStringList();
    }

    void postProcessingUpdates()
    {
        QFETCH(QString, data);
        QFETCH(int, error);
        QFETCH(QStringList, valuesAfter);
        Session session;
        // Two values away from default are needed beforehand: a refused request must leave them
        // alone, and a reset must be seen to remove them.
        session.engine.setPostProcessingValue(QStringLiteral("Bloom"), QStringLiteral("0.8"));
        session.engine.setPostProcessingValue(QStringLiteral("Color_Grading"), QStringLiteral("true"));
        QCOMPARE(Session::errorOf(session.request("PostProcessingUpdateRequest", Json::parse(data.toStdString()))),
                 error);
        QStringList keys;
        // The engine lists only values that differ from their default, so a key that is gone means
        // the value was reset.
        for (const auto &[key, value] : session.engine.postProcessingValues())
            keys.append(key);
        QCOMPARE(keys, valuesAfter);
    }

    void eventSubscriptionConfigs_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<int>("error");
        const auto subscription = [](const char *event, Json config) {
            return QString::fromStdString(
                Json{{"eventName", event}, {"subscribe", true}, {"config", std::move(config)}}.dump());
        };
        QTest::newRow("model filter") << subscription("ModelLoadedEvent",
                                                      {{"modelID", {"0123456789abcdef0123456789abcdef"}}})
                                      << 0;
        // A faulty config has an error code that depends on the event: 100050 for this one and
        // 100000 for TestEvent. An unknown event name gives 950.
        QTest::newRow("model filter with a bad ID")
            << subscription("ModelLoadedEvent", {{"modelID", {"not-a-model"}}}) << 100050;
        QTest::newRow("test message too long")
            << subscription("TestEvent", {{"testMessageForEvent", std::string(33, 'x')}}) << 100000;
        QTest::newRow("unknown event") << subscription("NoSuchEvent", Json::object()) << 950;
    }

    void eventSubscriptionConfigs()
    {
        QFETCH(QString, data);
        QFETCH(int, error);
        Session session;
        QCOMPARE(Session::errorOf(session.request("EventSubscriptionRequest", Json::parse(data.toStdString()))), error);
        // A refused subscription must not be kept, or the client would get events after being told
        // of an error.
        QCOMPARE(session.engine.subscriptions(1).size(), size_t(error == 0 ? 1 : 0));
    }

    void eventsGoToSubscribersThroughTheirFilters()
    {
        Session session;
        session.authenticate(2);
        session.authenticate(3);
        const MockModel &bramble = session.engine.models()[1];
        // 1: TestEvent and expressions not triggered by a plugin; 2: Bramble's loads;
        // 3: every model load, and no TestEvent.
        session.request(
            "EventSubscriptionRequest",
            Json{{"eventName", "TestEvent"}, {"subscribe", true}, {"config", {{"testMessageForEvent", "hi"}}}});
        session.request(
            "EventSubscriptionRequest",
            Json{{"eventName", "HotkeyTriggeredEvent"},
                 {"subscribe", true},
                 {"config", {{"onlyForAction", "ToggleExpression"}, {"ignoreHotkeysTriggeredByAPI", true}}}});
        session.request("EventSubscriptionRequest",
                        Json{{"eventName", "ModelLoadedEvent"},
                             {"subscribe", true},
                             {"config", {{"modelID", {bramble.id.toStdString()}}}}},
                        2);
        session.request("EventSubscriptionRequest", Json{{"eventName", "ModelLoadedEvent"}, {"subscribe", true}}, 3);

        session.scheduler.advance(1000);
        QCOMPARE(session.takeEvents(1), QStringList{QStringLiteral("TestEvent")});
        // takeEvents(1) removed only the events of connection 1, so an empty list shows that 2 and
        // 3 got no TestEvent.
        QCOMPARE(session.events.size(), size_t(0));
        // Of the three hotkeys that follow, Wave fails the filter on the action and Angry the one
        // on API triggers. Only Smile, an expression pressed by hand, gets through, which makes
        // the single event expected below.
        QVERIFY(session.engine.pressHotkey(QStringLiteral("Wave"))); // not an expression
        QVERIFY(session.engine.pressHotkey(QStringLiteral("Smile")));
        session.request("HotkeyTriggerRequest", Json{{"hotkeyID", session.hotkeyId("Angry")}});
        // Long enough for Angry to run, but short of the next TestEvent, which is due a second
        // after the last one.
        session.scheduler.advance(session.engine.hotkeySlotMs()); // by a plugin
        QCOMPARE(session.takeEvents(1), QStringList{QStringLiteral("HotkeyTriggeredEvent")});
        // Another model goes first, so that the filter of connection 2 has a load to hold back: it
        // gets one event where connection 3 gets both.
        QVERIFY(session.engine.loadModel(session.engine.models()[2].id));
        QVERIFY(session.engine.loadModel(bramble.id));
        QCOMPARE(session.takeEvents(2), QStringList{QStringLiteral("ModelLoadedEvent")});
        QCOMPARE(session.takeEvents(3),
                 QStringList({QStringLiteral("ModelLoadedEvent"), QStringLiteral("ModelLoadedEvent")}));
        session.scheduler.advance(1000);
        // Read before takeEvents(1) removes it. The events of connections 2 and 3 are already
        // taken, so the front one belongs to connection 1.
        QCOMPARE(session.events.front().second["data"]["yourTestMessage"].get<std::string>(), std::string("hi"));
        QCOMPARE(session.takeEvents(1), QStringList{QStringLiteral("TestEvent")});
    }

    void broadcastCarriesTheTime()
    {
        // The clock is passed in and always gives the same time, so the timestamp can be checked
        // exactly. It is in milliseconds and needs 64 bits.
        MockStateBroadcaster broadcaster(QStringLiteral("copy"), 8001, QStringLiteral("VTube Studio"),
                                         [] { return qint64(1'767'000'000'123); });
        const Json datagram = Json::parse(broadcaster.datagram().toStdString());
        QCOMPARE(datagram["timestamp"].get<qint64>(), qint64(1'767'000'000'123));
    }

    // The mock's events and broadcast carry the members of the documentation's, of the same types.
    void eventsHaveTheDocumentedShape()
    {
        Session session;
        for (const char *event : {"ModelLoadedEvent", "HotkeyTriggeredEvent", "ModelConfigChangedEvent", "ItemEvent"})
            session.request("EventSubscriptionRequest", Json{{"eventName", event}, {"subscribe", true}});
        session.engine.loadModel(session.engine.models()[1].id);
        // Aurora comes last because Smile, pressed next, is one of its hotkeys.
        session.engine.loadModel(session.engine.models()[0].id);
        session.engine.pressHotkey(QStringLiteral("Smile"));
        session.engine.addHotkey({mockId(QStringLiteral("added")), QStringLiteral("Added"),
                                  QStringLiteral("ChangeBackground"), QStringLiteral("Beach")});
        QVERIFY(session.engine.loadItem(QStringLiteral("witch_hat")));
        std::map<std::string, Json> seen;
        // A later event replaces an earlier one of the same type, so for ModelLoadedEvent the last
        // one sent is compared.
        for (const auto &[connection, event] : session.events)
            seen[event["messageType"].get<std::string>()] = event;
        MockStateBroadcaster broadcaster(QStringLiteral("copy"), 8001, QStringLiteral("VTube Studio"));
        seen["broadcast"] = Json::parse(broadcaster.datagram().toStdString());
        for (const char *name :
             {"ModelLoadedEvent", "HotkeyTriggeredEvent", "ModelConfigChangedEvent", "ItemEvent", "broadcast"}) {
            // Each fixture is named after its event. Only the broadcast, which has no event name,
            // is mapped to StateBroadcast.
            QFile file(QStringLiteral(VTS_FIXTURE_DIR "/%1.json")
                           .arg(qstrcmp(name, "broadcast") == 0 ? "StateBroadcast" : name));
            QVERIFY(file.open(QIODevice::ReadOnly));
            const Json documented = Json::parse(file.readAll().toStdString()).front();
            // Has to come before seen[name], which would insert a null for a missing event and
            // turn a clear message into a puzzling difference in shape.
            QVERIFY2(seen.count(name), name);
            QCOMPARE(shapeOf(seen[name]), shapeOf(documented));
        }
    }

    void commandsWrittenTogetherAllRun()
    {
        QProcess mock;
        // By the usual socket convention port 0 lets the system choose a free port, so the test
        // does not clash with a program already listening.
        mock.start(QStringLiteral(MOCK_VTS_EXECUTABLE), {QStringLiteral("--port"), QStringLiteral("0")});
        QVERIFY(mock.waitForStarted());
        QByteArray out;
        // QTRY_VERIFY evaluates the expression again and again until it holds. Each time it
        // appends what has arrived, so text split over several reads is still found.
        QTRY_VERIFY((out += mock.readAllStandardOutput()).contains("Commands:"));
        // Both lines go out in one write and may reach the mock in one read. It must not stop
        // after the first.
        mock.write("fps 30\nrequests\n");
        out.clear();
        QTRY_VERIFY((out += mock.readAllStandardOutput()).contains("requests received"));
        // The answer to the first command comes before that of the second, so it is already in the
        // output by now. 167 ms is five frames at 30 fps.
        QVERIFY(out.contains("a queued hotkey runs every 167 ms"));
        mock.write("quit\n");
        QVERIFY(mock.waitForFinished());
    }

    void writesModelSettingsAndIcon()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // A copy, not a reference: sampleModels() returns a temporary list, and a reference to its
        // first element would dangle after this line.
        const MockModel aurora = sampleModels().front();
        const QString path = writeModelFiles(aurora, folder.path());
        // The files go into a subfolder named after the model, and the returned path is that of
        // the settings file.
        QCOMPARE(path, folder.filePath(QStringLiteral("Aurora/Aurora.vtube.json")));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The object is const, and operator[] on a const Json does not insert a missing member:
        // its behaviour is then undefined. A member renamed by the writer may therefore crash the
        // test and not just fail a comparison.
        const Json settings = Json::parse(file.readAll().toStdString());
        QCOMPARE(settings["ModelID"], Json(aurora.id.toStdString()));
        QCOMPARE(settings["FileReferences"]["Icon"], Json("icon.png"));
        const Json &folders = settings["FolderInfo"]["HotkeyFolders"];
        QCOMPARE(folders.size(), size_t(3));
        QCOMPARE(folders[0]["Name"], Json("Faces"));
        // 0.5 has an exact binary form, so comparing for equality works after the trip through
        // text.
        QCOMPARE(folders[0]["Color"]["g"], Json(0.5));

        const Json &hotkeys = settings["Hotkeys"];
        QCOMPARE(hotkeys.size(), aurora.hotkeys.size());
        // Hotkeys are written in the order of the model, so the same index means the same hotkey
        // on both sides.
        const Json &smile = hotkeys[0];
        QCOMPARE(smile["HotkeyID"], Json(aurora.hotkeys[0].id.toStdString()));
        QCOMPARE(smile["Folder"], Json("Faces"));
        QCOMPARE(smile["Triggers"]["Trigger1"], Json("LeftControl"));
        QCOMPARE(smile["Triggers"]["Trigger2"], Json("N"));
        // An unused trigger is written as an empty string and not left out.
        QCOMPARE(smile["Triggers"]["Trigger3"], Json(""));
        // Without this flag the colour checks would be skipped unnoticed if no hotkey had that
        // name.
        bool foundReset = false;
        for (const Json &hotkey : hotkeys) {
            if (hotkey["Name"] == Json("Reset Colours")) {
                foundReset = true;
                for (const Json &color : hotkey["ColorScreenMultiplyPreset"]["ArtMeshMultiplyAndScreenColors"]) {
                    const QString value = QString::fromStdString(color["Value"].get<std::string>());
                    // The value holds the multiply colour, a bar and the screen colour.
                    // Multiplying by white and screening with black both leave a colour as it was,
                    // which is what a reset needs. Only the first six digits of each part are
                    // checked.
                    QVERIFY(value.startsWith(QLatin1String("FFFFFF")));
                    QVERIFY(value.section(QLatin1Char('|'), 1).startsWith(QLatin1String("000000")));
                }
            }
        }
        QVERIFY(foundReset);

        const QImage icon(folder.filePath(QStringLiteral("Aurora/icon.png")));
        // A QImage that could not be loaded is null and has the size 0 x 0, so this also fails for
        // a missing or unreadable icon.
        QCOMPARE(icon.size(), QSize(128, 128));
    }
};

// A QCoreApplication is enough even though an image is loaded, because QImage, unlike QPixmap,
// does not need a GUI application.
QTEST_GUILESS_MAIN(MockVtsTest)
#include "MockVtsTest.moc"
