// The trigger pipeline's bookkeeping on a 500-hotkey deck with a chain of 100
// conditions, and the start of a 1,000-step cycle. VTube Studio is the mock engine
// behind the in-memory transport, answering at once; time is the manual scheduler's.
#include "FakeHostServices.h"
#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "MockVtsEngine.h"
#include "SeededRandom.h"
#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"

#include <benchmark/benchmark.h>

using namespace quenza;
using namespace quenza::testing;

namespace {

constexpr int Hotkeys = 500;
constexpr int ChainLength = 100;

mock::MockModel bigModel()
{
    mock::MockModel model;
    model.id = QStringLiteral("big");
    model.name = QStringLiteral("Big");
    for (int i = 0; i < Hotkeys; ++i) {
        const QString id = QStringLiteral("h%1").arg(i);
        model.hotkeys.push_back(
            {id, QStringLiteral("Toggle %1").arg(i), QStringLiteral("ChangeBackground"), {}, {}, {}, {}});
    }
    return model;
}

// A deck following one connected mock VTube Studio on port 8001.
struct Rig {
    Rig() : engine({bigModel()}, scheduler)
    {
        transport.attachEngine(8001, engine);
        deck = std::make_unique<DeckStore>(kv, host, scheduler, random);
        deck->startConnections(transport);
        scheduler.runDue();
        if (deck->hotkeys().size() != size_t(Hotkeys))
            qFatal("the deck did not load the model");
    }

    // h1 needs h0 on, h2 needs h1 on, … up to h100; all start on.
    void chainConditions()
    {
        for (int i = 0; i <= ChainLength; ++i) {
            Json fields{{"enabled", true}};
            if (i > 0)
                fields["conditions"] = Json::array({Json{{"hotkeyId", "h" + std::to_string(i - 1)}, {"state", "on"}}});
            deck->setHotkeyMeta(QStringLiteral("h%1").arg(i), fields);
        }
    }

    ManualScheduler scheduler;
    SeededRandom random;
    FakeHostServices host;
    KeyValueStore kv;
    mock::MockVtsEngine engine;
    FakeVtsTransport transport{scheduler};
    std::unique_ptr<DeckStore> deck;
};

QCoro::Task<void> runTrigger(DeckStore &deck, QString id, std::optional<bool> &out)
{
    out = co_await deck.triggerHotkey(id);
}

// On the chain of conditions, triggering h0 flips it; each switch-off lets the sweep walk down the chain six links at a time,
// and once the chain is off every trigger still checks all hundred conditions.
void BM_TriggerHotkeyWithConditionChain(benchmark::State &state)
{
    Rig rig;
    rig.chainConditions();
    std::optional<bool> result;
    for (auto _ : state) {
        runTrigger(*rig.deck, QStringLiteral("h0"), result);
        rig.scheduler.runDue();
        if (result != std::optional<bool>(true))
            state.SkipWithError("the trigger did not succeed");
    }
    state.counters["stored_bytes"] = double(rig.kv.value(DeckStorage::ConfigKey).size());
}
BENCHMARK(BM_TriggerHotkeyWithConditionChain)->Unit(benchmark::kMicrosecond);

// The same state change without the request round trip: flip, sweep, save.
void BM_BookkeepingOnly(benchmark::State &state)
{
    Rig rig;
    rig.chainConditions();
    for (auto _ : state)
        rig.deck->toggleHotkeyEnabled(QStringLiteral("h0"));
}
BENCHMARK(BM_BookkeepingOnly)->Unit(benchmark::kMicrosecond);

// The profile write that ends every action.
void BM_SaveProfileOnly(benchmark::State &state)
{
    Rig rig;
    rig.chainConditions();
    for (auto _ : state)
        rig.deck->saveProfile();
}
BENCHMARK(BM_SaveProfileOnly)->Unit(benchmark::kMicrosecond);

// Starting (and, untimed, stopping) a cycle of 1,000 hotkey steps one second apart.
void BM_StartThousandStepCycle(benchmark::State &state)
{
    Rig rig;
    Schedule cycle;
    cycle.id = QStringLiteral("s1");
    for (int i = 0; i < 1000; ++i)
        cycle.steps.push_back(ScheduleStep::fromJson(
            Json{{"action", "hotkey"}, {"target", "h" + std::to_string(i % Hotkeys)}, {"delay", 1}}));
    rig.deck->setSchedules({cycle});
    for (auto _ : state) {
        rig.deck->triggerSchedule(QStringLiteral("s1"));
        state.PauseTiming();
        rig.deck->stopSchedule(QStringLiteral("s1"));
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartThousandStepCycle)->Unit(benchmark::kMicrosecond);

} // namespace
