// The idle motion's cost per tick, and its timing on real timers against mock
// VTube Studio servers on 127.0.0.1. Then what VTube Studio sees while Quenza's
// window draws: the scan's motion ("model" mode) from Quenza's full window in this
// process, with 0 or 3 cards breathing, timed by when its frames arrive at a mock on a
// thread of its own. The renderer is chosen as the program chooses it; run it under X
// (Xvfb) for the drawing a user has, or with QT_QPA_PLATFORM=offscreen.

#include "AnsweringTransport.h"
#include "IgnoringEventSink.h"
#include "LiveDeckWindow.h"
#include "MockOnThread.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "SeededRandom.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "deck/ControllerConfig.h"
#include "deck/DeckStore.h"
#include "host/RendererChoice.h"
#include "motion/IdleMotion.h"
#include "views/window/WindowFrameView.h"
#include "vts/InstanceRegistry.h"
#include "motion/MotionParameters.h"
#include "vts/QtWebSocketTransport.h"
#include "vts/VtsStatus.h"

#include <QApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <functional>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;

namespace {

// Whether main chose the software renderer.
bool softwareRenderer = false;

// Every parameter of the table, with the blink cycle on (it takes the two eye
// openness parameters and the smile).
MotionConfig everyParameterWithBlink()
{
    MotionConfig config;
    for (const MotionParameter &parameter : motionParameterTable())
        config.paramIds.append(parameter.name);
    // The blink settings must exist before enabled can be set through them; the others keep their
    // defaults.
    config.eye = BlinkConfig{};
    config.eye->enabled = true;
    return config;
}

// One tick on the manual scheduler: 14 swinging channels and the 3 blink values,
// sent to range(0) connected clients whose peer answers at once.
void BM_MotionTick(benchmark::State &state)
{
    const int clients = int(state.range(0));
    testing::ManualScheduler scheduler;
    testing::SeededRandom random;
    bench::AnsweringTransport transport(scheduler);
    testing::IgnoringEventSink sink;
    InstanceRegistry registry(transport, scheduler, random, sink);
    for (int i = 0; i < clients; ++i)
        registry.open(8001 + i, std::nullopt);
    // Opening, the session check and its reply all wait on the scheduler, so manual time has to
    // move before a client can be connected. This stays outside the timed loop.
    scheduler.advance(10);
    for (VtsClient *client : registry.clients()) {
        if (client->status() != VtsStatus::Connected)
            state.SkipWithError("client did not connect");
    }
    IdleMotion motion(registry, scheduler, random);
    motion.startIdleMotion(everyParameterWithBlink());
    // Manual time moves by one tick period per iteration, so the cost does not depend on real
    // timers. The peer's replies go through the same scheduler, which puts their handling into the
    // measured time too.
    for (auto _ : state)
        scheduler.advance(IdleMotion::TickPeriodMs);
    // The blink values are not among the channels, hence the 3: with 14 channels the counter shows
    // 17.
    state.counters["values"] = double(motion.channels().size() + 3);
    motion.stopIdleMotion();
}
// With 0 clients the motion has nobody to send to, which gives the base cost that the runs with 1
// and 2 clients are compared with.
BENCHMARK(BM_MotionTick)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMicrosecond);

// Records when the motion's 33 ms ticks really run.
class TickTimingScheduler final : public Scheduler {
public:
    explicit TickTimingScheduler(Scheduler &inner) : m_inner(inner) {}

    TimerId startOneShot(qint64 delayMs, std::function<void()> callback) override
    {
        return m_inner.startOneShot(delayMs, std::move(callback));
    }
    TimerId startPeriodic(qint64 periodMs, std::function<void()> callback) override
    {
        // The motion's timer is recognised by its period alone, so another timer started here with
        // the same period would be recorded as well.
        if (periodMs != IdleMotion::TickPeriodMs)
            return m_inner.startPeriodic(periodMs, std::move(callback));
        return m_inner.startPeriodic(periodMs, [this, cb = std::move(callback)] {
            // Stamped before the callback runs, so the tick's own work does not delay its recorded
            // time.
            ticks.push_back(m_inner.monotonicSeconds());
            cb();
        });
    }
    // Timer ids come straight from the inner scheduler, so they can be passed back to it
    // unchanged.
    void cancel(TimerId id) override { m_inner.cancel(id); }
    bool isActive(TimerId id) const override { return m_inner.isActive(id); }
    qint64 nowEpochMs() const override { return m_inner.nowEpochMs(); }
    double monotonicSeconds() const override { return m_inner.monotonicSeconds(); }

