// The compact window with the deck of 120 hotkeys from the mock VTube Studio:
// - from a click on the floating button to the frame that shows the quick panel fully
//   drawn (the 220 ms in which a second click would make a double-click are skipped on
//   the manual clock; the panel's own fade is switched off), in the software renderer;
// - a 2-second drag on the real clock with pointer events every 2 ms: how many window
//   moves per second reach the window, against the display's refresh rate.

#include "BenchWindow.h"
#include "FakeDesktopWindow.h"
#include "MockDeck.h"
#include "base/QtScheduler.h"
#include "views/window/FloatingButtonControl.h"
#include "views/style/FontLibrary.h"
#include "views/text/TextTables.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/ViewServices.h"
#include "views/compact/FramePacer.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

namespace {

constexpr int HotkeyCount = 120;

// The compact layout in a 420 × 620 window, fed by a deck connected to the mock; the
// floating button moves a fake window on the deck's manual clock.
struct Scene {
    testing::MockDeck deck{{testing::MockDeck::manyHotkeys(HotkeyCount)}};
    FakeDesktopWindow fakeWindow{deck.scheduler()};
    FloatingButtonControl control{deck.scheduler(), fakeWindow};
    Translator translator{TextTables::builtIn()};
    Theme theme{FontLibrary::loadBundled()};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    Scene()
    {
        installViewServices(engine, translator, theme);
        deck.connect();
        // Pins too, so the pinned row of the toggles page is drawn.
        for (int i = 0; i < 6; ++i)
            deck.store().togglePin(deck.store().hotkeys()[size_t(i)].id);
        window = bench::showWindow(
            engine, R"(
            import QtQuick
            import Quenza
            Window {
                id: window
                required property DeckView deck
                required property FloatingButtonControl control
                width: 420; height: 620; visible: true
                color: "transparent"
                CompactLayout {
                    anchors.fill: parent
                    control: window.control
                    deck: window.deck
                    modelName: "Many hotkeys"
                    reducedMotion: true
                }
            }
        )",
            {{"deck", QVariant::fromValue(&deck.view())}, {"control", QVariant::fromValue(&control)}});
    }

    void frame() { bench::drawFrame(*window); }

    void clickButton()
    {
        control.press({40, 40});
        control.release();
        deck.advance(220);
    }
};

Scene *g_scene = nullptr;

void BM_ClickToPanelDrawn(benchmark::State &state)
{
    Scene &s = *g_scene;
    auto *panel = s.window->findChild<QQuickItem *>(QStringLiteral("quickPanel"));
    for (auto _ : state) {
        s.clickButton();
        s.frame();
        state.PauseTiming();
        if (!s.control.panelOpen() || !panel || panel->opacity() < 1)
            state.SkipWithError("the panel did not open");
        s.clickButton();
        s.frame();
        state.ResumeTiming();
    }
    state.counters["tiles"] = s.deck.view().miniTileCount();
}
BENCHMARK(BM_ClickToPanelDrawn)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_DragWindowMoveRate(benchmark::State &state)
{
    const double refreshRate = QGuiApplication::primaryScreen() ? QGuiApplication::primaryScreen()->refreshRate()
                                                                : 60.0;
    for (auto _ : state) {
        QtScheduler scheduler;
        testing::ManualScheduler unusedClock; // the fake records times from it; only counts matter here
        FakeDesktopWindow window(unusedClock);
        FloatingButtonControl control(scheduler, window);
        control.setFrameMs(FramePacer::frameMsFor(refreshRate));

        int pointerEvents = 0;
        QPointF pointer(500, 500);
        control.press(pointer);
        QTimer pointerTimer;
        pointerTimer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&pointerTimer, &QTimer::timeout, [&] {
            pointer += QPointF(0.5, 0.25);
            control.move(pointer);
            ++pointerEvents;
        });
        QElapsedTimer clock;
        clock.start();
        pointerTimer.start(2);
        while (clock.elapsed() < 2000)
            QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 5);
        pointerTimer.stop();
        const double seconds = clock.elapsed() / 1000.0;
        control.release();

        const double moveRate = window.moves.size() / seconds;
        state.counters["windowMovesPerSecond"] = moveRate;
        state.counters["pointerEventsPerSecond"] = pointerEvents / seconds;
        state.counters["displayRate"] = refreshRate;
        if (moveRate > refreshRate)
            state.SkipWithError("more window moves than display frames");
    }
}
BENCHMARK(BM_DragWindowMoveRate)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    {
        Scene scene;
        g_scene = &scene;
        benchmark::RunSpecifiedBenchmarks();
        g_scene = nullptr;
    }
    benchmark::Shutdown();
    return 0;
}
