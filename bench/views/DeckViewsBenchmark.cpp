// The toggles section with 500 hotkeys from the mock VTube Studio: how long it takes
// to show a new model's cards, and from a click on a card to the card drawn on.
// Each figure includes a whole frame drawn by the software renderer (offscreen).
// The section lists its cards in a virtualised list, so only the lines in view
// (counter cardDelegates) are built.

#include "BenchWindow.h"
#include "MockDeck.h"
#include "MockModelFiles.h"
#include "MockSampleModels.h"
#include "deck/ModelSummary.h"
#include "views/style/FontLibrary.h"
#include "views/text/TextTables.h"
#include "views/style/Theme.h"
#include "views/text/Translator.h"
#include "views/ViewServices.h"

#include <QGuiApplication>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <memory>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

namespace {

constexpr int HotkeyCount = 500;

// Another model as large, with hotkeys, names, key bindings and folders of its own,
// so that every card in view shows something else after the change.
mock::MockModel secondModel()
{
    mock::MockModel model = testing::MockDeck::manyHotkeys(HotkeyCount);
    model.id = mock::mockId(QStringLiteral("many-2"));
    model.name = QStringLiteral("Many Two");
    model.vtsModelName = QStringLiteral("Many Two.vtube.json");
    for (mock::MockFolder &folder : model.folders)
        folder.name = QStringLiteral("Second ") + folder.name;
    for (size_t i = 0; i < model.hotkeys.size(); ++i) {
        mock::MockHotkey &hotkey = model.hotkeys[i];
        hotkey.id = mock::mockId(hotkey.id);
        hotkey.name = QStringLiteral("Second model look %1").arg(i);
        hotkey.folder = QStringLiteral("Second ") + hotkey.folder;
        hotkey.keyTriggers = {QStringLiteral("LeftShift"), QStringLiteral("F%1").arg(i % 12 + 1)};
    }
    return model;
}

// The toggles section in a window, fed by a deck connected to the mock.
struct Scene {
    testing::MockDeck deck{{testing::MockDeck::manyHotkeys(HotkeyCount), secondModel()}};
    Translator translator{TextTables::builtIn()};
    Theme theme{FontLibrary::loadBundled()};
    QQmlEngine engine;
    std::unique_ptr<QQuickWindow> window;

    Scene()
    {
        installViewServices(engine, translator, theme);
        deck.connect();
        window = bench::showWindow(engine, R"(
            import QtQuick
            import Quenza
            Window {
                id: window
                required property DeckView deck
                width: 1100; height: 880; visible: true
                TogglesSection { objectName: "section"; anchors.fill: parent; deck: window.deck; reducedMotion: true }
            }
        )",
                                   {{"deck", QVariant::fromValue(&deck.view())}});
    }

    void frame() { bench::drawFrame(*window); }

    // The first card of the toggles list, found through the list's delegates.
    QQuickItem *firstCell()
    {
        auto *list = window->findChild<QQuickItem *>(QStringLiteral("cardArea"));
        const int count = list ? list->property("count").toInt() : 0;
        for (int i = 0; i < count; ++i) {
            QQuickItem *line = nullptr;
            QMetaObject::invokeMethod(list, "itemAtIndex", Q_RETURN_ARG(QQuickItem *, line), Q_ARG(int, i));
            QObject *cells = line ? line->property("cells").value<QObject *>() : nullptr;
            if (!cells || cells->property("count").toInt() == 0)
                continue;
            QQuickItem *cell = nullptr;
            QMetaObject::invokeMethod(cells, "itemAt", Q_RETURN_ARG(QQuickItem *, cell), Q_ARG(int, 0));
            return cell;
        }
        return nullptr;
    }

    // How many cards have a delegate (in view or in the list's cache).
    int cardDelegates()
    {
        auto *list = window->findChild<QQuickItem *>(QStringLiteral("cardArea"));
        auto *content = list ? list->property("contentItem").value<QQuickItem *>() : nullptr;
        int n = 0;
        for (QQuickItem *line : content ? content->childItems() : QList<QQuickItem *>())
            if (auto *cells = line->property("cells").value<QObject *>())
                n += cells->property("count").toInt();
        return n;
    }
};

