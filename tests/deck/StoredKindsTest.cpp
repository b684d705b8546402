// The kinds a stored record names by text: each value is written as its text and read
// back as itself, and a text no value has is refused.

#include "deck/ScheduleStep.h"
#include "deck/StepAction.h"

#include <QMetaEnum>
#include <QtTest>

using namespace quenza;

class StoredKindsTest : public QObject {
    Q_OBJECT

private slots:
    // Every value, so a new one without a text of its own fails here.
    void stepActionsRoundTrip()
    {
        const QMetaEnum actions = QMetaEnum::fromType<StepAction::Action>();
        QStringList texts;
        for (int i = 0; i < actions.keyCount(); ++i) {
            const auto action = StepAction::Action(actions.value(i));
            const QString text = StepAction::text(action);
            QVERIFY2(!text.isEmpty(), actions.key(i));
            QCOMPARE(StepAction::fromText(text), std::optional(action));
            texts.append(text);
        }
        QCOMPARE(texts, (QStringList{"hotkey", "combo", "schedule", "gap"}));
    }

    void unknownStepActionsAreRefused_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << "";
        QTest::newRow("another case") << "Gap";
        QTest::newRow("the cycle's own name") << "cycle";
        QTest::newRow("padded") << " hotkey";
    }
    void unknownStepActionsAreRefused()
    {
        QFETCH(QString, text);
        QCOMPARE(StepAction::fromText(text), std::nullopt);
    }

    // A step whose action this version does not know names none, and is written back
    // as it was stored.
    void aStepKeepsAnActionItDoesNotKnow_data()
    {
        QTest::addColumn<QByteArray>("stored");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("unknown text") << QByteArray(R"({"action":"wave","target":"h1"})")
                                      << QByteArray(R"({"action":"wave","target":"h1"})");
        QTest::newRow("not a text") << QByteArray(R"({"action":3,"target":""})")
                                    << QByteArray(R"({"action":"","target":""})");
        QTest::newRow("absent") << QByteArray(R"({"target":"h1"})") << QByteArray(R"({"target":"h1","action":""})");
    }
    void aStepKeepsAnActionItDoesNotKnow()
    {
        QFETCH(QByteArray, stored);
        QFETCH(QByteArray, written);
        const ScheduleStep step = ScheduleStep::fromJson(Json::parse(stored.toStdString()));
        QCOMPARE(step.action, std::nullopt);
        QCOMPARE(QByteArray::fromStdString(step.toJson().dump()), written);
    }
};

QTEST_GUILESS_MAIN(StoredKindsTest)
#include "StoredKindsTest.moc"
