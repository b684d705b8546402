// Reset all on one VTube Studio, through a VtsClient on the in-memory transport and
// the mock engine, on the manual scheduler.
#include "Timings.h"
#include "VtsClientRig.h"
#include "deck/VtsReset.h"

#include <QRegularExpression>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;
using Json = VtsClient::Json;
using Rig = VtsClientRig;

Q_DECLARE_METATYPE(std::optional<QString>)

class VtsResetTest : public QObject {
    Q_OBJECT

private slots:
    void theColoursSwitchedBackAreThePresetsAndOverlaysThatAreOn()
    {
        std::vector<DeckHotkey> hotkeys;
        // Each entry tests one reason to be kept or dropped: p2 has the right type but is off,
        // while e1 and t1 are on but of other types, a ColorTint included. The result keeps the
        // order of the list.
        for (const auto &[id, type, on] :
             {std::tuple{"p1", "ArtMeshColorPreset", true}, std::tuple{"p2", "ArtMeshColorPreset", false},
              std::tuple{"o1", "ScreenColorOverlay", true}, std::tuple{"e1", "ToggleExpression", true},
              std::tuple{"t1", "ColorTint", true}}) {
            DeckHotkey h;
            h.id = QString::fromLatin1(id);
            h.type = QString::fromLatin1(type);
            h.enabled = on;
            hotkeys.push_back(h);
        }
        QCOMPARE(vtsreset::colorHotkeysOn(hotkeys), (QStringList{"p1", "o1"}));
    }

    void deactivateAllSwitchesEveryListedExpressionAtOnce()
    {
        Rig rig(std::nullopt, 10);
        rig.connectAuthenticated();
        rig.scheduler.advance(100);
        // Switches two expressions on first, so that the checks at the end see a real change and
        // not a state that was already off.
        for (const QString &file : {QStringLiteral("Smile.exp3.json"), QStringLiteral("Tears.exp3.json")})
            start(rig.client->setExpressionActive(file, true));
        rig.scheduler.advance(10);
        // Drops the requests made while setting up, so the counts and positions below are those of
        // the reset alone.
        rig.engine.clearRequests();

        auto done = startVoid(vtsreset::deactivateAllExpressions(*rig.client));
        // Ten milliseconds are not enough, because the activations can go out only once the list
        // of expressions has come back. Ten more finish them all, which they could not if each
        // waited for the one before.
        rig.scheduler.advance(10);
        QVERIFY(!*done);
        rig.scheduler.advance(10);
        QVERIFY(*done);
        const auto &requests = rig.engine.requests();
        // One request for the list and four activations. Only two expressions were switched on
        // above, so the reset switches off each listed expression without picking out the active
        // ones.
        QCOMPARE(requests.size(), size_t(5));
        QCOMPARE(rig.dataOf(requests[0]), QStringLiteral(R"({"details":true,"expressionFile":""})"));
        for (size_t i = 1; i < requests.size(); ++i) {
            QCOMPARE(requests[i].messageType, QStringLiteral("ExpressionActivationRequest"));
            // Equal arrival times show that the activations leave together, none waiting for the
            // answer to another.
            QCOMPARE(requests[i].receivedAtNs, requests[1].receivedAtNs);
            QCOMPARE(requests[i].data["active"], Json(false));
            QCOMPARE(requests[i].data["fadeTime"], Json(0.0));
        }
        QVERIFY(!rig.engine.isExpressionActive(QStringLiteral("Smile.exp3.json")));
        QVERIFY(!rig.engine.isExpressionActive(QStringLiteral("Tears.exp3.json")));
    }

    void resetArtMeshColorsTriggersOnlyResetPresets()
    {
        Rig rig;
        rig.connectAuthenticated();
        auto done = startVoid(vtsreset::resetArtMeshColors(*rig.client));
        // No time has to pass here: running what is already due takes the reset through both the
        // list and the trigger.
        rig.scheduler.runDue();
        QVERIFY(*done);
        QCOMPARE(rig.engine.requestTypes(),
                 QStringList({QStringLiteral("HotkeysInCurrentModelRequest"), QStringLiteral("HotkeyTriggerRequest")}));
        // The list of request types above holds a single trigger, so checking its ID also proves
        // that no other hotkey of the model was triggered.
        QCOMPARE(rig.engine.requests().back().data["hotkeyID"].get<std::string>(),
                 rig.hotkeyId(QStringLiteral("Reset Colours")).toStdString());
    }

