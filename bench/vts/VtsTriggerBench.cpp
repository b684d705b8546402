// How long a hotkey trigger takes to reach VTube Studio (the mock) over loopback,
// against the raw WebSocket round trip on the same machine. Goal: the trigger path
// costs no more than one raw round trip (ratio <= 1.0).

#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "vts/QtWebSocketTransport.h"
#include "vts/VtsClient.h"

#include <QCoreApplication>
#include <QHostAddress>
#include <QWebSocket>
#include <QWebSocketServer>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace quenza;
using Clock = std::chrono::steady_clock;

namespace {

// Both lists hold seconds, one entry per completed iteration, and outlive the benchmark runs so
// that main can take medians from them.
std::vector<double> triggerSamples;
std::vector<double> roundTripSamples;

// Server and client share this thread, so waiting has to pump the event loop or no frame would
// move. Without a wait flag processEvents does not block, which keeps wake-up delays out of the
// samples. Gives up and returns false after five seconds.
template <typename Predicate>
bool spinUntil(Predicate done)
{
    const auto deadline = Clock::now() + std::chrono::seconds(5);
    while (!done()) {
        if (Clock::now() > deadline)
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    }
    return true;
}

double seconds(Clock::time_point from, Clock::time_point to)
{
    return std::chrono::duration<double>(to - from).count();
}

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

// Sends a frame to an echo server in the same thread and waits for it to return. That frame
// crosses loopback twice while a timed trigger crosses once, so the return leg is the room the
// client's own work has under a ratio of 1.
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
    // A frame the size of a trigger request.
    const QString frame = QStringLiteral(
        R"({"apiName":"VTubeStudioPublicAPI","apiVersion":"1.0","requestID":"0b6f1a2e-4c1d-4e8a-9f3b-2a7c5d9e1f00",)"
        R"("messageType":"HotkeyTriggerRequest","data":{"hotkeyID":"5d41402abc4b2a76b9719d911017c592"}})");

    for (auto _ : state) {
        echoed = false;
        const auto sent = Clock::now();
        socket.sendTextMessage(frame);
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

// Manual time makes the library report the value from SetIterationTime instead of the whole loop
// body, which for triggers includes the wait for the answer.
BENCHMARK(BM_TriggerToArrival)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawRoundTrip)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);

// Takes a copy, so sorting leaves the caller's list as it was. For 4, 1, 3, 2 the sorted middle
// pair is 2 and 3, giving 2.5; an empty list gives 0.
double median(std::vector<double> samples)
{
    if (samples.empty())
        return 0;
    std::sort(samples.begin(), samples.end());
    const size_t middle = samples.size() / 2;
    return samples.size() % 2 ? samples[middle] : (samples[middle - 1] + samples[middle]) / 2;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double trigger = median(triggerSamples);
    const double roundTrip = median(roundTripSamples);
    std::printf("\nmedian triggerHotkey -> request at the mock: %8.1f us  (%zu samples)\n", trigger * 1e6,
                triggerSamples.size());
    std::printf("median raw loopback WebSocket round trip:   %8.1f us  (%zu samples)\n", roundTrip * 1e6,
                roundTripSamples.size());
    // A raw run without samples has a median of 0, which must not become the divisor. Medians of
    // 30 and 60 us print 0.50.
    if (roundTrip > 0)
        std::printf("ratio trigger / round trip:                 %8.2f  (goal <= 1.00)\n", trigger / roundTrip);
    return 0;
}
