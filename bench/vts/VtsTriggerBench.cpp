// How long a hotkey trigger takes to reach VTube Studio (the mock) over loopback,
// against the raw WebSocket round trip on the same machine. Goal: the trigger path
// costs no more than one raw round trip (ratio <= 1.0).
//
// And what a user feels: from the pointer (a press and a release posted to Quenza's
// full window, which queue behind whatever the GUI thread is doing, as a click from
// the window system does) to the request's arrival at a mock on a thread of its own,
// while three cards breathe; beside a bare Qt Quick window of the same size that sends
// a WebSocket frame of the same size to the same mock on click. The renderer is chosen
// as the program chooses it. Run it under X (Xvfb) to measure the drawing a user has,
// or with QT_QPA_PLATFORM=offscreen.

#include "SpinUntil.h"
#include "LiveDeckWindow.h"
#include "MockOnThread.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "host/RendererChoice.h"
#include "vts/QtWebSocketTransport.h"
#include "vts/VtsClient.h"

#include <QApplication>
#include <QHostAddress>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QTest>
#include <QWebSocket>
#include <QWebSocketServer>
#include <QtQml/QQmlExtensionPlugin>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

Q_IMPORT_QML_PLUGIN(QuenzaPlugin)

using namespace quenza;
using Clock = bench::SpinClock;
using bench::seconds;
using bench::spinUntil;

namespace {

std::vector<double> triggerSamples;
std::vector<double> roundTripSamples;
std::vector<double> clickSamples;
std::vector<double> bareClickSamples;

// A frame the size of a trigger request.
const QString triggerFrame = QStringLiteral(
    R"({"apiName":"VTubeStudioPublicAPI","apiVersion":"1.0","requestID":"0b6f1a2e-4c1d-4e8a-9f3b-2a7c5d9e1f00",)"
    R"("messageType":"HotkeyTriggerRequest","data":{"hotkeyID":"5d41402abc4b2a76b9719d911017c592"}})");

// A QCoro task starts at the call, so triggerHotkey is entered before the caller first spins. The
// id is taken by value to live in the coroutine's frame; client and done must stay valid until the
// coroutine finishes.
QCoro::Task<void> runTrigger(VtsClient &client, QString id, bool *done)
{
    co_await client.triggerHotkey(std::move(id));
    *done = true;
}

void BM_TriggerToArrival(benchmark::State &state)
{
    mock::MockVtsServer server(mock::sampleModels());
    if (!server.listen(0)) {
        state.SkipWithError("the mock cannot listen");
        return;
    }
    server.engine().addValidToken(QStringLiteral("bench"));
    QtScheduler scheduler;
    QtRandom random;
    QtWebSocketTransport transport;
    VtsClient client(server.port(), QStringLiteral("bench"), transport, scheduler, random);
    int hotkeyLists = 0;
    VtsClient::Listener counter;
    // The first hotkey list serves as the sign that the client is ready, so connection setup stays
    // out of the samples.
    counter.hotkeysLoaded = [&](const VtsClient::Json &) { ++hotkeyLists; };
    client.on(std::move(counter));
    client.connect();
    if (!spinUntil([&] { return hotkeyLists > 0; })) {
        state.SkipWithError("the client did not connect");
        return;
    }

    Clock::time_point arrived;
    bool hasArrived = false;
    // The arrival time is taken inside the handler, so leaving the spin loop adds nothing to it.
    QObject::connect(&server, &mock::MockVtsServer::requestReceived, [&](const QString &type) {
        if (type == QLatin1String("HotkeyTriggerRequest")) {
            arrived = Clock::now();
            hasArrived = true;
        }
    });
    // Needs a first model with at least seven hotkeys.
    const QString hotkey = server.engine().models().front().hotkeys[6].id; // an animation: no state to track

    for (auto _ : state) {
        hasArrived = false;
        bool answered = false;
        const auto sent = Clock::now();
        runTrigger(client, hotkey, &answered);
        // The arrival ends the timed span; the wait for the answer keeps one trigger from
        // overlapping the next.
        if (!spinUntil([&] { return hasArrived; }) || !spinUntil([&] { return answered; })) {
            state.SkipWithError("a trigger got lost");
            return;
        }
        const double elapsed = seconds(sent, arrived);
        state.SetIterationTime(elapsed);
        triggerSamples.push_back(elapsed);
        server.engine().clearRequests();
    }
    client.disconnect();
}

void BM_RawRoundTrip(benchmark::State &state)
{
    QWebSocketServer server(QStringLiteral("echo"), QWebSocketServer::NonSecureMode);
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("the echo server cannot listen");
        return;
    }
    QObject::connect(&server, &QWebSocketServer::newConnection, [&server] {
        QWebSocket *peer = server.nextPendingConnection();
        QObject::connect(peer, &QWebSocket::textMessageReceived, peer,
                         [peer](const QString &text) { peer->sendTextMessage(text); });
        QObject::connect(peer, &QWebSocket::disconnected, peer, &QObject::deleteLater);
    });
    QWebSocket socket;
    bool echoed = false;
    QObject::connect(&socket, &QWebSocket::textMessageReceived, [&echoed](const QString &) { echoed = true; });
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(server.serverPort())));
    if (!spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) {
        state.SkipWithError("the socket did not open");
        return;
    }
    for (auto _ : state) {
        echoed = false;
        const auto sent = Clock::now();
        socket.sendTextMessage(triggerFrame);
        if (!spinUntil([&] { return echoed; })) {
            state.SkipWithError("an echo got lost");
            return;
        }
        const double elapsed = seconds(sent, Clock::now());
        state.SetIterationTime(elapsed);
        roundTripSamples.push_back(elapsed);
    }
    socket.close();
}

