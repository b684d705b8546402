// The requests Quenza builds and the answers it reads, checked against fixtures
// written from VTube Studio's public API documentation rather than from our mock.

#include "vts/VtsReplies.h"
#include "vts/VtsRequests.h"

#include <QFile>
#include <QtTest>

using namespace quenza;
using Json = nlohmann::ordered_json;

// Lets a VtsRequest be stored in a QVariant, which the test table needs for its "request" column.
// The macro has to stand outside any namespace and before the first use of the type there.
Q_DECLARE_METATYPE(quenza::VtsRequest)

namespace {

// VTS_FIXTURE_DIR is a string literal set by the build and joined to the pattern at compile time,
// so "APIState" reads APIState.json in that directory. A file that cannot be opened ends the whole
// run through qFatal, not just the current test, and invalid JSON throws from parse().
Json fixture(const QString &name)
{
    QFile file(QStringLiteral(VTS_FIXTURE_DIR "/%1.json").arg(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    return Json::parse(file.readAll().toStdString());
}

// Each fixture used here holds the answer under "response"; the request table reads "request" from
// the same kind of file. A fixture without the member gives a null Json here, not an error.
Json response(const QString &name)
{
    return fixture(name)["response"];
}

} // namespace

class VtsProtocolShapesTest : public QObject {
    Q_OBJECT
private slots:
    void requestsMatchTheDocumentedShape_data();
    void requestsMatchTheDocumentedShape();
    void sessionAndAuthenticationAnswers();
    void modelAnswers();
    void hotkeyListKeepsEveryEntryAsSent();
    void expressionAnswers();
    void errorAnswer();
};

// Each row pairs a fixture name with the request that should match it. The arguments repeat values
// from the fixture, such as the token in the "authentication" row, so a change to one must be made
// in the other as well.
void VtsProtocolShapesTest::requestsMatchTheDocumentedShape_data()
{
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
    QTest::newRow("one expression") << "ExpressionState" << vtsrequest::expressionState(smile, false);
    // The same builder serves one expression and all of them: here the name is empty and the flag
    // is set, and the result has its own fixture.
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
    // The whole message is compared, envelope included, so a missing or additional member fails
    // too. It also means that every request fixture must carry the ID "quenza-1" passed above.
    const nlohmann::json documented = fixture(fixtureName)["request"];
    QVERIFY2(built == documented,
             qPrintable(QStringLiteral("built %1\ndocumented %2")
                            .arg(QString::fromStdString(built.dump()), QString::fromStdString(documented.dump()))));
}

void VtsProtocolShapesTest::sessionAndAuthenticationAnswers()
{
    QVERIFY(vtsreply::sessionAuthenticated(response(QStringLiteral("APIState"))));
    // The token comes back as an optional, so an answer without one can be told from an empty
    // token.
    QCOMPARE(vtsreply::grantedToken(response(QStringLiteral("AuthenticationToken"))),
             std::optional<QString>(QStringLiteral("adcd-efgh-1234")));
    QVERIFY(vtsreply::authenticated(response(QStringLiteral("Authentication"))));
    // A refused token is an ordinary answer, not an error.
    const Json refused = response(QStringLiteral("AuthenticationRefused"));
    QVERIFY(!vtsreply::isError(refused));
    QVERIFY(!vtsreply::authenticated(refused));
}

// Two levels can be empty: the whole model when none is loaded, and single fields within a model.
// The check of the model must come before the fields are read through it.
void VtsProtocolShapesTest::modelAnswers()
{
    const auto model = vtsreply::loadedModel(response(QStringLiteral("CurrentModel")));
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
    // Compared as ordered_json, so the order of members within each entry counts here, unlike in
    // the request test.
    QCOMPARE(list, message["data"]["availableHotkeys"]);
    // Guards the comparison above, which would also pass if both lists were empty.
    QCOMPARE(list.size(), size_t(2));
}

// The answer is searched by file name: a name it contains gives that expression's state, and one
// it lacks gives an empty optional, not an inactive state.
void VtsProtocolShapesTest::expressionAnswers()
{
    const auto smile = vtsreply::expressionRuntime(response(QStringLiteral("ExpressionState")),
                                                   QStringLiteral("Smile.exp3.json"));
    QVERIFY(smile);
    QVERIFY(smile->active);
    QCOMPARE(smile->secondsRemaining, 4.5);
    QVERIFY(
        !vtsreply::expressionRuntime(response(QStringLiteral("ExpressionState")), QStringLiteral("Missing.exp3.json")));
    // The list is compared by position, so Angry must come before Smile.
    QCOMPARE(vtsreply::expressionFiles(response(QStringLiteral("ExpressionStateAll"))),
             QStringList({QStringLiteral("Angry.exp3.json"), QStringLiteral("Smile.exp3.json")}));
}

// The error text is passed on unchanged. An ordinary answer is checked as well, since an isError()
// that accepted everything would pass the first check.
void VtsProtocolShapesTest::errorAnswer()
{
    const Json error = response(QStringLiteral("APIError"));
    QVERIFY(vtsreply::isError(error));
    QCOMPARE(vtsreply::errorMessage(error), QStringLiteral("free text, do not parse"));
    QVERIFY(!vtsreply::isError(response(QStringLiteral("HotkeyTrigger"))));
}

QTEST_GUILESS_MAIN(VtsProtocolShapesTest)
#include "VtsProtocolShapesTest.moc"
