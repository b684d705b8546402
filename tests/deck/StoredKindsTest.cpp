// The kinds a stored record names by text: each value is written as its text and read
// back as itself, and a text no value has is refused.

#include "deck/PlayMode.h"
#include "deck/Schedule.h"
#include "deck/ScheduleStep.h"
#include "deck/StepAction.h"
#include "deck/StepMode.h"

#include <QMetaEnum>
#include <QtTest>

using namespace quenza;

namespace {

// Every value of the enum is written as a text of its own and read back as itself, so
// a new value without a text fails here; the texts are the ones stored.
template <typename Enum>
QStringList roundTrip(QString (*text)(Enum), std::optional<Enum> (*fromText)(const QString &))
{
    const QMetaEnum values = QMetaEnum::fromType<Enum>();
    QStringList texts;
    for (int i = 0; i < values.keyCount(); ++i) {
        const auto value = Enum(values.value(i));
        const QString written = text(value);
        if (written.isEmpty() || fromText(written) != std::optional(value))
            return {QStringLiteral("no round trip for ") + QLatin1String(values.key(i))};
        texts.append(written);
    }
    return texts;
}

} // namespace

class StoredKindsTest : public QObject {
    Q_OBJECT

private slots:
    void everyValueRoundTrips()
    {
        QCOMPARE(roundTrip(&StepAction::text, &StepAction::fromText),
                 (QStringList{"hotkey", "combo", "schedule", "gap"}));
        QCOMPARE(roundTrip(&StepMode::text, &StepMode::fromText), (QStringList{"toggle", "set on", "set off"}));
        QCOMPARE(roundTrip(&PlayMode::text, &PlayMode::fromText), (QStringList{"times", "loop"}));
    }

    void unknownTextsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("another case") << "Gap";
        QTest::newRow("padded") << " loop";
        QTest::newRow("the enum's own name") << "SetOn";
        QTest::newRow("a near miss") << "set_on";
        QTest::newRow("the cycle's name in the UI") << "cycle";
    }
    void unknownTextsAreRefused()
    {
        QFETCH(QString, text);
        QCOMPARE(StepAction::fromText(text), std::nullopt);
        QCOMPARE(StepMode::fromText(text), std::nullopt);
        QCOMPARE(PlayMode::fromText(text), std::nullopt);
    }

    // A step or cycle whose kinds this version does not know names none, and is
    // written back as it was stored.
    void unknownKindsAreKeptAsStored_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("step, unknown action and mode")
            << QByteArray(R"({"action":"wave","target":"h1","mode":"flip"})")
            << QByteArray(R"({"action":"wave","target":"h1","mode":"flip"})");
        QTest::newRow("step, action and mode not texts")
            << QByteArray(R"({"action":3,"target":"","mode":1})") << QByteArray(R"({"action":"","target":""})");
        QTest::newRow("step, both absent")
            << QByteArray(R"({"target":"h1"})") << QByteArray(R"({"target":"h1","action":""})");
    }
    void unknownKindsAreKeptAsStored()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, written);
        const ScheduleStep step = ScheduleStep::fromJson(Json::parse(stored.toStdString()));
        QCOMPARE(step.action, std::nullopt);
        QCOMPARE(step.mode, std::nullopt);
        QCOMPARE(QByteArray::fromStdString(step.toJson().dump()), written);
    }

    void aCycleKeepsAPlayModeItDoesNotKnow()
    {
        const Schedule unknown = Schedule::fromJson(Json::parse(R"({"id":"s1","playMode":"forever"})"));
        QCOMPARE(unknown.playMode, std::nullopt);
        QVERIFY(!unknown.isCounted());
        QCOMPARE(unknown.toJson()["playMode"], Json("forever"));
        // Absent, or not a text: a counted cycle.
        for (const char *stored : {R"({"id":"s1"})", R"({"id":"s1","playMode":2})"}) {
            const Schedule counted = Schedule::fromJson(Json::parse(stored));
            QCOMPARE(counted.playMode, std::optional(PlayMode::Times));
            QCOMPARE(counted.toJson()["playMode"], Json("times"));
        }
    }
};

QTEST_GUILESS_MAIN(StoredKindsTest)
#include "StoredKindsTest.moc"
