// VTube Studio refusing a card's trigger, over the mock on 127.0.0.1: the card keeps a
// short reason for a few seconds, one at a time, and the log says which refusal it was.

#include "LoopbackDeckRig.h"
#include "VtsTestSupport.h"
#include "Timings.h"

#include <QLoggingCategory>
#include <QRegularExpression>
#include <QtTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

// Real milliseconds, for work that crosses the loopback socket. It is unrelated to rig.scheduler,
// whose time moves by advance().
constexpr int Wait = 5000;

// One mock server and the deck connected to it, with helpers to set refusals by hotkey id and read
// back what the card shows.
struct Rig : LoopbackDeckRig {
    Rig() : LoopbackDeckRig(1) {}

    // Wait for this before using the deck: the cards arrive asynchronously, and deck->hotkey(id)
    // is dereferenced below without a null check.
    bool ready() const { return deck->hotkeys().size() == 14; }
    // The index is a position in the first mock model's hotkey list and is not range-checked.
    QString id(int index) const { return servers[0]->engine().models()[0].hotkeys[size_t(index)].id; }
    // The error stays set for that hotkey until allow(), and a second call for the same id
    // replaces the first.
    void refuse(const QString &hotkeyId, int errorId)
    {
        servers[0]->engine().behaviour().triggerRefusals[hotkeyId] = errorId;
    }
    // Lifts the refusals of all hotkeys at once, but leaves reasons already on the cards alone.
    void allow() { servers[0]->engine().behaviour().triggerRefusals.clear(); }
    // Triggers the card and waits for the pipeline's result.
    std::optional<bool> trigger(const QString &hotkeyId)
    {
        // qWaitFor keeps the event loop turning so the reply can arrive. The value is read only
        // after done(), because qFatal aborts on a timeout.
        auto outcome = start(deck->triggerHotkey(hotkeyId));
        if (!QTest::qWaitFor([&] { return outcome->done(); }, Wait))
            qFatal("the trigger did not finish");
        return *outcome->value;
    }
    std::optional<QString> reason(const QString &hotkeyId) const { return deck->refusalReason(hotkeyId); }
};

} // namespace

class DeckRefusalsTest : public QObject {
    Q_OBJECT
private slots:
    void eachRefusalHasItsReason_data()
    {
        QTest::addColumn<int>("errorId");
        QTest::addColumn<QString>("key");
        QTest::newRow("queue full") << 200 << "refusedQueueFull";
        QTest::newRow("no model") << 201 << "refusedNoModel";
        QTest::newRow("not found") << 202 << "refusedNotFound";
        QTest::newRow("cooldown not over") << 203 << "refusedCooldown";
        QTest::newRow("data invalid") << 204 << "refusedDataInvalid";
        QTest::newRow("busy (windows open)") << 205 << "refusedBusy";
        QTest::newRow("unknown execution failure") << 206 << "refusedOther";
        QTest::newRow("item gone") << 207 << "refusedItemGone";
    }

    void eachRefusalHasItsReason()
    {
        QFETCH(int, errorId);
        QFETCH(QString, key);
        Rig rig;
        QTRY_VERIFY_WITH_TIMEOUT(rig.ready(), Wait);
        const QString sepia = rig.id(9);
        rig.refuse(sepia, errorId);
        QLoggingCategory::setFilterRules(QStringLiteral("quenza.deck.debug=true"));
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("refused .* error %1").arg(errorId)));
        QCOMPARE(rig.trigger(sepia), std::optional<bool>(false));
        QLoggingCategory::setFilterRules(QString());
        QCOMPARE(rig.reason(sepia), std::optional<QString>(key));
        QVERIFY(!rig.deck->hotkey(sepia)->enabled);

        rig.scheduler.advance(testing::timing::refusalShownMs - 1);
        QCOMPARE(rig.reason(sepia), std::optional<QString>(key));
        rig.scheduler.advance(1);
        QCOMPARE(rig.reason(sepia), std::nullopt);
    }

    void refusalsDoNotStack()
    {
        Rig rig;
        QTRY_VERIFY_WITH_TIMEOUT(rig.ready(), Wait);
        const QString sepia = rig.id(9);
        rig.refuse(sepia, 203);
        QCOMPARE(rig.trigger(sepia), std::optional<bool>(false));
        rig.scheduler.advance(2000);
        // The same refusal again: one reason, shown afresh from now.
        QCOMPARE(rig.trigger(sepia), std::optional<bool>(false));
        rig.scheduler.advance(testing::timing::refusalShownMs - 1);
        QCOMPARE(rig.reason(sepia), std::optional<QString>(QStringLiteral("refusedCooldown")));
        // Another refusal replaces the text.
        rig.refuse(sepia, 205);
        QCOMPARE(rig.trigger(sepia), std::optional<bool>(false));
        QCOMPARE(rig.reason(sepia), std::optional<QString>(QStringLiteral("refusedBusy")));
        rig.scheduler.advance(testing::timing::refusalShownMs);
        QCOMPARE(rig.reason(sepia), std::nullopt);
    }

    void acceptedTriggerClearsTheReason()
    {
        Rig rig;
        QTRY_VERIFY_WITH_TIMEOUT(rig.ready(), Wait);
        const QString sepia = rig.id(9);
        const QString beach = rig.id(12);
        rig.refuse(sepia, 205);
        rig.refuse(beach, 205);
        QCOMPARE(rig.trigger(sepia), std::optional<bool>(false));
        QCOMPARE(rig.trigger(beach), std::optional<bool>(false));
        // Both refusals are lifted, but only sepia is triggered again, so beach shows whether a
        // success clears more than its own card.
        rig.allow();
        QCOMPARE(rig.trigger(sepia), std::optional<bool>(true));
        QCOMPARE(rig.reason(sepia), std::nullopt);
        // Each card keeps its own reason.
        QCOMPARE(rig.reason(beach), std::optional<QString>(QStringLiteral("refusedBusy")));
    }

    void failuresWithoutARefusalShowNothing()
    {
        Rig rig;
        QTRY_VERIFY_WITH_TIMEOUT(rig.ready(), Wait);
        const QString sepia = rig.id(9);
        // VTube Studio does not answer: the trigger times out, with no reason to give.
        rig.server().engine().behaviour().unanswered.insert(QStringLiteral("HotkeyTriggerRequest"));
        auto outcome = start(rig.deck->triggerHotkey(sepia));
        // The time-out runs from the request sent: it has been once the mock holds it.
        QTRY_VERIFY_WITH_TIMEOUT(!rig.server().engine().requestsOfType(QStringLiteral("HotkeyTriggerRequest")).empty(),
                                 Wait);
        rig.scheduler.advance(testing::timing::requestTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(outcome->done(), Wait);
        QCOMPARE(*outcome->value, std::optional<bool>(false));
        QCOMPARE(rig.reason(sepia), std::nullopt);
    }
};

QTEST_GUILESS_MAIN(DeckRefusalsTest)
#include "DeckRefusalsTest.moc"
