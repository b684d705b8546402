// Feeds one arbitrary incoming frame to a VtsClient through the transport seam, at one
// of the moments a request waits for VTube Studio's answer (the API state, the token
// prompt, the loaded model, the hotkey list, a trigger). The first byte picks the
// moment; in the rest, "$ID" stands for the waiting request's id, so the frame can
// answer it. Whatever the frame held, the client must not crash, must not keep the
// request for ever, and must be connected again once VTube Studio behaves.
#include "FakeVtsTransport.h"
#include "ManualScheduler.h"
#include "MockSampleModels.h"
#include "MockVtsEngine.h"
#include "SeededRandom.h"
#include "vts/VtsClient.h"
#include "Timings.h"

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>
#include <memory>

using namespace quenza;
using namespace quenza::testing;

namespace {

constexpr int Port = 8001;

struct Moment {
    const char *waitingFor; // the message type of the request the frame may answer
    bool withToken;         // the client starts with a token VTube Studio knows
};

constexpr Moment Moments[] = {
    {"APIStateRequest", true},      {"AuthenticationTokenRequest", false},
    {"CurrentModelRequest", true},  {"HotkeysInCurrentModelRequest", true},
    {"HotkeyTriggerRequest", true},
};

QString requestIdOfLast(const FakeVtsSocket &socket, const QString &messageType)
{
    for (auto it = socket.sentFrames().crbegin(); it != socket.sentFrames().crend(); ++it) {
        const VtsClient::Json frame = VtsClient::Json::parse(it->toStdString(), nullptr, false);
        if (frame.is_object() && frame.value("messageType", "") == messageType.toStdString())
            return QString::fromStdString(frame.value("requestID", ""));
    }
    return {};
}

} // namespace

// The warnings of every refused input would cost more than the input itself.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("quenza.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const Moment moment = Moments[data[0] % std::size(Moments)];
    const QString waitingFor = QString::fromLatin1(moment.waitingFor);

    ManualScheduler scheduler;
    SeededRandom random;
    mock::MockVtsEngine engine(mock::sampleModels(), scheduler);
    FakeVtsTransport transport(scheduler);
    transport.attachEngine(Port, engine);
    engine.addValidToken(QStringLiteral("known"));
    std::optional<QString> token;
    if (moment.withToken)
        token = QStringLiteral("known");
    auto client = std::make_unique<VtsClient>(Port, token, transport, scheduler, random);

    engine.behaviour().unanswered.insert(waitingFor);
    client->connect();
    scheduler.advance(100);
    if (waitingFor == QLatin1String("HotkeyTriggerRequest")) {
        if (client->status() != VtsStatus::Connected)
            std::abort();
        // Left to run on its own, as the deck's triggers are.
        (void)client->triggerHotkey(engine.models().front().hotkeys.front().id);
    }
    FakeVtsSocket *socket = transport.latest();
    if (!socket)
        std::abort();
    const QString requestId = requestIdOfLast(*socket, waitingFor);
    if (requestId.isEmpty())
        std::abort();

    QString frame = QString::fromUtf8(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));
    frame.replace(QStringLiteral("$ID"), requestId);
    socket->receive(frame);

    // VTube Studio behaves from now on: within a request time-out and a reconnect the
    // client is connected again. The token prompt stays open for as long as the user
    // takes: when the frame did not answer it, the user answers it now. A refusal, and an
    // access withdrawn (error 50 to a request of the session), hold until the user asks
    // to connect again.
    engine.behaviour().unanswered.clear();
    scheduler.advance(100);
    if (client->status() == VtsStatus::AwaitingAuth && client->pendingRequestCount() == 1) {
        FakeVtsSocket *prompted = transport.latest();
        prompted->receive(QStringLiteral(R"({"apiName":"VTubeStudioPublicAPI","apiVersion":"1.0","requestID":"%1",)"
                                         R"("messageType":"AuthenticationTokenResponse",)"
                                         R"("data":{"authenticationToken":"known"}})")
                              .arg(requestIdOfLast(*prompted, waitingFor)));
    }
    scheduler.advance(testing::timing::requestTimeoutMs + testing::timing::reconnectMs + 1'000);
    if (client->isPermissionDenied() || client->isAccessWithdrawn()) {
        if (client->isPermissionDenied() && moment.withToken)
            std::abort();
        client->reconnect();
        scheduler.advance(1'000);
    }
    if (client->status() != VtsStatus::Connected || client->pendingRequestCount() != 0)
        std::abort();
    client.reset();
    return 0;
}
