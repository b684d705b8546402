// How long a hotkey trigger asked over the control API takes to reach VTube Studio (the
// mock): an HTTP request on a kept-alive loopback connection, through the server and
// the deck's trigger pipeline, to the request's arrival at the mock. Beside it, in the
// same run, the raw loopback HTTP round trip of a request the same size.

#include "SpinUntil.h"
#include "FakeHostServices.h"
#include "MockSampleModels.h"
#include "MockVtsServer.h"
#include "base/QtRandom.h"
#include "base/QtScheduler.h"
#include "control/ControlDeckActions.h"
#include "control/ControlEventFeed.h"
#include "control/ControlServer.h"
#include "deck/DeckStorage.h"
#include "deck/DeckStore.h"
#include "deck/KeyValueStore.h"
#include "vts/QtWebSocketTransport.h"

#include <QCoreApplication>
#include <QTcpServer>
#include <QTcpSocket>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace quenza;
using Clock = bench::SpinClock;
using bench::seconds;
using bench::spinUntil;

namespace {

// The control server is built with this same string, so the bearer header in each request matches
// what the server was given.
const QString Token = QStringLiteral("bench-token-0123456789abcdefghijklmnopqrs");

// In seconds, one entry per completed iteration. They live outside the benchmark functions because
// main computes the medians after the runs.
std::vector<double> triggerSamples;
std::vector<double> roundTripSamples;

// Both benchmarks send exactly these bytes, so their times differ by the work done and not by
// request size. Content-Length counts the bytes of the body: 15 for {"name":"Wave"}.
QByteArray triggerRequest(const QByteArray &body)
{
    return "POST /v1/hotkeys/trigger HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + Token.toUtf8()
        + "\r\nContent-Type: application/json\r\nContent-Length: " + QByteArray::number(body.size()) + "\r\n\r\n"
        + body;
}

// Reads whole HTTP answers off a socket, counting them.
struct AnswerCounter {
    // The handler keeps pointers to this object and the socket, so the counter must stay at its
    // address while the socket delivers data.
    explicit AnswerCounter(QTcpSocket &socket)
    {
        // One readyRead may bring part of an answer or several at once, so bytes collect in the
        // buffer and the loop takes out whole answers until none is left.
        QObject::connect(&socket, &QTcpSocket::readyRead, [this, &socket] {
            buffer += socket.readAll();
            for (;;) {
                const qsizetype end = buffer.indexOf("\r\n\r\n");
                if (end < 0)
                    return;
                const qsizetype at = buffer.indexOf("Content-Length: ");
                // 16 is the length of "Content-Length: ". The search is case-sensitive, so a
                // server must spell the header exactly so.
                const qsizetype length = buffer.mid(at + 16, buffer.indexOf("\r\n", at) - at - 16).toLongLong();
                // The 4 is the blank line's "\r\n\r\n". The raw benchmark's answer has its header
                // end at 67 and a body of 17, so it is complete at 88 bytes.
                if (buffer.size() < end + 4 + length)
                    return;
                buffer.remove(0, end + 4 + length);
                ++answers;
            }
        });
    }
    QByteArray buffer;
    int answers = 0;
};

// Times one way only, from the client's write to the signal that the mock got the trigger. All
// set-up, including the client's TCP connection, happens before the loop and stays out of the
// samples.
void BM_ControlTriggerToArrival(benchmark::State &state)
{
    mock::MockVtsServer vts(mock::sampleModels());
    if (!vts.listen(0)) {
        state.SkipWithError("the mock cannot listen");
        return;
    }
    QtScheduler scheduler;
    QtRandom random;
    testing::FakeHostServices host;
    KeyValueStore kv;
    QtWebSocketTransport transport;
    // The mock must be listening by now, since port 0 lets the system choose and the deck's stored
    // configuration needs the real port.
    kv.set(DeckStorage::ConfigKey,
           QStringLiteral(R"({"instances":[{"id":"i1","port":%1,"label":"","authToken":null}]})").arg(vts.port()));
    DeckStore deck(kv, host, scheduler, random);
    deck.startConnections(transport);
    // The sample models' current hotkey count. If the samples change, this number must follow or
    // the benchmark gives up here.
    if (!spinUntil([&] { return deck.hotkeys().size() == 14; })) {
        state.SkipWithError("the deck did not connect");
        return;
    }
    ControlDeckActions actions(deck, scheduler, nullptr);
    ControlEventFeed events(deck, scheduler);
    ControlServer server(actions, events, scheduler, Token);
    if (!server.listen(0)) {
        state.SkipWithError("the control server cannot listen");
        return;
    }

    Clock::time_point arrived;
    bool hasArrived = false;
    // The time is taken inside the handler, so the waiting loop's polling adds nothing to it. The
    // type check keeps the deck's other requests from stopping the clock.
    QObject::connect(&vts, &mock::MockVtsServer::requestReceived, [&](const QString &type) {
        if (type == QLatin1String("HotkeyTriggerRequest")) {
            arrived = Clock::now();
            hasArrived = true;
        }
    });
    QTcpSocket client;
    AnswerCounter counter(client);
    client.connectToHost(QHostAddress::LocalHost, server.port());
    if (!spinUntil([&] { return client.state() == QAbstractSocket::ConnectedState; })) {
        state.SkipWithError("the client did not connect");
        return;
    }
    // An animation: no state to read back, no cooldown.
    const QByteArray request = triggerRequest(R"({"name":"Wave"})");
    int answered = 0;
    for (auto _ : state) {
        hasArrived = false;
        const auto sent = Clock::now();
        client.write(request);
        // Arrival ends the measurement, but the HTTP answer is awaited too, so that only one
        // request is under way and a late answer is not counted for the next one.
        if (!spinUntil([&] { return hasArrived; }) || !spinUntil([&] { return counter.answers > answered; })) {
            state.SkipWithError("a trigger got lost");
            return;
        }
        ++answered;
        const double elapsed = seconds(sent, arrived);
        state.SetIterationTime(elapsed);
        triggerSamples.push_back(elapsed);
        vts.engine().clearRequests();
        // The server takes 50 requests a second on a connection: stay under it, so no
        // iteration measures a refusal.
        const auto pause = Clock::now();
        // 21 ms apart gives at most about 47 requests a second. The pause comes after the sample
        // is taken, so it is not part of the time.
        spinUntil([&] { return seconds(pause, Clock::now()) >= 0.021; });
    }
}

// The yardstick: same request, same answer counter, but no deck or control server behind the
// socket. Unlike the trigger's time, this one runs until the answer has come back.
void BM_RawHttpRoundTrip(benchmark::State &state)
{
    QTcpServer server;
    if (!server.listen(QHostAddress::LocalHost, 0)) {
        state.SkipWithError("the echo server cannot listen");
        return;
    }
    // Answers each request's bytes with a small fixed answer.
    const QByteArray answer = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 17\r\n\r\n"
                              R"({"result":"sent"})";
    QObject::connect(&server, &QTcpServer::newConnection, [&] {
        QTcpSocket *peer = server.nextPendingConnection();
        // The request is not parsed. The client waits for each answer before it writes again, so
        // arriving bytes are taken as one request.
        QObject::connect(peer, &QTcpSocket::readyRead, peer, [peer, answer] {
            peer->readAll();
            peer->write(answer);
        });
    });
    QTcpSocket client;
    AnswerCounter counter(client);
    client.connectToHost(QHostAddress::LocalHost, server.serverPort());
    if (!spinUntil([&] { return client.state() == QAbstractSocket::ConnectedState; })) {
        state.SkipWithError("the client did not connect");
        return;
    }
    const QByteArray request = triggerRequest(R"({"name":"Wave"})");
    int answered = 0;
    for (auto _ : state) {
        const auto sent = Clock::now();
        client.write(request);
        if (!spinUntil([&] { return counter.answers > answered; })) {
            state.SkipWithError("an answer got lost");
            return;
        }
        ++answered;
        const double elapsed = seconds(sent, Clock::now());
        state.SetIterationTime(elapsed);
        roundTripSamples.push_back(elapsed);
    }
}

// Manual time makes the library report the values given to SetIterationTime instead of the whole
// loop. The pauses alone make these 200 iterations last at least 4.2 s.
BENCHMARK(BM_ControlTriggerToArrival)->UseManualTime()->Iterations(200)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawHttpRoundTrip)->UseManualTime()->Iterations(2000)->Unit(benchmark::kMicrosecond);

// Takes a copy, so sorting leaves the caller's samples in order. An even count averages the middle
// two: 4, 1, 3, 2 gives 2.5. No samples gives 0.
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
    // Must exist before the benchmarks run, as their sockets and signals depend on Qt's event
    // handling.
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();

    const double trigger = median(triggerSamples);
    const double roundTrip = median(roundTripSamples);
    std::printf("\nmedian HTTP trigger request -> request at the mock: %8.1f us  (%zu samples)\n", trigger * 1e6,
                triggerSamples.size());
    std::printf("median raw loopback HTTP round trip:                %8.1f us  (%zu samples)\n", roundTrip * 1e6,
                roundTripSamples.size());
    // The round trip is 0 when that benchmark was filtered out or failed before its first sample,
    // and then there is nothing to divide by.
    if (roundTrip > 0)
        std::printf("ratio:                                              %8.2f\n", trigger / roundTrip);
    return 0;
}