    std::vector<double> ticks;

private:
    Scheduler &m_inner;
};

// Runs this thread's events until done holds, or returns false once the time is up. The condition
// is tested before the clock, and a condition that is never true turns the call into a plain wait.
// The clock is read only between rounds of events, so a wait can last a little longer than asked.
bool runEventsUntil(Scheduler &clock, const std::function<bool()> &done, double seconds)
{
    const double end = clock.monotonicSeconds() + seconds;
    while (!done()) {
        if (clock.monotonicSeconds() >= end)
            return false;
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 20);
    }
    return true;
}

// Picks the value at the nearest rank, without interpolating; needs at least one value. For 300
// values and p = 0.99, 0.99 * 299 + 0.5 = 296.51 is cut to index 296, the 297th smallest. The
// vector is a copy, so sorting leaves the caller's order alone.
double percentile(std::vector<double> values, double p)
{
    std::sort(values.begin(), values.end());
    const size_t index = std::min(values.size() - 1, size_t(p * double(values.size() - 1) + 0.5));
    return values[index];
}

// Ten seconds of motion on real timers, sent over WebSocket to two mock VTube
// Studio copies in this process.
void BM_MotionRealTimer(benchmark::State &state)
{
    constexpr int Instances = 2;
    constexpr double RunSeconds = 10;
    for (auto _ : state) {
        QtScheduler realScheduler;
        TickTimingScheduler scheduler(realScheduler);
        QtRandom random;
        QtWebSocketTransport transport;
        testing::IgnoringEventSink sink;
        InstanceRegistry registry(transport, scheduler, random, sink);
        std::vector<std::unique_ptr<mock::MockVtsServer>> servers;
        for (int i = 0; i < Instances; ++i) {
            auto server = std::make_unique<mock::MockVtsServer>(mock::sampleModels());
            if (!server->listen(0)) {
                state.SkipWithError("mock could not listen on 127.0.0.1");
                return;
            }
            // The mock must know the token before the client presents it; no events run until the
            // wait below, so both calls come in time.
            server->engine().addValidToken(QStringLiteral("bench-token"));
            registry.open(server->port(), QStringLiteral("bench-token"));
            servers.push_back(std::move(server));
        }
        const bool connected = runEventsUntil(
            scheduler,
            [&] {
                for (VtsClient *client : registry.clients()) {
                    if (client->status() != VtsStatus::Connected)
                        return false;
                }
                return true;
            },
            5);
        if (!connected) {
            state.SkipWithError("clients did not connect to the mock");
            return;
        }
        runEventsUntil(
            scheduler, [] { return false; }, 0.5); // let the model reads settle
        // Drops the requests made while connecting, so the counts below belong to the motion run.
        for (auto &server : servers)
            server->engine().clearRequests();

        // The motion gets the recording scheduler, not the real one; otherwise ticks would stay
        // empty.
        IdleMotion motion(registry, scheduler, random);
        const double start = scheduler.monotonicSeconds();
        motion.startIdleMotion(everyParameterWithBlink());
        runEventsUntil(
            scheduler, [] { return false; }, RunSeconds);
        // Uses the measured span, since the wait may overrun, and takes it before the stop so that
        // the closing wait does not lower the rate.
        const double ran = scheduler.monotonicSeconds() - start;
        motion.stopIdleMotion();
        // The mocks live in this process and receive only while events run. The count below relies
        // on the reset having arrived.
        runEventsUntil(
            scheduler, [] { return false; }, 0.2); // the last frames arrive

        // Each period is the gap between neighbouring ticks, so n ticks give n - 1 periods.
        std::vector<double> periodsMs;
        for (size_t i = 1; i < scheduler.ticks.size(); ++i)
            periodsMs.push_back((scheduler.ticks[i] - scheduler.ticks[i - 1]) * 1000.0);
        const double median = percentile(periodsMs, 0.5);
        const double p99 = percentile(periodsMs, 0.99);
        state.counters["tick_median_ms"] = median;
        state.counters["tick_p99_ms"] = p99;
        std::printf("motion on real timers: %zu ticks in %.3f s, period median %.3f ms, p99 %.3f ms\n",
                    scheduler.ticks.size(), ran, median, p99);
        for (int i = 0; i < Instances; ++i) {
            const auto injections = servers[i]->engine().requestsOfType(QStringLiteral("InjectParameterDataRequest"));
            // The last one is the reset sent by stopIdleMotion.
            const double perSecond = double(injections.size() - 1) / ran;
            state.counters["requests_per_s_instance" + std::to_string(i + 1)] = perSecond;
            // The goal is one injection per 33 ms tick, 1000 / 33 = 30.3 per second. For example,
            // 304 requests in 10.03 s count as 303, or 30.21 per second, which is within 2% and
            // prints "met".
            std::printf("  instance %d: %zu injections, %.2f per second (goal 30.3 +- 2%%: %s)\n", i + 1,
                        injections.size() - 1, perSecond, std::abs(perSecond / 30.3 - 1) <= 0.02 ? "met" : "missed");
        }
    }
}
// One iteration is already a full run of over ten seconds. Its reported time includes connecting
// and the waits, so the results to read are the counters and the printed lines.
BENCHMARK(BM_MotionRealTimer)->Iterations(1)->Unit(benchmark::kSecond);

