// Building the deck for a model of 500 hotkeys, automatic icons included.
#include "FakeModelLookupHost.h"
#include "ManualScheduler.h"
#include "SeededRandom.h"
#include "deck/AutoIcon.h"
#include "deck/DeckBuilding.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"

#include <benchmark/benchmark.h>

using namespace quenza;

namespace {

// Names as models have them: prefixes, several languages, some that match no keyword.
Json hotkeyList(int count)
{
    static const char *names[] = {"[Face]Smile",   "Cat Ears",   "【表情】生气", "Wink",
                                  "Blonde hair",   "髪色 変更",  "Glasses on",   "Heart hands",
                                  "Jacket",        "Sparkle FX", "Qzx special",  "Tail wag",
                                  "Reset colours", "Sleep",      "マイク",       "Toggle 17"};
    Json list = Json::array();
    for (int i = 0; i < count; ++i) {
        list.push_back(Json{{"name", std::string(names[i % 16]) + " " + std::to_string(i)},
                            {"type", i % 5 == 0 ? "ArtMeshColorPreset" : "ToggleExpression"},
                            {"file", ""},
                            {"hotkeyID", "hk" + std::to_string(i)},
                            {"keyCombination", Json::array()}});
    }
    return list;
}

void BM_BuildCardsWithAutoIcons(benchmark::State &state)
{
    const Json list = hotkeyList(int(state.range(0)));
    const QHash<QString, HotkeyMeta> noMeta;
    for (auto _ : state) {
        std::vector<DeckHotkey> cards = deck::buildDeckHotkeys(list, noMeta, {});
        for (DeckHotkey &h : cards) {
            if (!h.icon) {
                const QString icon = autoIcon(h.name);
                if (!icon.isEmpty())
                    h.icon = icon;
            }
        }
        benchmark::DoNotOptimize(cards);
    }
}
BENCHMARK(BM_BuildCardsWithAutoIcons)->Arg(500)->Unit(benchmark::kMillisecond);

// The whole hotkey list arrival of a new model: profile read, cards, prefixes, orders,
// automatic icons and the profile save that stores them.
void BM_HotkeyListArrival(benchmark::State &state)
{
    const Json list = hotkeyList(int(state.range(0)));
    KeyValueStore kv;
    testing::FakeModelLookupHost host;
    testing::ManualScheduler scheduler;
    testing::SeededRandom random;
    DeckStore deck(kv, host, scheduler, random);
    deck.followModel(QStringLiteral("model"));
    for (auto _ : state) {
        state.PauseTiming();
        DeckStorage(kv).clearModelSettings(QStringLiteral("model")); // every icon is chosen again
        state.ResumeTiming();
        auto task = deck.applyHotkeyList(list, QString(), QString());
        benchmark::DoNotOptimize(deck.hotkeys().data());
    }
}
BENCHMARK(BM_HotkeyListArrival)->Arg(500)->Unit(benchmark::kMillisecond);

// The same list arriving again (after a reconnect): every hotkey has its stored settings
// and icon, so nothing is chosen or saved.
void BM_HotkeyListArrivalKnownModel(benchmark::State &state)
{
    const Json list = hotkeyList(int(state.range(0)));
    KeyValueStore kv;
    testing::FakeModelLookupHost host;
    testing::ManualScheduler scheduler;
    testing::SeededRandom random;
    DeckStore deck(kv, host, scheduler, random);
    deck.followModel(QStringLiteral("model"));
    auto first = deck.applyHotkeyList(list, QString(), QString());
    deck.saveProfile();
    for (auto _ : state) {
        auto task = deck.applyHotkeyList(list, QString(), QString());
        benchmark::DoNotOptimize(deck.hotkeys().data());
    }
}
BENCHMARK(BM_HotkeyListArrivalKnownModel)->Arg(500)->Unit(benchmark::kMillisecond);

} // namespace