// A left click at `point` of the window: a press and a release queued as two events, as
// the window system's input waits in the event queue, each then taken the way the
// platform's input takes into the window (QTest's own clicks would run the event loop
// in between). A second apart on the events' clock, so no two make a double click.
void postClick(QQuickWindow &window, QPointF point)
{
    static int timestamp = 0;
    timestamp += 1000;
    const QPointF global = window.mapToGlobal(point);
    for (const QEvent::Type type : {QEvent::MouseButtonPress, QEvent::MouseButtonRelease}) {
        const Qt::MouseButtons held = type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton;
        const int at = timestamp + (type == QEvent::MouseButtonRelease ? 50 : 0);
        QMetaObject::invokeMethod(
            &window,
            [&window, point, global, held, type, at] {
                qt_handleMouseEvent(&window, point, global, held, Qt::LeftButton, type, Qt::NoModifier, at);
            },
            Qt::QueuedConnection);
    }
}

// Clicks, one every 150 ms: each time from the posted click until `arrivals` has one more.
template <typename Arrivals>
bool timeClicks(benchmark::State &state, QQuickWindow &window, QPointF point, Arrivals arrivals,
                std::vector<double> &samples)
{
    for (auto _ : state) {
        const size_t before = arrivals().size();
        const auto clicked = Clock::now();
        postClick(window, point);
        if (!spinUntil([&] { return arrivals().size() > before; }))
            return false;
        const double elapsed = seconds(clicked, arrivals().back());
        state.SetIterationTime(elapsed);
        samples.push_back(elapsed);
        bench::runEventsFor(150);
    }
    return true;
}

void BM_ClickToArrival(benchmark::State &state)
{
    bench::MockOnThread mock({bench::LiveDeckWindow::benchModel()});
    bench::LiveDeckWindow deck(mock.port(), 3);
    if (mock.port() == 0 || !deck.start()) {
        state.SkipWithError("the deck did not show the mock's hotkeys");
        return;
    }
    // An off card: each click switches it on or off while the first three breathe.
    const std::optional<QPointF> card = deck.cardCentre(bench::LiveDeckWindow::hotkeyId(6));
    const auto arrivals = [&] { return mock.arrivals(QStringLiteral("HotkeyTriggerRequest")); };
    if (!card || !timeClicks(state, *deck.window(), *card, arrivals, clickSamples))
        state.SkipWithError("a click did not reach the mock");
}