Scene *g_scene = nullptr;

// The scene with its toggles section at the size the benchmark's arguments give:
// 725 × 590 is the section in the full window at its 1440 × 880 start size, 1237 × 790
// the section of the window maximised on a 1920 × 1080 screen.
Scene &scene(const benchmark::State &state)
{
    const QSize size(int(state.range(0)), int(state.range(1)));
    if (g_scene->window->size() != size) {
        g_scene->window->resize(size);
        g_scene->frame();
    }
    return *g_scene;
}

void sectionSizes(benchmark::internal::Benchmark *benchmark)
{
    benchmark->ArgNames({"width", "height"})->Args({725, 590})->Args({1237, 790});
}

// The followed VTube Studio switches to the other model; the deck loads its profile
// and the cards in view show the other model's hotkeys.
void BM_TogglesRebuildAfterModelChange(benchmark::State &state)
{
    Scene &s = scene(state);
    int next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        s.deck.engine().loadModel(s.deck.models()[size_t(next)].id);
        next = 1 - next;
        state.ResumeTiming();
        // The client's next model poll reports the change and fetches the list.
        s.deck.advance(2500);
        s.frame();
    }
    state.counters["cards"] = s.deck.view().listedCount();
    state.counters["cardDelegates"] = s.cardDelegates();
}
BENCHMARK(BM_TogglesRebuildAfterModelChange)->Apply(sectionSizes)->Unit(benchmark::kMillisecond)->Iterations(20);

// The same model change with no section on screen: the deck's share (the mock's
// answers, the new profile, the view models) of the figure above.
void BM_ModelChangeWithoutSection(benchmark::State &state)
{
    testing::MockDeck deck{{testing::MockDeck::manyHotkeys(HotkeyCount), secondModel()}};
    deck.connect();
    int next = 1;
    for (auto _ : state) {
        state.PauseTiming();
        deck.engine().loadModel(deck.models()[size_t(next)].id);
        next = 1 - next;
        state.ResumeTiming();
        deck.advance(2500);
    }
    state.counters["cards"] = deck.view().listedCount();
}
BENCHMARK(BM_ModelChangeWithoutSection)->Unit(benchmark::kMillisecond)->Iterations(20);

// The largest part of the deck's share: summarising the model's settings file (folders,
// key texts, color presets) once the hotkey list has arrived.
void BM_ModelFileSummary(benchmark::State &state)
{
    const QString text = mock::modelSettingsJson(secondModel());
    for (auto _ : state)
        benchmark::DoNotOptimize(ModelSummary::fromSettingsText(text, QString()));
    state.counters["fileKB"] = double(text.toUtf8().size()) / 1024;
}
BENCHMARK(BM_ModelFileSummary)->Unit(benchmark::kMillisecond)->Iterations(20);

// A click on a card until the frame shows it on (or off again, every other time).
void BM_ClickToNewState(benchmark::State &state)
{
    Scene &s = scene(state);
    for (auto _ : state) {
        state.PauseTiming();
        s.deck.advance(2000); // past the previous expression read-back
        QQuickItem *cell = s.firstCell();
        if (!cell) {
            state.SkipWithError("no card in view");
            break;
        }
        const bool was = cell->property("on").toBool();
        const QPointF centre = cell->mapToScene(QPointF(cell->width() / 2, cell->height() / 2));
        state.ResumeTiming();
        QTest::mouseClick(s.window.get(), Qt::LeftButton, {}, centre.toPoint());
        for (int i = 0; i < 100 && cell->property("on").toBool() == was; ++i)
            s.deck.scheduler().runDue();
        s.frame();
        if (cell->property("on").toBool() == was)
            state.SkipWithError("the card did not change");
    }
}
BENCHMARK(BM_ClickToNewState)->Apply(sectionSizes)->Unit(benchmark::kMillisecond)->Iterations(50);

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
