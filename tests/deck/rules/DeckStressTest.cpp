// Long runs of what a streamer does for hours: cycles started and stopped, the deck
// rebuilt by imports, clears and model switches. Nothing may pile up: after each round
// the live timers and the requests waiting for VTube Studio are back to where they were.
// The sanitizer build runs these too, where every object left behind is a reported leak.
#include "DeckFixture.h"

#include "deck/LocalDataMirror.h"
#include "deck/SettingsExport.h"
#include "Timings.h"

#include <QTest>

using namespace quenza;
using namespace quenza::testing;

namespace {

ScheduleStep step(const Json &fields)
{
    return ScheduleStep::fromJson(fields);
}

Schedule cycle(const char *id, std::vector<ScheduleStep> steps, PlayMode::Mode playMode = PlayMode::Times)
{
    Schedule s;
    s.id = QLatin1String(id);
    s.name = QLatin1String(id);
    s.playMode = playMode;
    s.steps = std::move(steps);
    return s;
}

int pendingRequests(DeckStore &deck)
{
    int pending = 0;
    for (VtsClient *client : deck.instanceRegistry()->clients())
        pending += client->pendingRequestCount();
    return pending;
}

mock::MockModel secondModel()
{
    mock::MockModel model = DeckFixture::testModel();
    model.id = QStringLiteral("model-second");
    model.name = QStringLiteral("Second");
    model.hotkeys.resize(4);
    return model;
}

// Settles the deck: every answer arrives, every short timer (auto-off, the ordered
// triggers' gaps, the floor between passes) runs out.
void settle(DeckFixture &f)
{
    f.scheduler.advance(2'000);
}

} // namespace

class DeckStressTest : public QObject {
    Q_OBJECT
private slots:
    void thousandCycleStartsAndStops();
    void hundredDeckRebuilds();
};

// A looping cycle, a ring of two cycles that start each other and the continuous loop,
// each started and stopped at a different moment of its run, a thousand times.
void DeckStressTest::thousandCycleStartsAndStops()
{
    DeckFixture f;
    f.deck().setSchedules(
        {cycle("L",
               {step({{"action", "hotkey"}, {"target", "A"}}),
                step({{"action", "gap"}, {"target", ""}, {"delay", 0.4}}),
                step({{"action", "hotkey"}, {"target", "Anim"}, {"delay", 0.3}})},
               PlayMode::Loop),
         cycle("P", {step({{"action", "hotkey"}, {"target", "B"}}), step({{"action", "schedule"}, {"target", "Q"}})}),
         cycle("Q",
               {step({{"action", "hotkey"}, {"target", "Smile"}, {"mode", "toggle"}}),
                step({{"action", "schedule"}, {"target", "P"}})})});
    f.deck().setPermaLoop(cycle(
        "loop",
        {step({{"action", "hotkey"}, {"target", "C"}}), step({{"action", "gap"}, {"target", ""}, {"delay", 0.2}})}));
    settle(f);
    const int timersAtRest = f.scheduler.pendingCount();
    QCOMPARE(pendingRequests(f.deck()), 0);

    const QString ids[] = {QStringLiteral("L"), QStringLiteral("P"), QStringLiteral("Q"), DeckStore::PermaLoopId};
    for (int round = 0; round < 1000; ++round) {
        const QString &id = ids[round % 4];
        f.deck().triggerSchedule(id);
        QVERIFY(f.deck().runningSchedules().contains(id));
        // Somewhere in its first few passes: in a gap, on a step, while an answer is due.
        f.scheduler.advance((round * 337) % 3'000);
        f.deck().stopSchedule(id);
        QVERIFY2(f.deck().runningSchedules().isEmpty(), qPrintable(QString::number(round)));
        settle(f);
        QVERIFY2(f.scheduler.pendingCount() == timersAtRest,
                 qPrintable(QStringLiteral("round %1: %2 timers, %3 at rest")
                                .arg(round)
                                .arg(f.scheduler.pendingCount())
                                .arg(timersAtRest)));
        QCOMPARE(pendingRequests(f.deck()), 0);
    }
    QVERIFY(f.triggered().size() > 1000);
    QCOMPARE(f.transport.liveSocketCount(), 1);
}

// Each round does what reloads the deck (an import, then a clear of the current model's
// settings), rebuilding the store and its connections as a reload does, with VTube
// Studio switching its model in between.
void DeckStressTest::hundredDeckRebuilds()
{
    DeckFixture f;
    f.vts().replaceModels({DeckFixture::testModel(), secondModel()});
    LocalDataMirror mirror(f.kv, f.host, f.scheduler);
    mirror.install();
    const auto rebuild = [&] {
        f.store.reset();
        f.store = std::make_unique<DeckStore>(f.kv, f.host, f.scheduler, f.random);
        f.store->startConnections(f.transport);
        settle(f);
        QCOMPARE(f.deck().instanceRegistry()->clients().front()->status(), VtsStatus::Connected);
    };
    rebuild();
    f.deck().setHotkeyMeta(QStringLiteral("A"), Json{{"cooldown", 2}});
    f.deck().setSchedules({cycle("L", {step({{"action", "hotkey"}, {"target", "A"}, {"delay", 1}})}, PlayMode::Loop)});
    const QString exported = f.deck().exportSettings();
    settle(f);
    const int timersAtRest = f.scheduler.pendingCount();

    for (int round = 0; round < 100; ++round) {
        const QString model = round % 2 ? QStringLiteral("model-second") : QStringLiteral("model-test");
        QVERIFY(f.vts().loadModel(model));
        f.scheduler.advance(testing::timing::modelPollMs);
        QCOMPARE(f.deck().currentModelId(), std::optional<QString>(model));
        f.deck().triggerSchedule(QStringLiteral("L"));
        f.scheduler.advance(1'500);

        QVERIFY(f.deck().importSettings(exported));
        rebuild();
        // The export holds the first model's profile only.
        QCOMPARE(f.deck().schedules().size(), size_t(model == QLatin1String("model-test") ? 1 : 0));
        f.deck().clearModelSettings(model);
        rebuild();
        QVERIFY(f.deck().schedules().empty());

        QCOMPARE(f.transport.liveSocketCount(), 1);
        QVERIFY2(f.scheduler.pendingCount() == timersAtRest,
                 qPrintable(QStringLiteral("round %1: %2 timers, %3 at rest")
                                .arg(round)
                                .arg(f.scheduler.pendingCount())
                                .arg(timersAtRest)));
        QCOMPARE(pendingRequests(f.deck()), 0);
    }
}

QTEST_GUILESS_MAIN(DeckStressTest)
#include "DeckStressTest.moc"
