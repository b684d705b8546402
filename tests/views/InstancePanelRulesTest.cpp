// The rules of the instances panel: the port a user types, the label of an added
// instance, the text and tone of each status.

#include "views/InstancePanelRules.h"

#include <QtTest>

using namespace quenza;

class InstancePanelRulesTest : public QObject {
    Q_OBJECT

private slots:
    void portText_data()
    {
        QTest::addColumn<QString>("text");
        // The column stands for an optional port: portText() maps a refusal to 0, which is free as
        // a marker because the lowest accepted port is 1.
        QTest::addColumn<int>("accepted"); // 0: refused
        QTest::newRow("new port") << "8002" << 8002;
        QTest::newRow("surrounding space") << " 8003 " << 8003;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "65535" << 65535;
        // 8001 is well formed; it is refused because portText() passes it in as a port already
        // taken.
        QTest::newRow("duplicate") << "8001" << 0;
        QTest::newRow("zero") << "0" << 0;
        // 65536 is one past the 16-bit range and would wrap to 0 if it were narrowed before the
        // check.
        QTest::newRow("too high") << "65536" << 0;
        // Too large for a 32-bit int, so the conversion itself has to fail and be treated as a
        // refusal.
        QTest::newRow("huge") << "99999999999999" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("fraction") << "8002.5" << 0;
        QTest::newRow("text") << "abc" << 0;
        // The whole text must be a number; reading the leading digits would wrongly accept 8002.
        QTest::newRow("number and text") << "8002abc" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void portText()
    {
        QFETCH(QString, text);
        QFETCH(int, accepted);
        QCOMPARE(instancepanel::acceptPortText(text, {8001}).value_or(0), accepted);
    }

    void labelsAndStatusTexts()
    {
        // The word comes from the caller, already in the user's language; the function just joins
        // it to the port with a space.
        QCOMPARE(instancepanel::addedInstanceLabel(QStringLiteral("Port"), 8002), QStringLiteral("Port 8002"));
        QCOMPARE(instancepanel::addedInstanceLabel(QStringLiteral("連接埠"), 8003), QStringLiteral("連接埠 8003"));

        const QList<std::pair<QString, QString>> keys = {
            {"connected", "stConnected"}, {"connecting", "stConnecting"}, {"awaitingAuth", "stAuth"},
            {"disconnected", "stLost"},   {"error", "stError"},
        };
        // A status without a key turns into an empty string here, which matches no expected key
        // and so fails the comparison.
        for (const auto &[status, key] : keys)
            QCOMPARE(instancepanel::statusTextKey(status).value_or(QString()), key);
        // An unknown status yields no key, so the caller has to handle an empty result.
        QVERIFY(!instancepanel::statusTextKey(QStringLiteral("paused")));
        // A refused prompt says how to ask again, until the connection is made.
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("error"), true), QStringLiteral("stDenied"));
        // The second argument marks a refused prompt and replaces the text of both "error" and
        // "disconnected", but not that of "connected".
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("disconnected"), true), QStringLiteral("stDenied"));
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("connected"), true), QStringLiteral("stConnected"));
        // So does an access withdrawn in VTube Studio.
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("error"), false, true), QStringLiteral("stWithdrawn"));
        // The third argument, for withdrawn access, wins even while a new attempt is running;
        // "connected" again overrides it.
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("connecting"), false, true),
                 QStringLiteral("stWithdrawn"));
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("connected"), false, true), QStringLiteral("stConnected"));

        using instancepanel::StatusTone;
        // The tone depends on the status alone, so the refused and withdrawn flags change the text
        // but not the color.
        QCOMPARE(instancepanel::statusTone(QStringLiteral("connected")), StatusTone::Accent);
        QCOMPARE(instancepanel::statusTone(QStringLiteral("error")), StatusTone::Danger);
        QCOMPARE(instancepanel::statusTone(QStringLiteral("disconnected")), StatusTone::Danger);
        QCOMPARE(instancepanel::statusTone(QStringLiteral("awaitingAuth")), StatusTone::Cream);
        QCOMPARE(instancepanel::statusTone(QStringLiteral("connecting")), StatusTone::Faint);
    }

    // What the row says the user can do: allow the prompt, or check VTube Studio's API
    // setting and port while nothing answers there; nothing otherwise.
    void statusAdvice_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("unreachable");
        QTest::addColumn<QString>("key");
        QTest::newRow("prompt open") << "awaitingAuth" << false << "advAllow";
        // While nothing answers, three statuses share one advice, so it does not flicker as the
        // connection is retried and closed.
        QTest::newRow("nothing answers") << "error" << true << "advApiAccess";
        QTest::newRow("nothing answers, trying again") << "connecting" << true << "advApiAccess";
        QTest::newRow("nothing answers, closed") << "disconnected" << true << "advApiAccess";
        // The same status as above without the flag: "error" alone gives no advice, because the
        // port did answer.
        QTest::newRow("authentication failed") << "error" << false << "";
        QTest::newRow("connection lost") << "disconnected" << false << "";
        QTest::newRow("connected") << "connected" << false << "";
        QTest::newRow("connecting") << "connecting" << false << "";
    }

    void statusAdvice()
    {
        QFETCH(QString, status);
        QFETCH(bool, unreachable);
        QFETCH(QString, key);
        // No advice becomes an empty string, which equals the "" of the rows that expect none.
        QCOMPARE(instancepanel::statusAdviceKey(status, unreachable).value_or(QString()), key);
    }
};

QTEST_GUILESS_MAIN(InstancePanelRulesTest)
#include "InstancePanelRulesTest.moc"
