// The mock VTube Studio itself: its sample data, its expression state and the
// model files it writes, so that tests built on it and people trying Quenza with
// it see what a real VTube Studio would give.

#include "MockModelFiles.h"
#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "deck/EffectKind.h"

#include <QFile>
#include <QImage>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <set>

using namespace quenza;
using namespace quenza::mock;
using Json = nlohmann::ordered_json;

namespace {

// Drives the engine like a client on connection 1, already authenticated.
struct Session {
    Session() : engine(sampleModels(), [this] { return nowNs; })
    {
        engine.addValidToken(QStringLiteral("t"));
        request("AuthenticationRequest",
                Json{{"pluginName", "Quenza"}, {"pluginDeveloper", "Tavlin Works"}, {"authenticationToken", "t"}});
    }

    Json request(const char *type, Json data = Json::object())
    {
        const Json frame = {{"apiName", "VTubeStudioPublicAPI"},
                            {"apiVersion", "1.0"},
                            {"requestID", "r"},
                            {"messageType", type},
                            {"data", std::move(data)}};
        const MockVtsReply reply = engine.handle(1, QString::fromStdString(frame.dump()));
        return reply.frames.empty() ? Json() : Json::parse(reply.frames.front().toStdString());
    }

    qint64 nowNs = 0;
    MockVtsEngine engine;
};

} // namespace

class MockVtsTest : public QObject {
    Q_OBJECT

private slots:
    void sampleModelCoversEveryKind()
    {
        const auto models = sampleModels();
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
        QCOMPARE(kinds,
                 std::set<EffectKind>(
                     {EffectKind::Expression, EffectKind::ColorPreset, EffectKind::OneShot, EffectKind::Toggle}));
        QCOMPARE(ids.size(), qsizetype(aurora.hotkeys.size()));
        const auto timed = std::count_if(aurora.expressions.begin(), aurora.expressions.end(),
                                         [](const MockExpression &e) { return e.autoDeactivateSeconds > 0; });
        QVERIFY(timed > 0 && timed < qsizetype(aurora.expressions.size()));
    }

    void requestsNeedAuthenticationExceptTheFirstThree()
    {
        MockVtsEngine engine(sampleModels(), [] { return qint64(0); });
        const Json frame = {{"apiName", "VTubeStudioPublicAPI"},
                            {"apiVersion", "1.0"},
                            {"requestID", "r"},
                            {"messageType", "HotkeyTriggerRequest"},
                            {"data", {{"hotkeyID", "x"}}}};
        const auto reply = engine.handle(7, QString::fromStdString(frame.dump()));
        const Json answer = Json::parse(reply.frames.front().toStdString());
        QCOMPARE(answer["messageType"], Json("APIError"));
        QCOMPARE(answer["data"]["errorID"], Json(8));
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
        session.request("HotkeyTriggerRequest", Json{{"hotkeyID", idOf(QStringLiteral("Smile"))}});
        QVERIFY(session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
        session.request("HotkeyTriggerRequest", Json{{"hotkeyID", "smile"}}); // by name, any case
        QVERIFY(!session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));

        session.request("ExpressionActivationRequest",
                        Json{{"expressionFile", "Tears.exp3.json"}, {"active", true}, {"fadeTime", 0}});
        session.nowNs = 1'000'000'000;
        Json state = session.request("ExpressionStateRequest",
                                     Json{{"details", false}, {"expressionFile", "Tears.exp3.json"}});
        QCOMPARE(state["data"]["expressions"][0]["active"], Json(true));
        QCOMPARE(state["data"]["expressions"][0]["secondsRemaining"], Json(2.5));
        session.nowNs = 3'500'000'000;
        state = session.request("ExpressionStateRequest",
                                Json{{"details", false}, {"expressionFile", "Tears.exp3.json"}});
        QCOMPARE(state["data"]["expressions"][0]["active"], Json(false));

        session.request("HotkeyTriggerRequest", Json{{"hotkeyID", idOf(QStringLiteral("Smile"))}});
        session.request("HotkeyTriggerRequest", Json{{"hotkeyID", idOf(QStringLiteral("Clear Expressions"))}});
        QVERIFY(!session.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
    }

    void writesModelSettingsAndIcon()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        const MockModel aurora = sampleModels().front();
        const QString path = writeModelFiles(aurora, folder.path());
        QCOMPARE(path, folder.filePath(QStringLiteral("Aurora/Aurora.vtube.json")));

        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const Json settings = Json::parse(file.readAll().toStdString());
        QCOMPARE(settings["ModelID"], Json(aurora.id.toStdString()));
        QCOMPARE(settings["FileReferences"]["Icon"], Json("icon.png"));
        const Json &folders = settings["FolderInfo"]["HotkeyFolders"];
        QCOMPARE(folders.size(), size_t(3));
        QCOMPARE(folders[0]["Name"], Json("Faces"));
        QCOMPARE(folders[0]["Color"]["g"], Json(0.5));

        const Json &hotkeys = settings["Hotkeys"];
        QCOMPARE(hotkeys.size(), aurora.hotkeys.size());
        const Json &smile = hotkeys[0];
        QCOMPARE(smile["HotkeyID"], Json(aurora.hotkeys[0].id.toStdString()));
        QCOMPARE(smile["Folder"], Json("Faces"));
        QCOMPARE(smile["Triggers"]["Trigger1"], Json("LeftControl"));
        QCOMPARE(smile["Triggers"]["Trigger2"], Json("N"));
        QCOMPARE(smile["Triggers"]["Trigger3"], Json(""));
        bool foundReset = false;
        for (const Json &hotkey : hotkeys) {
            if (hotkey["Name"] == Json("Reset Colours")) {
                foundReset = true;
                for (const Json &color : hotkey["ColorScreenMultiplyPreset"]["ArtMeshMultiplyAndScreenColors"]) {
                    const QString value = QString::fromStdString(color["Value"].get<std::string>());
                    QVERIFY(value.startsWith(QLatin1String("FFFFFF")));
                    QVERIFY(value.section(QLatin1Char('|'), 1).startsWith(QLatin1String("000000")));
                }
            }
        }
        QVERIFY(foundReset);

        const QImage icon(folder.filePath(QStringLiteral("Aurora/icon.png")));
        QCOMPARE(icon.size(), QSize(128, 128));
    }
};

QTEST_GUILESS_MAIN(MockVtsTest)
#include "MockVtsTest.moc"