// Sends the trigger-sized frame on the window's clicked().
class ClickSender : public QObject {
    Q_OBJECT
public:
    explicit ClickSender(QWebSocket &socket) : m_socket(socket) {}
public slots:
    void send() { m_socket.sendTextMessage(triggerFrame); }

private:
    QWebSocket &m_socket;
};

void BM_BareWindowClick(benchmark::State &state)
{
    bench::MockOnThread mock({bench::LiveDeckWindow::benchModel()});
    QWebSocket socket;
    socket.open(QUrl(QStringLiteral("ws://127.0.0.1:%1/").arg(mock.port())));
    if (mock.port() == 0 || !spinUntil([&] { return socket.state() == QAbstractSocket::ConnectedState; })) {
        state.SkipWithError("the socket did not open");
        return;
    }
    QQmlApplicationEngine engine;
    engine.loadData(R"(
import QtQuick
Window {
    id: root
    signal clicked()
    width: 1440; height: 880; visible: true; color: "white"
    MouseArea { anchors.fill: parent; onClicked: root.clicked() }
}
)");
    auto *window = engine.rootObjects().isEmpty() ? nullptr : qobject_cast<QQuickWindow *>(engine.rootObjects()[0]);
    if (!window) {
        state.SkipWithError("the bare window did not load");
        return;
    }
    ClickSender sender(socket);
    QObject::connect(window, SIGNAL(clicked()), &sender, SLOT(send()));
    bench::runEventsFor(1000);
    const auto arrivals = [&] { return mock.arrivals(QStringLiteral("HotkeyTriggerRequest")); };
    if (!timeClicks(state, *window, QPointF(720, 440), arrivals, bareClickSamples))
        state.SkipWithError("a click did not reach the mock");
    socket.close();
}

double percentile(std::vector<double> samples, double p)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    return samples[std::min(samples.size() - 1, size_t(p * double(samples.size() - 1) + 0.5))];
}

BENCHMARK(BM_TriggerToArrival)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRoundTrip)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ClickToArrival)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BareWindowClick)->UseManualTime()->Iterations(100)->Unit(benchmark::kMicrosecond);

double median(const std::vector<double> &samples)
{
    return percentile(samples, 0.5);
}

} // namespace

int main(int argc, char **argv)
{
    // Without an X display the windows are drawn offscreen.
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As the program does, before the first window.
    const bool softwareRenderer = RendererChoice::softwareRendererPreferred();
    if (softwareRenderer)
        QQuickWindow::setGraphicsApi(QSGRendererInterface::Software);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double trigger = median(triggerSamples);
    const double roundTrip = median(roundTripSamples);
    std::printf("\nmedian triggerHotkey -> request at the mock: %8.1f us  (%zu samples)\n", trigger * 1e6,
                triggerSamples.size());
    std::printf("median raw loopback WebSocket round trip:   %8.1f us  (%zu samples)\n", roundTrip * 1e6,
                roundTripSamples.size());
    if (roundTrip > 0)
        std::printf("ratio trigger / round trip:                 %8.2f  (goal <= 1.00)\n", trigger / roundTrip);
    if (!clickSamples.empty() || !bareClickSamples.empty()) {
        std::printf("\nfrom the pointer to the request at the mock (%s renderer):\n",
                    softwareRenderer ? "software" : "scene graph's default");
        std::printf("  Quenza, 3 cards breathing:  median %8.1f us, p99 %8.1f us  (%zu clicks)\n",
                    median(clickSamples) * 1e6, percentile(clickSamples, 0.99) * 1e6, clickSamples.size());
        std::printf("  bare window:                median %8.1f us, p99 %8.1f us  (%zu clicks)\n",
                    median(bareClickSamples) * 1e6, percentile(bareClickSamples, 0.99) * 1e6, bareClickSamples.size());
        if (!bareClickSamples.empty() && median(bareClickSamples) > 0)
            std::printf("  ratio:                      %8.2f\n", median(clickSamples) / median(bareClickSamples));
    }
    return 0;
}

#include "VtsTriggerBench.moc"
