// A model switched in VTube Studio (the mock, over loopback, real time) until the new
// model's deck is drawn: through VTube Studio's ModelLoadedEvent, and through the
// model poll that a VTube Studio without events leaves. The poll's figure is the
// time to its next tick (0-2.5 s, half that on average) plus the same work.

#include "BenchWindow.h"
#include "MockDeck.h"
#include "MockModelHost.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "deck/DeckScanAccess.h"
#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "motion/IdleMotion.h"
#include "motion/ScanRunner.h"
#include "views/DeckView.h"
#include "views/ViewServices.h"
#include "views/style/FontLibrary.h"
#include "views/style/Theme.h"
#include "views/text/TextTables.h"
#include "views/text/Translator.h"
#include "vts/QtWebSocketTransport.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <chrono>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int HotkeyCount = 200;

// The same number of hotkeys as the first model but with other ids, because Scene::shows tells the
// two decks apart by model id and first hotkey id.
mock::MockModel otherModel()
{
    mock::MockModel model = testing::MockDeck::manyHotkeys(HotkeyCount);
    model.id = mock::mockId(QStringLiteral("many-other"));
    model.name = QStringLiteral("Many Other");
    model.vtsModelName = QStringLiteral("Many Other.vtube.json");
    for (mock::MockHotkey &hotkey : model.hotkeys)
        hotkey.id = mock::mockId(hotkey.id);
    return model;
}

// Runs this thread's event loop in short slices until the predicate holds, or gives up with false
// after 10 seconds. The predicate is tested before the deadline, so a result that arrives in the
// last slice still counts.
template <typename Predicate>
bool spinUntil(Predicate done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(10);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
    }
    return true;
}

// The deck on real time and real sockets, its toggles section in a window.
struct Scene {
    // Members are initialised in declaration order, so the models must stay above the server and
    // the host that are built from them.
    std::vector<mock::MockModel> models{testing::MockDeck::manyHotkeys(HotkeyCount), otherModel()};
    mock::MockVtsServer server{models};
    QtScheduler scheduler;
    QtRandom random;
    KeyValueStore kv;
    testing::MockModelHost host{models};
    QtWebSocketTransport transport;
    // Held by pointer because these are built in the constructor body, once the server's port is
    // known and stored in the configuration.
    std::unique_ptr<DeckStore> store;
    std::unique_ptr<IdleMotion> motion;
    std::unique_ptr<DeckScanAccess> scanAccess;
    std::unique_ptr<ScanRunner> scan;
    std::unique_ptr<DeckView> view;
    Translator translator{TextTables::builtIn()};
    Theme theme{FontLibrary::loadBundled()};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    explicit Scene(bool events)
    {
        server.engine().behaviour().eventsUnsupported = !events;
        // Port 0 lets the system pick a free port, so the configuration below can only be written
        // after this call.
        server.listen(0);
        kv.set(
            DeckStorage::ConfigKey,
            QStringLiteral(R"({"instances":[{"id":"i1","port":%1,"label":"","authToken":null}]})").arg(server.port()));
        store = std::make_unique<DeckStore>(kv, host, scheduler, random);
        store->createConnections(transport);
        motion = std::make_unique<IdleMotion>(*store->instanceRegistry(), scheduler, random);
        scanAccess = std::make_unique<DeckScanAccess>(*store);
        scan = std::make_unique<ScanRunner>(*scanAccess, *store->instanceRegistry(), *motion, scheduler, random);
        view = std::make_unique<DeckView>(*store, scheduler, *scan);
        installViewServices(engine, translator, theme);
        window = bench::showWindow(engine, R"(
            import QtQuick
            import Quenza
            Window {
                id: window
                required property DeckView deck
                width: 725; height: 590; visible: true
                TogglesSection { anchors.fill: parent; deck: window.deck; reducedMotion: true }
            }
        )",
                                   {{"deck", QVariant::fromValue(view.get())}});
        // Connecting comes last, with the window already up. The result of the wait is not used
        // here: switchToDrawnDeck checks with shows() that the first model has arrived.
        store->openConnections();
        spinUntil([&] { return store->hotkeys().size() == size_t(HotkeyCount); });
    }

    // The window goes first because its QML is bound to the view; the view, scan and motion go
    // before the store they were built on.
    ~Scene()
    {
        window.reset();
        view.reset();
        scan.reset();
        motion.reset();
        store.reset();
    }

    // The model id alone is not enough: the first hotkey must match too, so a list still holding
    // the previous model's hotkeys does not count as shown. The empty check keeps front() valid.
    bool shows(const mock::MockModel &model) const
    {
        return store->currentModelId() == model.id && !store->hotkeys().empty()
            && store->hotkeys().front().id == model.hotkeys.front().id;
    }
};

// Builds a fresh scene per call, outside the measured time, then times each switch by hand from
// the request to the mock until the frame is drawn.
void switchToDrawnDeck(benchmark::State &state, bool events)
{
    Scene scene(events);
    if (!scene.shows(scene.models[0])) {
        state.SkipWithError("the deck did not connect to the mock");
        return;
    }
    // The scene starts on models[0], so the targets run 1, 0, 1 and so on, and each iteration is a
    // real change of model.
    size_t next = 1;
    for (auto _ : state) {
        const mock::MockModel &target = scene.models[next];
        const auto start = Clock::now();
        scene.server.switchModel(target.id);
        if (!spinUntil([&] { return scene.shows(target); })) {
            state.SkipWithError("the new model's deck never came");
            break;
        }
        bench::drawFrame(*scene.window);
        // Google Benchmark expects seconds here, whatever unit the report uses.
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
        next = 1 - next;
    }
    state.counters["cards"] = double(scene.store->hotkeys().size());
}

void BM_ModelSwitchToDeckDrawn_Events(benchmark::State &state)
{
    switchToDrawnDeck(state, true);
}
BENCHMARK(BM_ModelSwitchToDeckDrawn_Events)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_ModelSwitchToDeckDrawn_Polling(benchmark::State &state)
{
    switchToDrawnDeck(state, false);
}
// With up to 2.5 s until the next poll, eight iterations can spend about 20 s just waiting.
BENCHMARK(BM_ModelSwitchToDeckDrawn_Polling)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(8);

} // namespace

int main(int argc, char **argv)
{
    // Must be set before the application object is constructed, since that is when Qt chooses its
    // platform plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