    void resetSequence_data()
    {
        QTest::addColumn<bool>("withResetIds");
        QTest::addColumn<QString>("failingStep");
        QTest::addColumn<QStringList>("expected");
        const QString trigger = QStringLiteral("HotkeyTriggerRequest");
        // The steps shared by each row, in order: one trigger for each of the two colour hotkeys
        // that are on, the expression list, four activations, then the tint. What follows depends
        // on the reset presets and on failures.
        const QStringList head = {trigger,
                                  trigger,
                                  QStringLiteral("ExpressionStateRequest"),
                                  QStringLiteral("ExpressionActivationRequest"),
                                  QStringLiteral("ExpressionActivationRequest"),
                                  QStringLiteral("ExpressionActivationRequest"),
                                  QStringLiteral("ExpressionActivationRequest"),
                                  QStringLiteral("ColorTintRequest")};
        const QStringList tail = {QStringLiteral("PostProcessingUpdateRequest"), QStringLiteral("ItemUnloadRequest")};
        QTest::newRow("reset presets from the model file") << true << QString() << head + QStringList{trigger} + tail;
        // With no IDs given, the reset has to ask for the model's hotkeys before it can trigger a
        // preset, hence the one extra request.
        QTest::newRow("reset presets guessed from names")
            << false << QString() << head + QStringList{QStringLiteral("HotkeysInCurrentModelRequest"), trigger} + tail;
        // The engine records a request even when it answers with an error, so the failing tint is
        // still the last entry. Nothing of the tail may follow it.
        QTest::newRow("tint fails") << true << QStringLiteral("ColorTintRequest") << head;
        // The failing step is the last one, so the requests match those of a full run and only the
        // result tells the two apart.
        QTest::newRow("items fail") << true << QStringLiteral("ItemUnloadRequest")
                                    << head + QStringList{trigger} + tail;
    }

    void resetSequence()
    {
        QFETCH(bool, withResetIds);
        QFETCH(QString, failingStep);
        QFETCH(QStringList, expected);
        Rig rig;
        rig.connectAuthenticated();
        // Errors are keyed by request type, so the engine refuses the chosen step and answers the
        // others as usual.
        if (!failingStep.isEmpty())
            rig.engine.behaviour().apiErrors[failingStep] = QStringLiteral("not now");
        // Passed in ready-made, since resetAll takes the IDs of the colour hotkeys that are on and
        // not the hotkeys themselves. These two account for the first two triggers.
        const QStringList colorHotkeysOn = {rig.hotkeyId(QStringLiteral("Blush Pink")),
                                            rig.hotkeyId(QStringLiteral("Sepia Overlay"))};
        const QStringList resetIds = withResetIds ? QStringList{rig.hotkeyId(QStringLiteral("Reset Colours"))}
                                                  : QStringList{};
        // Post-processing values the user set in VTube Studio fade back to their defaults.
        rig.engine.setPostProcessingValue(QStringLiteral("Bloom"), QStringLiteral("0.8"));
        auto outcome = start(vtsreset::resetAll(*rig.client, colorHotkeysOn, resetIds));
        rig.scheduler.advance(1000);
        QVERIFY(outcome->done());
        QCOMPARE(rig.engine.requestTypes(), expected);
        // The values are cleared exactly when the sequence got as far as post-processing. After a
        // failed tint Bloom is still set; after a failed unload it is already gone, as steps done
        // before a failure are not undone.
        QCOMPARE(rig.engine.postProcessingValues().empty(),
                 expected.contains(QStringLiteral("PostProcessingUpdateRequest")));
        QCOMPARE(outcome->value->ok(), failingStep.isEmpty());
        if (!failingStep.isEmpty())
            QCOMPARE(outcome->value->error(), QStringLiteral("VTS API error: not now"));
        // The first two triggers must arrive one order gap apart. Arrival times are in
        // nanoseconds, hence the factor of a million. This holds in the failing rows too, because
        // both triggers come before the step that fails.
        QCOMPARE(rig.engine.requests()[1].receivedAtNs - rig.engine.requests()[0].receivedAtNs,
                 testing::timing::orderGapMs * 1'000'000);
    }

    void resetStopsWhenTheClientGoesAway()
    {
        Rig rig;
        rig.connectAuthenticated();
        auto outcome = start(vtsreset::resetAll(*rig.client, {rig.hotkeyId(QStringLiteral("Blush Pink"))}, {}));
        rig.scheduler.advance(60); // inside the gap after the first trigger
        // Destroys the client while resetAll still waits in the gap holding a reference to it. The
        // sequence must notice this when it resumes and end with an error instead of using the
        // client again.
        rig.client.reset();
        // Long enough for the gap to run out and for later steps to show up, so the single trigger
        // below proves that the sequence really stopped.
        rig.scheduler.advance(1000);
        QVERIFY(outcome->done());
        QCOMPARE(outcome->value->error(), QStringLiteral("WebSocket not open"));
        QCOMPARE(rig.engine.requestTypes(), QStringList({QStringLiteral("HotkeyTriggerRequest")}));
    }
};

QTEST_GUILESS_MAIN(VtsResetTest)
#include "VtsResetTest.moc"
