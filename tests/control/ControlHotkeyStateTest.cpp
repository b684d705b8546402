// A wanted state ("on"/"off") through the control API: VTube Studio's explicit
// activation of the expression, through the same rules as a click.

#include "../deck/JsonTestPrinter.h"
#include "ControlTestRig.h"

#include <QTest>

using namespace quenza;
using namespace quenza::testing;

class ControlHotkeyStateTest : public QObject {
    Q_OBJECT
private slots:
    void aWantedStateIsSentAsTheExplicitActivation_data();
    void aWantedStateIsSentAsTheExplicitActivation();
    void aWantedStateIsForExpressionsOnly();
};

void ControlHotkeyStateTest::aWantedStateIsSentAsTheExplicitActivation_data()
{
    QTest::addColumn<QString>("setup");
    QTest::addColumn<bool>("cardOn");
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("answer"); // the result, or the refusal's reason
    QTest::addColumn<bool>("sent");      // an activation for the wanted state reached VTube Studio
    QTest::addColumn<bool>("cardAfter");
    QTest::addColumn<bool>("cooling"); // the card's 3 s cooldown runs afterwards
    QTest::addColumn<int>("reverts");  // its 2 s auto-revert is pending afterwards
    QTest::newRow("off to on") << "" << false << "on" << 200 << "sent" << true << true << true << 1;
    QTest::newRow("on to off") << "" << true << "off" << 200 << "sent" << true << false << true << 0;
    // VTube Studio has Smile off while the card shows it on: the activation puts it right.
    QTest::newRow("on to on") << "" << true << "on" << 200 << "unchanged" << true << true << false << 0;
    QTest::newRow("off to off") << "" << false << "off" << 200 << "unchanged" << true << false << false << 0;
    QTest::newRow("locked") << "locked" << false << "on" << 409 << "locked" << false << false << false << 0;
    QTest::newRow("locked, already as wanted")
        << "locked" << true << "on" << 409 << "locked" << false << true << false << 0;
    // Still cooling from an earlier activation.
    QTest::newRow("cooling down") << "cooldown" << true << "off" << 409 << "coolingDown" << false << true << true << 0;
}

void ControlHotkeyStateTest::aWantedStateIsSentAsTheExplicitActivation()
{
    QFETCH(QString, setup);
    QFETCH(bool, cardOn);
    QFETCH(QString, wanted);
    QFETCH(int, status);
    QFETCH(QString, answer);
    QFETCH(bool, sent);
    QFETCH(bool, cardAfter);
    QFETCH(bool, cooling);
    QFETCH(int, reverts);
    ControlTestRig rig;
    const QString smile = rig.idOf(QStringLiteral("Smile"));
    RawHttp http(rig.port());
    // An expression's state is read back 80 ms after it was set, on the deck's clock.
    const auto tick = [&rig] { rig.scheduler.advance(100); };
    if (setup == QLatin1String("cooldown")) {
        rig.deck->setHotkeyMeta(smile, Json{{"cooldown", 5}});
        QCOMPARE(http.exchange(trigger(Json{{"name", "Smile"}, {"state", "on"}}), tick).status, 200);
    }
    rig.deck->setHotkeyMeta(
        smile,
        Json{{"enabled", cardOn}, {"locked", setup == QLatin1String("locked")}, {"cooldown", 3}, {"autorevert", 2}});
    rig.vts().clearRequests();

    const RawHttp::Reply reply = http.exchange(trigger(Json{{"name", "Smile"}, {"state", json::utf8(wanted)}}), tick);
    QCOMPARE(reply.status, status);
    QCOMPARE_JSON(reply.body[status == 200 ? "result" : "reason"], json::utf8(answer));
    const bool on = wanted == QLatin1String("on");
    const auto activations = rig.vts().requestsOfType(QStringLiteral("ExpressionActivationRequest"));
    QCOMPARE(activations.size(), size_t(sent ? 1 : 0));
    if (sent) {
        QCOMPARE_JSON(activations[0].data["expressionFile"], "Smile.exp3.json");
        QCOMPARE_JSON(activations[0].data["active"], on);
        QCOMPARE(rig.vts().isExpressionActive(QStringLiteral("Smile.exp3.json")), on);
    }
    QVERIFY(rig.triggeredIds().isEmpty());
    QCOMPARE(rig.card(QStringLiteral("Smile")).enabled, cardAfter);
    QCOMPARE_JSON(reply.body["hotkey"]["on"], cardAfter);
    QCOMPARE(rig.card(QStringLiteral("Smile")).cooldownUntil.has_value(), cooling);
    QCOMPARE(rig.deck->autoReverts().pendingCount(rig.server(0).port()), reverts);
}

void ControlHotkeyStateTest::aWantedStateIsForExpressionsOnly()
{
    ControlTestRig rig;
    RawHttp http(rig.port());
    const RawHttp::Reply reply = http.exchange(trigger(Json{{"name", "Wave"}, {"state", "on"}}));
    QCOMPARE(reply.status, 400);
    QVERIFY(rig.triggeredIds().isEmpty());
    QVERIFY(rig.vts().requestsOfType(QStringLiteral("ExpressionActivationRequest")).empty());
    QVERIFY(!rig.card(QStringLiteral("Wave")).enabled);
}

QTEST_MAIN(ControlHotkeyStateTest)
#include "ControlHotkeyStateTest.moc"
