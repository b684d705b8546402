/*
 * Drives a ControlApi through its settings and checks the effect from outside: its state, the
 * member it keeps in the deck's stored configuration, and the status a raw HTTP request gets. That
 * status tells the cases apart: 200 for the current token, 401 for another one, 0 when nothing
 * answers. Each test builds its own rig, so ports and tokens are not shared between them.
 */
#include "ControlTestRig.h"

#include "base/LogRedaction.h"
#include "control/ControlApi.h"
#include "vts/StoredToken.h"

#include <QTcpServer>
#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// A port nothing listens on just now.
quint16 freePort()
{
    // Port 0 lets the system choose one. The probe closes when it goes out of scope, which frees
    // the port for the API under test.
    QTcpServer probe;
    probe.listen(QHostAddress::LocalHost, 0);
    return probe.serverPort();
}

// Reads the key-value store and not the API, so a test sees what was really saved. A configuration
// without the member gives a null Json.
Json storedMember(const KeyValueStore &kv)
{
    return json::parse(kv.value(DeckStorage::ConfigKey))->value(ControlApiSettings::Member, Json());
}

int stateStatus(quint16 port, const QString &token)
{
    RawHttp http(port);
    return http.exchange(RawHttp::request("GET", "/v1/state", {}, {}, token)).status;
}

} // namespace

class ControlApiTest : public QObject {
    Q_OBJECT
private slots:
    void offUntilSwitchedOnThenListensWithANewToken();
    void regeneratingRefusesTheOldToken();
    void aPortInUseLeavesTheApiWaitingAndSays();
    void anImportedSettingWithoutItsTokenGetsANewOne();
};

void ControlApiTest::offUntilSwitchedOnThenListensWithANewToken()
{
    LoopbackDeckRig rig(1);
    ControlApi api(*rig.deck, rig.scheduler, nullptr);
    QCOMPARE(api.state(), ControlApi::State::Off);
    QVERIFY(api.settings().token.isEmpty());
    QCOMPARE(api.settings().port, 8787);

    // Choosing a port while the API is off must not start it; the switch alone does.
    const quint16 port = freePort();
    api.setPort(port);
    QCOMPARE(api.state(), ControlApi::State::Off);
    api.setEnabled(true);
    QCOMPARE(api.state(), ControlApi::State::Listening);
    const QString token = api.settings().token;
    QVERIFY(token.size() >= 43);
    QCOMPARE(api.address(), QStringLiteral("http://127.0.0.1:%1/v1/").arg(port));
    QCOMPARE(stateStatus(port, token), 200);

    const Json stored = storedMember(rig.kv);
    QCOMPARE(stored["enabled"].get<bool>(), true);
    QCOMPARE(stored["port"].get<int>(), int(port));
    // Opened through storedtoken before comparing, since the stored text need not equal the token.
    // A text that can't be opened gives an empty optional and fails here.
    QCOMPARE(storedtoken::open(json::text(stored["token"].get<std::string>())), std::optional<QString>(token));
    // Never in a log line.
    QVERIFY(!LogRedaction::shared().clean(QStringLiteral("sent ") + token).contains(token));

    api.setEnabled(false);
    QCOMPARE(api.state(), ControlApi::State::Off);
    QCOMPARE(stateStatus(port, token), 0);
    // Switched on again, it keeps its token.
    api.setEnabled(true);
    QCOMPARE(api.settings().token, token);
}

void ControlApiTest::regeneratingRefusesTheOldToken()
{
    LoopbackDeckRig rig(1);
    ControlApi api(*rig.deck, rig.scheduler, nullptr);
    const quint16 port = freePort();
    api.setPort(port);
    api.setEnabled(true);
    const QString old = api.settings().token;
    // Called while the API is listening and with no restart after it, so the running server itself
    // has to take over the new token.
    api.regenerateToken();
    QVERIFY(api.settings().token != old);
    QCOMPARE(stateStatus(port, old), 401);
    QCOMPARE(stateStatus(port, api.settings().token), 200);
}

void ControlApiTest::aPortInUseLeavesTheApiWaitingAndSays()
{
    LoopbackDeckRig rig(1);
    // Lives until the end of the test and so keeps its port taken throughout.
    QTcpServer occupier;
    QVERIFY(occupier.listen(QHostAddress::LocalHost, 0));
    ControlApi api(*rig.deck, rig.scheduler, nullptr);
    api.setPort(occupier.serverPort());
    api.setEnabled(true);
    QCOMPARE(api.state(), ControlApi::State::PortUnavailable);
    QVERIFY(!api.failure().isEmpty());
    // Another port works at once.
    const quint16 port = freePort();
    api.setPort(port);
    QCOMPARE(api.state(), ControlApi::State::Listening);
    QVERIFY(api.failure().isEmpty());
    QCOMPARE(stateStatus(port, api.settings().token), 200);
}

void ControlApiTest::anImportedSettingWithoutItsTokenGetsANewOne()
{
    LoopbackDeckRig rig(1);
    const quint16 port = freePort();
    // Written before the ControlApi exists, because its constructor reads the settings and starts
    // listening by itself when they say enabled.
    rig.deck->storage().patchConfig(
        Json{{ControlApiSettings::Member, Json{{"enabled", true}, {"port", port}, {"token", nullptr}}}});
    ControlApi api(*rig.deck, rig.scheduler, nullptr);
    QCOMPARE(api.state(), ControlApi::State::Listening);
    QVERIFY(!api.settings().token.isEmpty());
    // The new token must be saved as well, or the next start would make yet another one and lock
    // out clients that were given this one.
    QVERIFY(storedMember(rig.kv)["token"].is_string());
}

QTEST_MAIN(ControlApiTest)
#include "ControlApiTest.moc"
