// The small rules of the VTube Studio link: effect kinds, auto-off delays, the
// reset-color test, the instances panel and the stored token.

#include "vts/EffectKind.h"
#include "vts/InstancePanelRules.h"
#include "vts/ResetColorHotkey.h"
#include "vts/StoredToken.h"

#include <QtTest>

using namespace quenza;

// Lets an EffectKind be stored in the data tables below, both as an expected result and as an
// input.
Q_DECLARE_METATYPE(quenza::EffectKind)

class VtsRulesTest : public QObject {
    Q_OBJECT

private slots:
    // Three kinds are tied to known type names. Any other name in the table, known or not, falls
    // back to Toggle, so a hotkey type added to VTube Studio later still gets a usable kind.
    void effectKinds_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<EffectKind>("kind");
        QTest::newRow("expression") << "ToggleExpression" << EffectKind::Expression;
        QTest::newRow("color preset") << "ArtMeshColorPreset" << EffectKind::ColorPreset;
        QTest::newRow("animation") << "TriggerAnimation" << EffectKind::OneShot;
        QTest::newRow("move") << "MoveModel" << EffectKind::OneShot;
        QTest::newRow("overlay") << "ScreenColorOverlay" << EffectKind::Toggle;
        QTest::newRow("item scene") << "ToggleItemScene" << EffectKind::Toggle;
        QTest::newRow("unknown") << "SomethingNew" << EffectKind::Toggle;
        // The name has to match exactly: in lower case the expression type is just another unknown
        // name.
        QTest::newRow("case matters") << "toggleexpression" << EffectKind::Toggle;
    }

    void effectKinds()
    {
        QFETCH(QString, type);
        QFETCH(EffectKind, kind);
        QCOMPARE(effectKind(type), kind);
    }

    // The delays are in milliseconds, the input in seconds. Only two kinds switch off by
    // themselves: a one-shot after a fixed second, and an expression after its own time, if it has
    // one.
    void autoOffDelays_data()
    {
        QTest::addColumn<EffectKind>("kind");
        QTest::addColumn<double>("seconds");
        QTest::addColumn<qint64>("delay"); // -1: none
        QTest::newRow("one-shot") << EffectKind::OneShot << 0.0 << qint64(1000);
        // The 7 seconds change nothing: the result is the same 1000 as with 0.
        QTest::newRow("one-shot ignores seconds") << EffectKind::OneShot << 7.0 << qint64(1000);
        QTest::newRow("expression with time") << EffectKind::Expression << 2.5 << qint64(2500);
        // 1.0006 s is 1000.6 ms, which rounds to 1001; cutting off the fraction would give 1000.
        QTest::newRow("expression rounds") << EffectKind::Expression << 1.0006 << qint64(1001);
        QTest::newRow("expression without time") << EffectKind::Expression << 0.0 << qint64(-1);
        // A negative time counts like 0, as no time at all, and must not become a delay in the
        // past.
        QTest::newRow("expression negative") << EffectKind::Expression << -3.0 << qint64(-1);
        // Color presets and toggles stay on until something switches them off, even when a time of
        // 4 seconds comes with them.
        QTest::newRow("color") << EffectKind::ColorPreset << 4.0 << qint64(-1);
        QTest::newRow("toggle") << EffectKind::Toggle << 4.0 << qint64(-1);
    }

    void autoOffDelays()
    {
        QFETCH(EffectKind, kind);
        QFETCH(double, seconds);
        QFETCH(qint64, delay);
        const auto result = autoOffDelay(kind, seconds);
        // No delay is mapped to -1 so that one column can hold both cases. This works because a
        // real delay is never negative.
        QCOMPARE(result.value_or(-1), delay);
    }

    // A hotkey qualifies only when two things hold: its type is about color, tint or an overlay,
    // and its name contains a word for resetting. The last two rows each break one of the
    // conditions.
    void resetColorTest_data()
    {
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("qualifies");
        QTest::newRow("reset preset") << "ArtMeshColorPreset"
                                      << "Reset Colours" << true;
        // Spaces are ignored even within a word, so "De fault" is read as "default".
        QTest::newRow("spaces inside the word") << "ArtMeshColorPreset"
                                                << "De fault" << true;
        QTest::newRow("chinese") << "ArtMeshColorPreset"
                                 << "顏色 還原" << true;
        QTest::newRow("simplified") << "ArtMeshColorPreset"
                                    << "颜色重置" << true;
        // Upper and lower case do not matter in the name, and the word may stand after others.
        QTest::newRow("overlay none") << "ScreenColorOverlay"
                                      << "Overlay NONE" << true;
        QTest::newRow("tint type") << "CustomTint"
                                   << "normal" << true;
        QTest::newRow("colour spelling in the type") << "ColourThing"
                                                     << "Clear" << true;
        // The type fits, but nothing in the name speaks of a reset; a preset that applies a color
        // must not be taken for one that removes it.
        QTest::newRow("color name only") << "ArtMeshColorPreset"
                                         << "Blush Pink" << false;
        // The reverse case: the name says "Reset", but the type is an expression.
        QTest::newRow("not a color type") << "ToggleExpression"
                                          << "Reset" << false;
    }

    void resetColorTest()
    {
        QFETCH(QString, type);
        QFETCH(QString, name);
        QFETCH(bool, qualifies);
        QCOMPARE(isResetColorHotkey(type, name), qualifies);
    }

    // The accepted range is 1 to 65535, with both ends and their outer neighbours in the table.
    // The whole text has to be one integer, apart from spaces around it, so "8002abc" is refused
    // rather than read as 8002.
    void portText_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("accepted"); // 0: refused
        QTest::newRow("new port") << "8002" << 8002;
        QTest::newRow("surrounding space") << " 8003 " << 8003;
        QTest::newRow("lowest") << "1" << 1;
        QTest::newRow("highest") << "65535" << 65535;
        // Refused only because the test below passes 8001 as a port already in use; the number
        // itself is valid.
        QTest::newRow("duplicate") << "8001" << 0;
        QTest::newRow("zero") << "0" << 0;
        QTest::newRow("too high") << "65536" << 0;
        // Too large for a 32-bit integer, so it must be refused and not wrap round to some valid
        // port.
        QTest::newRow("huge") << "99999999999999" << 0;
        QTest::newRow("negative") << "-1" << 0;
        QTest::newRow("fraction") << "8002.5" << 0;
        QTest::newRow("text") << "abc" << 0;
        QTest::newRow("number and text") << "8002abc" << 0;
        QTest::newRow("empty") << "" << 0;
    }

    void portText()
    {
        QFETCH(QString, text);
        QFETCH(int, accepted);
        // 0 can stand for "refused" because it is never an acceptable port itself.
        QCOMPARE(instancepanel::acceptPortText(text, {8001}).value_or(0), accepted);
    }

    void labelsAndStatusTexts()
    {
        QCOMPARE(instancepanel::addedInstanceLabel(QStringLiteral("Port"), 8002), QStringLiteral("Port 8002"));
        // The word comes from the caller, already translated; the function only adds a space and
        // the number.
        QCOMPARE(instancepanel::addedInstanceLabel(QStringLiteral("連接埠"), 8003), QStringLiteral("連接埠 8003"));

        const QList<std::pair<QString, QString>> keys = {
            {"connected", "stConnected"}, {"connecting", "stConnecting"}, {"awaitingAuth", "stAuth"},
            {"disconnected", "stLost"},   {"error", "stError"},
        };
        // A status without a key turns into an empty string, so the comparison fails cleanly
        // instead of dereferencing an empty optional.
        for (const auto &[status, key] : keys)
            QCOMPARE(instancepanel::statusTextKey(status).value_or(QString()), key);
        // An unknown status has no text at all, not a default one.
        QVERIFY(!instancepanel::statusTextKey(QStringLiteral("paused")));
        // A refused prompt says how to ask again, until the connection is made.
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("error"), true), QStringLiteral("stDenied"));
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("disconnected"), true), QStringLiteral("stDenied"));
        // A working connection outranks the earlier refusal, so the flag need not be cleared for
        // the text to be right.
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("connected"), true), QStringLiteral("stConnected"));
        // So does an access withdrawn in VTube Studio.
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("error"), false, true), QStringLiteral("stWithdrawn"));
        // The notice also stays while a new attempt is under way, instead of giving way to
        // "stConnecting".
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("connecting"), false, true),
                 QStringLiteral("stWithdrawn"));
        QCOMPARE(instancepanel::statusTextKey(QStringLiteral("connected"), false, true), QStringLiteral("stConnected"));

        using instancepanel::StatusTone;
        // The tone follows from the status alone, without the two flags. Error and disconnected
        // share the danger tone, while the two waiting states differ: the one that needs the user
        // stands out from plain connecting.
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
        QTest::newRow("nothing answers") << "error" << true << "advApiAccess";
        QTest::newRow("nothing answers, trying again") << "connecting" << true << "advApiAccess";
        QTest::newRow("nothing answers, closed") << "disconnected" << true << "advApiAccess";
        // The same status as in "nothing answers", but here something did answer, so advice about
        // the API setting and port would mislead. The unreachable flag makes the difference, not
        // the status.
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
        QCOMPARE(instancepanel::statusAdviceKey(status, unreachable).value_or(QString()), key);
    }

    void storedTokenRoundTrip()
    {
        const std::optional<QString> token = QStringLiteral("a1b2c3d4e5f6");
        const auto sealed = storedtoken::seal(token);
        // Stops here when sealing fails, since the checks below dereference the result.
        QVERIFY(sealed);
        QCOMPARE(storedtoken::open(sealed), token);
        // Having no token is passed through in both directions and never becomes a stored value.
        QVERIFY(!storedtoken::seal(std::nullopt));
        QVERIFY(!storedtoken::open(std::nullopt));
#ifdef Q_OS_WIN
        // The prefix marks a protected value. When a token is opened, it tells such a value from a
        // plain one.
        QVERIFY(sealed->startsWith(QStringLiteral("dpapi:")));
        // The token must not appear as readable text in what gets stored.
        QVERIFY(!sealed->contains(*token));
#else
        QCOMPARE(sealed, token); // relies on the per-user data file
#endif
    }

    // The prefix decides between the two cases: text without it is returned unchanged, text with
    // it has to decrypt or gives nothing. The second check has no platform condition, so elsewhere
    // than on Windows a prefixed value must not come back as a plain token either.
    void storedTokenFromOlderFilesOrElsewhere()
    {
        // An older, unprotected value is used as it is.
        QCOMPARE(storedtoken::open(QStringLiteral("plain-old-token")), QStringLiteral("plain-old-token"));
        // A value that does not decrypt here (another user, another machine) gives no token.
        QVERIFY(!storedtoken::open(QStringLiteral("dpapi:bm90IGEgYmxvYg==")));
    }
};

QTEST_GUILESS_MAIN(VtsRulesTest)
#include "VtsRulesTest.moc"
