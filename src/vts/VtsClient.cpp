/*
 * Keeps one connection to VTube Studio alive and matches its answers to requests. connect() opens
 * a socket whose handlers start the authentication, pass frames to handleText() and turn a loss
 * into a delayed new attempt. dispatch() files a request in m_pending under a random ID, and
 * completeRequest() ends it and resumes its waiter, whether an answer, an error, the timeout or a
 * dropped socket comes first. A wait or a listener call may let a newer attempt take over, so the
 * coroutines that follow the model hold a life watch and their generation, and check both through
 * isStale() before they go on.
 */
#include "VtsClient.h"

#include "base/Delay.h"
#include "base/JsonNesting.h"
#include "base/LogRedaction.h"
#include "base/Logging.h"
#include "base/Random.h"
#include "base/Scheduler.h"
#include "vts/VtsJsonFields.h"
#include "vts/VtsReplies.h"
#include "vts/VtsRequests.h"
#include "vts/VtsTransport.h"

#include <algorithm>

namespace quenza {

using Json = VtsClient::Json;

namespace {

// Deeper than any answer or event of VTube Studio nests.
constexpr int MaxFrameNesting = 256;

} // namespace

// Serves both a request that could not be sent and one whose socket or client went away while it
// waited.
const QString VtsClient::NotOpenText = QStringLiteral("WebSocket not open");

VtsClient::VtsClient(int port, std::optional<QString> authToken, VtsTransport &transport, Scheduler &scheduler,
                     Random &random)
    : m_port(port), m_transport(transport), m_scheduler(scheduler), m_random(random),
      // An empty stored token is no token: VTube Studio would refuse it forever.
      m_authToken(authToken && !authToken->isEmpty() ? std::move(authToken) : std::nullopt),
      m_reconnectTimer(scheduler), m_modelPollTimer(scheduler), m_hotkeyRetryTimer(scheduler)
{
    // A stored token is registered here; one granted later is registered by runAuthentication()
    // when it arrives.
    if (m_authToken)
        LogRedaction::shared().addSecret(*m_authToken);
}

VtsClient::~VtsClient()
{
    // The life ends before any waiter is resumed below, because the resumed coroutines test it to
    // learn that they must not touch the client.
    m_life.end();
    m_stopped = true;
    // Without a socket dispatch() files nothing, so a resumed waiter that sends again cannot keep
    // the loop below from emptying m_pending.
    m_socket.reset();
    // Resume whoever still waits for an answer, so no coroutine is left hanging.
    // Our own coroutines see the expired life and stop.
    while (!m_pending.empty())
        completeRequest(m_pending.begin()->first, Result<Json>::failure(NotOpenText));
}

void VtsClient::on(Listener listener)
{
    m_listeners.push_back(std::move(listener));
}

// Static, and the life is tested first: when it has expired, the client pointer dangles and the
// short circuit keeps it from being read.
bool VtsClient::isStale(const LifeRef &life, const VtsClient *client, quint64 generation)
{
    return life.expired() || client->m_stopped || client->m_generation != generation;
}

template <typename Event, typename... Args>
void VtsClient::notify(const char *name, Event Listener::*event, const Args &...args)
{
    // A listener may add listeners; iterate over a copy.
    const auto listeners = m_listeners;
    for (const Listener &listener : listeners) {
        if (!(listener.*event))
            continue;
        // An exception ends only that listener's call; the ones after it are still told.
        try {
            (listener.*event)(args...);
        } catch (...) {
            qCWarning(lcVts) << "listener failed on" << name << "for port" << m_port;
        }
    }
}

// The authentication (VtsClientAuthentication.cpp) reports the token through this one.
template void VtsClient::notify(const char *, std::function<void(const std::optional<QString> &)> Listener::*,
                                const std::optional<QString> &);
// The events (VtsClientEvents.cpp) report through these.
template void VtsClient::notify(const char *, std::function<void(const Json &)> Listener::*, const Json &);
// The template's body is visible in this source file alone, so an argument shape used from another
// one needs its instantiation here, or the program does not link.
template void VtsClient::notify(const char *, std::function<void()> Listener::*);
template void VtsClient::notify(const char *, std::function<void(const HotkeyPress &)> Listener::*,
                                const HotkeyPress &);
template void VtsClient::notify(const char *, std::function<void(const std::vector<SceneItem> &)> Listener::*,
                                const std::vector<SceneItem> &);

// The status is stored before the listeners hear of it, so status() already agrees with the event.
// Setting the same status again reports it again.
void VtsClient::setStatus(VtsStatus status)
{
    m_status = status;
    notify("statusChanged", &Listener::statusChanged, status);
}

// The socket goes first, so a coroutine resumed by the failed request finds dispatch() refusing
// instead of sending on the old connection. Requests with a timer stay filed until they time out.
void VtsClient::discardSocket()
{
    m_socket.reset();
    failRequestsOfTheSocket();
}

void VtsClient::failRequestsOfTheSocket()
{
    // The IDs are collected first because completeRequest() erases from m_pending and resumes
    // coroutines that may file new requests, which would upset a loop over the map.
    std::vector<QString> open;
    for (const auto &[requestId, request] : m_pending) {
        if (request->timer == Scheduler::NoTimer)
            open.push_back(requestId);
    }
    for (const QString &requestId : open)
        completeRequest(requestId, Result<Json>::failure(NotOpenText));
}

void VtsClient::connect()
{
    if (m_stopped)
        return;
    // This attempt replaces any scheduled one.
    m_reconnectTimer.stop();
    // A listener told of the new status may call disconnect(), so the state is checked again
    // before a socket is opened.
    const LifeRef life = m_life.watch();
    setStatus(VtsStatus::Connecting);
    if (life.expired() || m_stopped)
        return;
    // The new generation first: work of the old socket that its discarding ends sees it.
    const quint64 generation = ++m_generation;
    discardSocket();
    m_eventsActive = false;
    // The new connection reads the hotkeys afresh.
    m_hotkeyRetryTimer.stop();
    m_hotkeyRetryMs = 0;

    // Tells a connection that was lost from one that never came up: the handlers below set
    // m_unreachable only if the socket closes or fails before it has opened.
    m_socketOpened = false;
    VtsSocket::Handlers handlers;
    handlers.opened = [this, generation] {
        m_socketOpened = true;
        m_unreachable = false;
        // The task is not awaited: QCoro starts it at once and lets it run on after the returned
        // object is dropped. authenticate() handles its own failure.
        authenticate(generation);
    };
    handlers.textReceived = [this](const QString &text) { handleText(text); };
    handlers.closed = [this] {
        if (m_stopped)
            return;
        // Subscriptions end with the connection.
        m_eventsActive = false;
        m_unreachable = !m_socketOpened;
        failRequestsOfTheSocket();
        setStatus(VtsStatus::Disconnected);
        // Ending a waiting token prompt may already have made authenticate() schedule an attempt;
        // this call then does nothing, because the timer is active.
        scheduleReconnect();
    };
    handlers.errorOccurred = [this] {
        m_eventsActive = false;
        m_unreachable = !m_socketOpened;
        failRequestsOfTheSocket();
        setStatus(VtsStatus::Error);
        scheduleReconnect();
    };
    m_socket = m_transport.open(m_port, std::move(handlers));
    // Without a socket no handler will report the failure, so the status and the next attempt are
    // set here.
    if (!m_socket) {
        qCDebug(lcVts) << "could not open a socket to port" << m_port;
        m_unreachable = true;
        setStatus(VtsStatus::Error);
        scheduleReconnect();
    }
}

void VtsClient::reconnect()
{
    m_stopped = false;
    // The user asks to connect: after a refusal or a withdrawal, VTube Studio may ask again.
    m_permissionDenied = false;
    m_accessWithdrawn = false;
    // connect() raises the generation too, but only after reporting Connecting. Raising it here as
    // well lets a token prompt ended by discardSocket() stop as superseded instead of reporting an
    // error.
    ++m_generation;
    discardSocket();
    connect();
}

void VtsClient::disconnect()
{
    // Set before the socket goes, so that isStale() stops whatever discardSocket() resumes. A
    // later reconnect() clears the flag but raises the generation, so that work stays stale.
    m_stopped = true;
    m_reconnectTimer.stop();
    m_modelPollTimer.stop();
    m_hotkeyRetryTimer.stop();
    discardSocket();
    m_eventsActive = false;
    m_status = VtsStatus::Disconnected;
}

void VtsClient::loseAccess()
{
    qCWarning(lcVts) << "VTube Studio withdrew the plugin's access on port" << m_port;
    // No new token is asked for until the user reloads.
    m_accessWithdrawn = true;
    // The work of this connection stops where it stands.
    ++m_generation;
    m_reconnectTimer.stop();
    m_modelPollTimer.stop();
    m_hotkeyRetryTimer.stop();
    discardSocket();
    m_eventsActive = false;
    const LifeRef life = m_life.watch();
    m_authToken.reset();
    notify("tokenChanged", &Listener::tokenChanged, std::optional<QString>());
    if (!life.expired())
        setStatus(VtsStatus::Error);
}

void VtsClient::scheduleReconnect()
{
    // After a refusal or a withdrawal only the user's reconnect() asks again.
    if (m_stopped || m_permissionDenied || m_accessWithdrawn || m_reconnectTimer.isActive())
        return;
    // The delay is the same after each loss; only the hotkey retry grows its wait.
    m_reconnectTimer.startOneShot(ReconnectDelayMs, [this] {
        if (!m_stopped)
            connect();
    });
}

void VtsClient::startModelPoll()
{
    if (m_modelPollTimer.isActive())
        return;
    // The generation is read at each tick, not captured at the start, so a timer that is still
    // running after a reconnect polls for the new connection.
    m_modelPollTimer.startPeriodic(ModelPollPeriodMs, [this] {
        if (m_stopped || m_status != VtsStatus::Connected)
            return;
        pollModel(m_generation);
    });
}

QCoro::Task<Result<Json>> VtsClient::send(VtsRequest request)
{
    const std::shared_ptr<PendingRequest> pending = dispatch(request, Answer::WithinTimeout);
    if (!pending)
        co_return Result<Json>::failure(NotOpenText);
    // The awaiter shares ownership of the request and nothing of the client is used after the
    // wait, so this may be resumed while the client is being destroyed.
    co_return co_await ReplyAwaiter(pending);
}

std::shared_ptr<VtsClient::PendingRequest> VtsClient::dispatch(const VtsRequest &request, Answer answer)
{
    if (!m_socket || !m_socket->isOpen())
        return nullptr;
    const QString messageType = request.messageType;

    const QString requestId = m_random.uuid4();
    auto pending = std::make_shared<PendingRequest>();
    pending->messageType = messageType;
    if (answer == Answer::WithinTimeout) {
        pending->timer = m_scheduler.startOneShot(RequestTimeoutMs, [this, requestId, messageType] {
            auto it = m_pending.find(requestId);
            if (it == m_pending.end())
                return;
            // The timer has already fired; clearing its ID keeps completeRequest() from cancelling
            // it.
            it->second->timer = Scheduler::NoTimer;
            completeRequest(requestId, Result<Json>::failure(QStringLiteral("VTS request timeout: ") + messageType));
        });
    }
    // Filed before it is sent, so that an answer finds its entry however soon it comes.
    m_pending.emplace(requestId, pending);
    m_socket->sendText(QString::fromStdString(vtsrequest::envelope(request, requestId).dump()));
    return pending;
}

void VtsClient::handleText(const QString &text)
{
    const std::string utf8 = text.toStdString();
    // A frame nested deeper would exhaust the stack when its answer is handed on.
    if (!jsonNestsWithin(utf8, MaxFrameNesting)) {
        qCDebug(lcVts) << "ignored a frame nested too deep on port" << m_port;
        return;
    }
    // The last argument turns exceptions off: malformed text gives a discarded value, which the
    // next check drops.
    const Json message = Json::parse(utf8, nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        qCDebug(lcVts) << "ignored a frame that is not a JSON object on port" << m_port;
        return;
    }
    // Events are told by their type alone: their request ID may be anything.
    if (const std::optional<QString> event = vtsevent::eventName(message)) {
        handleEvent(*event, message);
        return;
    }
    const auto requestId = vtsjson::string(message, "requestID");
    if (!requestId)
        return;
    const auto it = m_pending.find(*requestId);
    if (it == m_pending.end())
        return; // a late answer or an event
    if (vtsreply::isError(message)) {
        const Json &errorId = vtsjson::object(message, "data").value("errorID", Json());
        // If the error ID is missing or not an integer, apiErrorId stays empty and the failure
        // carries only its text.
        if (errorId.is_number_integer())
            it->second->apiErrorId = errorId.get<int>();
        QString reason = vtsreply::errorMessage(message);
        if (reason.isEmpty())
            reason = it->second->messageType;
        // Error 50 answers the token prompt when the user denies it; on a request of an
        // authenticated session it says that the access was withdrawn meanwhile. The
        // client is no longer connected by the time the request's failure is handled.
        if (it->second->apiErrorId == vtsreply::TokenDeniedOrWithdrawn && m_status == VtsStatus::Connected)
            loseAccess();
        // Looked up again by ID rather than through the iterator, because loseAccess() ends
        // requests and calls listeners, which may change m_pending.
        completeRequest(*requestId, Result<Json>::failure(QStringLiteral("VTS API error: ") + reason));
        return;
    }
    completeRequest(*requestId, Result<Json>::success(message));
}

// The first outcome wins: a late answer or a second failure finds no entry and is ignored.
void VtsClient::completeRequest(const QString &requestId, Result<Json> result)
{
    const auto it = m_pending.find(requestId);
    if (it == m_pending.end())
        return;
    const std::shared_ptr<PendingRequest> request = it->second;
    // Erased before the waiter runs, since the waiter may send new requests or start other work on
    // the map. The shared pointer above keeps the request alive meanwhile.
    m_pending.erase(it);
    if (request->timer != Scheduler::NoTimer)
        m_scheduler.cancel(request->timer);
    // Stored before resuming, because await_resume() reads it. If nobody waits yet, await_ready()
    // finds it and the coroutine does not suspend.
    request->result = std::move(result);
    if (auto waiter = std::exchange(request->waiter, {}))
        waiter.resume();
}

QCoro::Task<void> VtsClient::readModelData(quint64 generation)
{
    const LifeRef life = m_life.watch();
    const Result<Json> answer = co_await send(vtsrequest::currentModel());
    if (isStale(life, this, generation))
        co_return;
    if (!answer) {
        qCDebug(lcVts) << "reading the model on port" << m_port << "failed:" << answer.error();
        co_return;
    }
    const std::optional<vtsreply::LoadedModel> loaded = vtsreply::loadedModel(answer.value());
    if (!loaded)
        co_return;
    // The members are set before the event, so a listener that asks the client for the model gets
    // the new one.
    m_modelId = loaded->id;
    m_modelName = loaded->name;
    m_vtsModelName = loaded->vtsModelName;
    m_vtsModelIconName = loaded->vtsModelIconName;

    notify("modelChanged", &Listener::modelChanged, m_modelId, m_modelName);
    if (isStale(life, this, generation))
        co_return;
    // A hotkey list that cannot be read does not hold up the items: loadHotkeys() reports it and
    // returns as usual.
    co_await loadHotkeys(generation);
    if (isStale(life, this, generation))
        co_return;
    co_await rereadItems(generation);
}

QCoro::Task<void> VtsClient::loadHotkeys(quint64 generation)
{
    const LifeRef life = m_life.watch();
    // Remembers which model was asked about. If A gives way to B during the wait, A's answer is
    // dropped instead of being reported as B's hotkeys.
    const std::optional<QString> model = m_modelId;
    // This reading takes the place of a retry that is still waiting.
    m_hotkeyRetryTimer.stop();
    Result<Json> answer = co_await send(vtsrequest::hotkeysInModel(model.value_or(QString())));
    // Another model's reading reports for itself.
    if (isStale(life, this, generation) || m_modelId != model)
        co_return;
    if (!answer) {
        // Not an empty list: the deck would take it for a model without hotkeys.
        qCDebug(lcVts) << "reading the hotkeys on port" << m_port << "failed:" << answer.error();
        notify("hotkeysUnreadable", &Listener::hotkeysUnreadable);
        if (!isStale(life, this, generation))
            scheduleHotkeyRetry(generation);
        co_return;
    }
    m_hotkeyRetryMs = 0;
    notify("hotkeysLoaded", &Listener::hotkeysLoaded, vtsreply::takeHotkeyList(std::move(answer).value()));
}

void VtsClient::scheduleHotkeyRetry(quint64 generation)
{
    // Repeated failures wait 5, 10, 20 and 40 s; doubling again would give 80 s, so the wait stays
    // at 60 s from then on.
    m_hotkeyRetryMs = m_hotkeyRetryMs == 0 ? ReconnectDelayMs : std::min(m_hotkeyRetryMs * 2, HotkeyRetryLongestMs);
    m_hotkeyRetryTimer.startOneShot(m_hotkeyRetryMs, [this, generation] {
        if (!m_stopped && m_generation == generation && m_status == VtsStatus::Connected)
            loadHotkeys(generation);
    });
}

QCoro::Task<void> VtsClient::pollModel(quint64 generation)
{
    const LifeRef life = m_life.watch();
    const Result<Json> answer = co_await send(vtsrequest::currentModel());
    // A failed poll is not reported; the next tick simply asks again.
    if (isStale(life, this, generation) || !answer)
        co_return;
    const std::optional<vtsreply::LoadedModel> loaded = vtsreply::loadedModel(answer.value());
    if (loaded && loaded->id != m_modelId)
        co_await readModelData(generation);
    else
        // Without events, items loaded or unloaded are seen here too.
        co_await rereadItems(generation);
}

QCoro::Task<Json> VtsClient::getHotkeys()
{
    Result<Json> answer = co_await send(vtsrequest::hotkeysInModel(m_modelId.value_or(QString())));
    // The caller cannot tell a failure from a model without hotkeys here; loadHotkeys() keeps the
    // two apart.
    if (!answer)
        co_return Json::array();
    co_return vtsreply::takeHotkeyList(std::move(answer).value());
}

QCoro::Task<Result<Json>> VtsClient::triggerHotkey(QString hotkeyId)
{
    TriggerOutcome outcome = co_await triggerHotkeyExplained(std::move(hotkeyId));
    co_return std::move(outcome.result);
}

QCoro::Task<VtsClient::TriggerOutcome> VtsClient::triggerHotkeyExplained(QString hotkeyId, QString itemInstanceId)
{
    const LifeRef life = m_life.watch();
    // Uses dispatch() instead of send() to keep hold of the request, whose apiErrorId tells why a
    // trigger was refused.
    const std::shared_ptr<PendingRequest> pending = dispatch(vtsrequest::hotkeyTrigger(hotkeyId, itemInstanceId),
                                                             Answer::WithinTimeout);
    if (!pending)
        co_return TriggerOutcome{Result<Json>::failure(NotOpenText), std::nullopt};
    // Noted before the wait, so that an event arriving ahead of the answer is still recognised as
    // this client's own trigger.
    const quint64 run = noteOwnTrigger(hotkeyId);
    Result<Json> result = co_await ReplyAwaiter(pending);
    // Only the life is checked, not the generation: the notes about this trigger are settled even
    // if a new connection has begun meanwhile.
    if (life.expired())
        co_return TriggerOutcome{std::move(result), pending->apiErrorId};
    if (!result) {
        forgetOwnTrigger(hotkeyId, run);
        co_return TriggerOutcome{std::move(result), pending->apiErrorId};
    }
    // Only an accepted trigger counts as queued; a refused or unanswered one was forgotten above.
    noteQueued(run);
    co_return TriggerOutcome{std::move(result), std::nullopt, run};
}

QCoro::Task<void> VtsClient::triggerHotkeysInOrder(QStringList hotkeyIds, int gapMs)
{
    const LifeRef life = m_life.watch();
    QStringList distinct;
    for (const QString &id : hotkeyIds) {
        if (!id.isEmpty() && !distinct.contains(id))
            distinct.append(id);
    }
    // For the IDs A, empty, B, A this triggers A, then B. The gap starts once the answer is in, so
    // the time between two triggers is the answer time plus gapMs.
    for (const QString &id : distinct) {
        const Result<Json> outcome = co_await triggerHotkey(id);
        if (life.expired())
            co_return;
        if (!outcome)
            qCDebug(lcVts) << "ordered trigger on port" << m_port << "failed:" << outcome.error();
        co_await delay(m_scheduler, gapMs);
        if (life.expired())
            co_return;
    }
}

QCoro::Task<std::optional<ExpressionRuntime>> VtsClient::getExpressionRuntime(QString expressionFile)
{
    if (expressionFile.isEmpty())
        co_return std::nullopt;
    const Result<Json> answer = co_await send(vtsrequest::expressionState(expressionFile, false));
    if (!answer)
        co_return std::nullopt;
    co_return vtsreply::expressionRuntime(answer.value(), expressionFile);
}

QCoro::Task<Result<Json>> VtsClient::setExpressionActive(QString expressionFile, bool active, double fadeTime)
{
    // Nothing of the client is used after the answer, so no life check is needed here.
    co_return co_await send(vtsrequest::expressionActivation(expressionFile, active, fadeTime));
}

QCoro::Task<Result<Json>> VtsClient::injectParameterData(std::vector<ParameterValue> values, bool faceFound)
{
    co_return co_await send(vtsrequest::injectParameters(values, faceFound));
}
} // namespace quenza
