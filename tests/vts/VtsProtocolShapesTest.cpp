// The requests Quenza builds and the answers it reads, checked against fixtures
// written from VTube Studio's public API documentation rather than from our mock.

#include "vts/StateBroadcast.h"
#include "vts/VtsEvents.h"
#include "vts/VtsReplies.h"
#include "vts/VtsRequests.h"

#include <QFile>
#include <QtTest>

using namespace quenza;
using Json = nlohmann::ordered_json;

// QtTest keeps the cells of a data table by metatype, so addColumn and QFETCH with VtsRequest need
// this declaration. It stands at global scope, which the macro requires, hence the qualified name.
Q_DECLARE_METATYPE(quenza::VtsRequest)

namespace {

// Loads one fixture by its file name without ".json". The callers pick the part they need, such as
// "request", "response", "event" or "broadcast". A file that cannot be opened ends the whole test
// program through qFatal, since QFAIL only works in a function that returns nothing. Text that is
// not valid JSON makes parse throw.
Json fixture(const QString &name)
{
    QFile file(QStringLiteral(VTS_FIXTURE_DIR "/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return Json::parse(file.readAll().toStdString());
}

Json response(const QString &name)
{
    // The element is copied into the return value before the temporary document goes away. A
    // fixture without a "response" member yields a null value here rather than a failure, so the
    // mistake shows up only in the caller's checks.
    return fixture(name)["response"];
}

} // namespace

// QtTest runs the private slots in the order they are declared. A slot whose name ends in _data is
// no test itself: it fills the table for the slot of the same name, which then runs once per row.
class VtsProtocolShapesTest : public QObject {
    Q_OBJECT
private slots:
    void requestsMatchTheDocumentedShape_data();
    void requestsMatchTheDocumentedShape();
    void sessionAndAuthenticationAnswers();
    void modelAnswers();
    void hotkeyListKeepsEveryEntryAsSent();
    void itemListAnswer();
    void expressionAnswers();
    void errorAnswer();
    void eventsAndBroadcast();
};

void VtsProtocolShapesTest::requestsMatchTheDocumentedShape_data()
{
    // Both column names have to match the QFETCH names in the test below. Each row pairs a fixture
    // with a request built from the same values, so an argument changed here has to change in the
    // fixture's "request" too.
    QTest::addColumn<QString>("fixtureName");
    QTest::addColumn<VtsRequest>("request");
    const QString smile = QStringLiteral("Smile.exp3.json");
    QTest::newRow("api state") << "APIState" << vtsrequest::apiState();
    QTest::newRow("token prompt") << "AuthenticationToken" << vtsrequest::authenticationToken();
    QTest::newRow("authentication") << "Authentication" << vtsrequest::authentication(QStringLiteral("adcd-efgh-1234"));
    QTest::newRow("current model") << "CurrentModel" << vtsrequest::currentModel();
    QTest::newRow("hotkey list") << "HotkeysInCurrentModel"
                                 << vtsrequest::hotkeysInModel(QStringLiteral("aurora-0001"));
    QTest::newRow("trigger") << "HotkeyTrigger" << vtsrequest::hotkeyTrigger(QStringLiteral("hk-smile"));
    // The second argument aims the trigger at one item in the scene instead of the model. It is
    // the instance ID that itemListAnswer reads from the item list.
    QTest::newRow("trigger on an item") << "HotkeyTriggerItem"
                                        << vtsrequest::hotkeyTrigger(
                                               QStringLiteral("hk-wiggle"),
                                               QStringLiteral("0a9f58a4ecb94a7ab2a1a5c6c0d1e2f3"));
    QTest::newRow("item hotkey list") << "HotkeysInItem" << vtsrequest::hotkeysInItem(QStringLiteral("witch_hat"));
    QTest::newRow("item list") << "ItemList" << vtsrequest::itemList();
    QTest::newRow("one expression") << "ExpressionState" << vtsrequest::expressionState(smile, false);
    // Without a file name the request asks for every expression, where the row above names just
    // one.
    QTest::newRow("every expression") << "ExpressionStateAll" << vtsrequest::expressionState(QString(), true);
    QTest::newRow("expression off") << "ExpressionActivation" << vtsrequest::expressionActivation(smile, false, 0);
    QTest::newRow("tint reset") << "ColorTint" << vtsrequest::colorTintReset();
    QTest::newRow("post-processing reset") << "PostProcessingUpdate" << vtsrequest::postProcessingReset();
    QTest::newRow("unload items") << "ItemUnload" << vtsrequest::unloadAllItems();
    QTest::newRow("inject") << "InjectParameterData"
                            << vtsrequest::injectParameters(
                                   {{QStringLiteral("FaceAngleX"), 12.5}, {QStringLiteral("MouthOpen"), 1}}, true);
}

void VtsProtocolShapesTest::requestsMatchTheDocumentedShape()
{
    QFETCH(QString, fixtureName);
    QFETCH(VtsRequest, request);
    // Compared as unordered objects whose numbers compare by value: neither member
    // order nor 1 against 1.0 is part of the protocol.
    const nlohmann::json built = vtsrequest::envelope(request, QStringLiteral("quenza-1"));
    // Every row's envelope is built with the same "quenza-1", so the request fixtures have to
    // agree on it. Assigning the ordered fixture to a plain nlohmann::json drops its member order.
    const nlohmann::json documented = fixture(fixtureName)["request"];
    // On a mismatch both JSON texts are printed. They go into one arg call, which fills %1 and %2
    // in a single pass, so a percent sign inside the first text cannot be taken for a placeholder.
    QVERIFY2(built == documented,
             qPrintable(QStringLiteral("built %1\ndocumented %2")
                            .arg(QString::fromStdString(built.dump()), QString::fromStdString(documented.dump()))));
}

void VtsProtocolShapesTest::sessionAndAuthenticationAnswers()
{
    QVERIFY(vtsreply::sessionAuthenticated(response(QStringLiteral("APIState"))));
    // The expected side is wrapped in an optional because QCOMPARE wants both sides of one type;
    // an answer without a token would then fail instead of being dereferenced.
    QCOMPARE(vtsreply::grantedToken(response(QStringLiteral("AuthenticationToken"))),
             std::optional<QString>(QStringLiteral("adcd-efgh-1234")));
    QVERIFY(vtsreply::authenticated(response(QStringLiteral("Authentication"))));
    // A refused token is an ordinary answer, not an error.
    const Json refused = response(QStringLiteral("AuthenticationRefused"));
    // Both checks are needed: the refusal must not pass for a failed request, nor for a successful
    // login.
    QVERIFY(!vtsreply::isError(refused));
    QVERIFY(!vtsreply::authenticated(refused));
}

void VtsProtocolShapesTest::modelAnswers()
{
    const auto model = vtsreply::loadedModel(response(QStringLiteral("CurrentModel")));
    // QVERIFY leaves the test when it fails, so the dereferences below never touch an empty
    // optional.
    QVERIFY(model);
    QCOMPARE(model->id, std::optional<QString>(QStringLiteral("aurora-0001")));
    QCOMPARE(model->name, std::optional<QString>(QStringLiteral("Aurora")));
    QCOMPARE(model->vtsModelName, std::optional<QString>(QStringLiteral("Aurora.vtube.json")));
    QVERIFY(!model->vtsModelIconName); // "" means no icon
    // While a model loads its fields are empty: no model yet.
    QVERIFY(!vtsreply::loadedModel(response(QStringLiteral("CurrentModelLoading"))));
}

void VtsProtocolShapesTest::hotkeyListKeepsEveryEntryAsSent()
{
    const Json message = response(QStringLiteral("HotkeysInCurrentModel"));
    const Json list = vtsreply::takeHotkeyList(message);
    // Unlike the request comparison, this one works on ordered JSON, where members must also stand
    // in the same order. Entries that were rebuilt with their members rearranged would fail.
    QCOMPARE(list, message["data"]["availableHotkeys"]);
    // Without the count, two empty lists would compare equal and pass.
    QCOMPARE(list.size(), size_t(2));
}

void VtsProtocolShapesTest::itemListAnswer()
{
    // Not const, because the checks further down add entries to this answer and finally remove its
    // list.
    Json message = response(QStringLiteral("ItemList"));
    // Only the Live2D item has hotkeys; the picture is left out.
    const auto items = vtsreply::live2DItems(message);
    QVERIFY(items);
    QCOMPARE(items->size(), size_t(1));
    QCOMPARE(items->front().instanceId, QStringLiteral("0a9f58a4ecb94a7ab2a1a5c6c0d1e2f3"));
    QCOMPARE(items->front().fileName, QStringLiteral("witch_hat"));
    // The item list fills in no hotkeys; they are asked for per item file, as in the "item hotkey
    // list" request.
    QVERIFY(items->front().hotkeys.empty());
    // An instance without its ID cannot be triggered; one of another shape is skipped.
    message["data"]["itemInstancesInScene"].push_back(
        Json{{"fileName", "bubbles"}, {"instanceID", ""}, {"type", "Live2D"}});
    message["data"]["itemInstancesInScene"].push_back(Json{{"fileName", 3}, {"instanceID", "x"}, {"type", "Live2D"}});
    message["data"]["itemInstancesInScene"].push_back("witch_hat");
    // Three entries were added, the last one not even an object, and the count is still the 1 from
    // before.
    QCOMPARE(vtsreply::live2DItems(message)->size(), size_t(1));
    // An answer without the instance list says nothing about the scene.
    message["data"].erase("itemInstancesInScene");
    // An empty optional, not an empty list, so a caller can tell "unknown" from "no items". This
    // comes last because the checks above need the list in place.
    QVERIFY(!vtsreply::live2DItems(message));
}

void VtsProtocolShapesTest::expressionAnswers()
{
    const auto smile = vtsreply::expressionRuntime(response(QStringLiteral("ExpressionState")),
                                                   QStringLiteral("Smile.exp3.json"));
    QVERIFY(smile);
    QVERIFY(smile->active);
    QCOMPARE(smile->secondsRemaining, 4.5);
    // The answer is searched by file name: a file it does not list gives nothing, rather than the
    // state of some other expression.
    QVERIFY(
        !vtsreply::expressionRuntime(response(QStringLiteral("ExpressionState")), QStringLiteral("Missing.exp3.json")));
    // QStringList compares element by element, so the order of the files counts here.
    QCOMPARE(vtsreply::expressionFiles(response(QStringLiteral("ExpressionStateAll"))),
             QStringList({QStringLiteral("Angry.exp3.json"), QStringLiteral("Smile.exp3.json")}));
}

void VtsProtocolShapesTest::errorAnswer()
{
    const Json error = response(QStringLiteral("APIError"));
    QVERIFY(vtsreply::isError(error));
    QCOMPARE(vtsreply::errorMessage(error), QStringLiteral("free text, do not parse"));
    QVERIFY(!vtsreply::isError(response(QStringLiteral("HotkeyTrigger"))));
}

void VtsProtocolShapesTest::eventsAndBroadcast()
{
    // The deduced return type is a value, not a reference, so the event outlives the temporary
    // fixture.
    const auto event = [](const char *name) { return fixture(QLatin1String(name))["event"]; };
    QCOMPARE(vtsevent::eventName(event("ModelLoadedEvent")), std::optional<QString>(vtsevent::ModelLoaded));
    const vtsevent::ModelLoad load = vtsevent::modelLoad(event("ModelLoadedEvent"));
    QVERIFY(load.loaded);
    QCOMPARE(load.modelId, QStringLiteral("9f2c1e7a4b5d6e8f0a1b2c3d4e5f6a7b"));
    const std::optional<HotkeyPress> press = vtsevent::hotkeyPress(event("HotkeyTriggeredEvent"));
    QVERIFY(press);
    QCOMPARE(press->hotkeyId, QStringLiteral("e47789a1545c4cae9753bf06d6dfe224"));
    QCOMPARE(press->type, QStringLiteral("ToggleExpression"));
    QCOMPARE(press->file, QStringLiteral("Smile.exp3.json"));
    QCOMPARE(press->modelId, QStringLiteral("9f2c1e7a4b5d6e8f0a1b2c3d4e5f6a7b"));
    QVERIFY(!press->byApi && !press->onItem);
    QCOMPARE(vtsevent::hotkeysEditedIn(event("ModelConfigChangedEvent")),
             std::optional<QString>(QStringLiteral("9f2c1e7a4b5d6e8f0a1b2c3d4e5f6a7b")));
    QVERIFY(vtsevent::itemsChanged(event("ItemEvent")));

    // The reader takes the raw bytes of a datagram, so the fixture's object is turned back into
    // text first.
    const Json broadcast = fixture(QStringLiteral("StateBroadcast"))["broadcast"];
    const std::optional<StateBroadcast> copy = statebroadcast::read(QByteArray::fromStdString(broadcast.dump()));
    QVERIFY(copy);
    // The extra parentheses keep the preprocessor from splitting the braced value at its commas
    // into several macro arguments.
    QCOMPARE(*copy,
             (StateBroadcast{QStringLiteral("4c8f0e2a9b7d4f1e8a6c3b5d7e9f1a2c"), 8001, QStringLiteral("VTube Studio"),
                             true}));
}

// Starts the tests with a QCoreApplication, so no display is needed. The .moc include below is
// required because the Q_OBJECT class is defined in this .cpp file.
QTEST_GUILESS_MAIN(VtsProtocolShapesTest)
#include "VtsProtocolShapesTest.moc"