// Ten seconds of the scan's motion from Quenza's full window, `on` cards breathing
// (range(0)): the periods between the frames' arrivals at the mock.
void BM_MotionWhileDrawing(benchmark::State &state)
{
    constexpr int RunMs = 10000;
    const int on = int(state.range(0));
    for (auto _ : state) {
        bench::MockOnThread mock({bench::LiveDeckWindow::benchModel()});
        bench::LiveDeckWindow deck(mock.port(), on);
        if (mock.port() == 0 || !deck.start()) {
            state.SkipWithError("the deck did not show the mock's hotkeys");
            return;
        }
        DeckSession &session = *deck.session().deck();
        Json scan = ControllerConfig::defaultScanConfig();
        scan["mode"] = "model";
        session.store().setScanConfig(scan);
        mock.clearArrivals();
        session.frameView().toggleScan();
        bench::runEventsFor(RunMs);
        session.frameView().toggleScan();
        bench::runEventsFor(200); // the last frames arrive

        const auto arrivals = mock.arrivals(QStringLiteral("InjectParameterDataRequest"));
        if (arrivals.size() < 10) {
            state.SkipWithError("the motion's frames did not reach the mock");
            return;
        }
        // The last one is the reset the stop sends.
        std::vector<double> periodsMs;
        for (size_t i = 1; i + 1 < arrivals.size(); ++i)
            periodsMs.push_back(std::chrono::duration<double, std::milli>(arrivals[i] - arrivals[i - 1]).count());
        const double median = percentile(periodsMs, 0.5);
        const double p99 = percentile(periodsMs, 0.99);
        const double worst = percentile(periodsMs, 1.0);
        state.counters["arrival_median_ms"] = median;
        state.counters["arrival_p99_ms"] = p99;
        std::printf("motion from the full window, %d cards breathing (%s renderer): %zu frames at the mock,"
                    " period median %.2f ms, p99 %.2f ms (goal <= 36: %s), longest %.2f ms\n",
                    on, softwareRenderer ? "software" : "scene graph's default", periodsMs.size(), median, p99,
                    p99 <= 36 ? "met" : "missed", worst);
    }
}
BENCHMARK(BM_MotionWhileDrawing)->Arg(0)->Arg(3)->Iterations(1)->Unit(benchmark::kSecond);

} // namespace

int main(int argc, char **argv)
{
    // Without an X display the window is drawn offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does, before the first window.
    softwareRenderer = RendererChoice::softwareRendererPreferred();
    if (softwareRenderer)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
