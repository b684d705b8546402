// Opening the main menu, a context menu and each dialog of the deck: from the request
// (what a press on the Menu button, a right-click or a menu item does) until the
// frame that shows it is drawn (software renderer, offscreen), against the mock VTube
// Studio's first sample model. The bar is one frame at 60 Hz, 16.7 ms. The first
// opening of each also loads its view; the figures are the mean of the openings
// after it (counter firstMs: that first one). BM_FrameOnly is what the frame alone
// costs here.

#include "BenchWindow.h"
#include "MockDeck.h"
#include "views/style/FontLibrary.h"
#include "views/text/TextTables.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/ViewServices.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

namespace {

struct Scene {
    testing::MockDeck deck;
    Translator translator{TextTables::builtIn()};
    Theme theme{FontLibrary::loadBundled()};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    Scene()
    {
        translator.use(QStringLiteral("English"));
        installViewServices(engine, translator, theme);
        deck.connect();
        window = bench::showWindow(engine, R"(
            import QtQuick
            import Quenza
            Window {
                id: window
                required property DeckView deck
                width: 1440; height: 880; visible: true
                color: Theme.bg
                MenuLayer { anchors.fill: parent; menus: window.deck.menus }
                DialogLayer { anchors.fill: parent; dialogs: window.deck.dialogs }
            }
        )",
                                   {{"deck", QVariant::fromValue(&deck.view())}});
    }

    void frame() { bench::drawFrame(*window); }

    QString firstHotkey() { return deck.store().hotkeys().front().id; }
};

Scene *g_scene = nullptr;

// Opens with `open`, measures until the frame is drawn, closes with `close` outside
// the measurement.
void measure(benchmark::State &state, const std::function<void(Scene &)> &open,
             const std::function<void(Scene &)> &close)
{
    Scene &s = *g_scene;
    QElapsedTimer first;
    first.start();
    open(s);
    s.frame();
    state.counters["firstMs"] = double(first.nsecsElapsed()) / 1e6;
    close(s);
    s.frame();
    for (auto _ : state) {
        open(s);
        s.frame();
        state.PauseTiming();
        close(s);
        s.frame();
        state.ResumeTiming();
    }
}

// A frame of the window with nothing opened: the part of every figure above that
// drawing the whole window in software and reading it back costs, which a window on
// screen does not pay (it redraws only what changed and reads nothing back).
void BM_FrameOnly(benchmark::State &state)
{
    Scene &s = *g_scene;
    for (auto _ : state)
        s.frame();
}
BENCHMARK(BM_FrameOnly)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_MainMenu(benchmark::State &state)
{
    measure(
        state,
        [](Scene &s) {
            s.deck.view().menus()->openMainMenu({{"top", 90}, {"right", 40}});
        },
        [](Scene &s) { s.deck.view().menus()->closeMainMenu(); });
}
BENCHMARK(BM_MainMenu)->Unit(benchmark::kMillisecond)->Iterations(30);

void BM_HotkeyContextMenu(benchmark::State &state)
{
    measure(
        state, [](Scene &s) { s.deck.view().openContextMenu(MenuKind::Hotkey, s.firstHotkey(), 1300, 700, 1440, 880); },
        [](Scene &s) { s.deck.view().menus()->closeContextMenu(); });
}
BENCHMARK(BM_HotkeyContextMenu)->Unit(benchmark::kMillisecond)->Iterations(30);

// One benchmark per dialog kind, opened on the first hotkey where it has a target.
void BM_Dialog(benchmark::State &state, DialogKind::Kind kind)
{
    measure(
        state,
        [kind](Scene &s) {
            DialogRequest request = DialogRequest::of(kind);
            if (kind == DialogKind::ConfirmDelete) {
                if (s.deck.store().combos().empty())
                    s.deck.store().addCombo(
                        Combo{QStringLiteral("c1"), QStringLiteral("Both ways"), QStringLiteral("toggle")});
                request = DialogRequest::of(kind, QStringLiteral("c1"), MenuKind::Combo);
            } else if (kind != DialogKind::Combo && kind != DialogKind::ClearAll && kind != DialogKind::Accent) {
                request = DialogRequest::of(kind, s.firstHotkey(), MenuKind::Hotkey);
            }
            s.deck.store().setDialog(request);
        },
        [](Scene &s) { s.deck.view().dialogs()->close(); });
}
BENCHMARK_CAPTURE(BM_Dialog, combo, DialogKind::Combo)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Dialog, icon, DialogKind::Icon)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Dialog, cooldown, DialogKind::Cooldown)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Dialog, autorevert, DialogKind::AutoRevert)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Dialog, conditions, DialogKind::Conditions)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Dialog, confirmDelete, DialogKind::ConfirmDelete)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Dialog, clearAll, DialogKind::ClearAll)->Unit(benchmark::kMillisecond)->Iterations(30);
BENCHMARK_CAPTURE(BM_Dialog, accent, DialogKind::Accent)->Unit(benchmark::kMillisecond)->Iterations(30);

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    QGuiApplication app(argc, argv);
    Scene scene;
    g_scene = &scene;
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_scene = nullptr;
    return 0;
}
