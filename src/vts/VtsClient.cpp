#include "VtsClient.h"

#include "base/Delay.h"
#include "base/Logging.h"
#include "base/Random.h"
#include "base/Scheduler.h"
#include "vts/ResetColourHotkey.h"
#include "vts/VtsJsonFields.h"
#include "vts/VtsTransport.h"


namespace quenza {

using Json = VtsClient::Json;

const QString VtsClient::NotOpenText = QStringLiteral("WebSocket not open");

VtsClient::VtsClient(int port, std::optional<QString> authToken, VtsTransport &transport, Scheduler &scheduler,
                     Random &random)
    : m_port(port),
      m_transport(transport),
      m_scheduler(scheduler),
      m_random(random),
      // An empty stored token is no token: VTube Studio would refuse it forever.
      m_authToken(authToken && !authToken->isEmpty() ? std::move(authToken) : std::nullopt),
      m_reconnectTimer(scheduler),
      m_modelPollTimer(scheduler)
{
}

VtsClient::~VtsClient()
{
    m_life.reset();
    m_destroyed = true;
    m_socket.reset();
    for (const auto &[hotkeyId, timer] : m_revertTimers)
        m_scheduler.cancel(timer);
    m_revertTimers.clear();
    // Resume whoever still waits for an answer, so no coroutine is left hanging.
    // Our own coroutines see the expired life and stop.
    while (!m_pending.empty())
        completeRequest(m_pending.begin()->first, Result<Json>::failure(NotOpenText));
}

void VtsClient::on(Listener listener)
{
    m_listeners.push_back(std::move(listener));
}

bool VtsClient::isStale(const LifeRef &life, const VtsClient *client, quint64 generation)
{
    return life.expired() || client->m_destroyed || client->m_generation != generation;
}

void VtsClient::emitEvent(const QString &event, const Json &payload)
{
    // A listener may add listeners; iterate over a copy.
    const auto listeners = m_listeners;
    for (const auto &listener : listeners) {
        try {
            listener(event, payload);
        } catch (...) {
            qCWarning(lcVts) << "listener failed on" << event << "for port" << m_port;
        }
    }
}

void VtsClient::setStatus(const QString &status)
{
    m_status = status;
    emitEvent(VtsEvent::StatusChange, Json(status.toStdString()));
}

void VtsClient::discardSocket()
{
    m_socket.reset();
    failRequestsOfTheSocket();
}

void VtsClient::failRequestsOfTheSocket()
{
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
    if (m_destroyed)
        return;
    // This attempt replaces any scheduled one.
    m_reconnectTimer.stop();
    const LifeRef life = m_life;
    setStatus(VtsStatus::Connecting);
    if (life.expired() || m_destroyed)
        return;
    // The new generation first: work of the old socket that its discarding ends sees it.
    const quint64 generation = ++m_generation;
    discardSocket();

    VtsSocket::Handlers handlers;
    handlers.opened = [this, generation] { authenticate(generation); };
    handlers.textReceived = [this](const QString &text) { handleText(text); };
    handlers.closed = [this] {
        if (m_destroyed)
            return;
        failRequestsOfTheSocket();
        setStatus(VtsStatus::Disconnected);
        scheduleReconnect();
    };
    handlers.errorOccurred = [this] {
        failRequestsOfTheSocket();
        setStatus(VtsStatus::Error);
        scheduleReconnect();
    };
    m_socket = m_transport.open(m_port, std::move(handlers));
    if (!m_socket) {
        qCDebug(lcVts) << "could not open a socket to port" << m_port;
        setStatus(VtsStatus::Error);
        scheduleReconnect();
    }
}

void VtsClient::reconnect()
{
    m_destroyed = false;
    // The user asks to connect: after a refusal, VTube Studio may ask again.
    m_permissionDenied = false;
    ++m_generation;
    discardSocket();
    connect();
}

void VtsClient::disconnect()
{
    m_destroyed = true;
    m_reconnectTimer.stop();
    m_modelPollTimer.stop();
    for (const auto &[hotkeyId, timer] : m_revertTimers)
        m_scheduler.cancel(timer);
    m_revertTimers.clear();
    discardSocket();
    m_status = VtsStatus::Disconnected;
}

void VtsClient::scheduleReconnect()
{
    // After a refusal only the user's reconnect() asks again.
    if (m_destroyed || m_permissionDenied || m_reconnectTimer.isActive())
        return;
    m_reconnectTimer.startOneShot(ReconnectDelayMs, [this] {
        if (!m_destroyed)
            connect();
    });
}

void VtsClient::startModelPoll()
{
    if (m_modelPollTimer.isActive())
        return;
    m_modelPollTimer.startPeriodic(ModelPollPeriodMs, [this] {
        if (m_destroyed || m_status != VtsStatus::Connected)
            return;
        pollModel(m_generation);
    });
}

QCoro::Task<Result<Json>> VtsClient::send(QString messageType, Json data)
{
    const std::shared_ptr<PendingRequest> request = dispatch(messageType, std::move(data), Answer::WithinTimeout);
    if (!request)
        co_return Result<Json>::failure(NotOpenText);
    co_return co_await ReplyAwaiter(request);
}

std::shared_ptr<VtsClient::PendingRequest> VtsClient::dispatch(const QString &messageType, Json data, Answer answer)
{
    if (!m_socket || !m_socket->isOpen())
        return nullptr;

    const QString requestId = m_random.uuid4();
    auto request = std::make_shared<PendingRequest>();
    request->messageType = messageType;
    if (answer == Answer::WithinTimeout) {
        request->timer = m_scheduler.startOneShot(RequestTimeoutMs, [this, requestId, messageType] {
            auto it = m_pending.find(requestId);
            if (it == m_pending.end())
                return;
            it->second->timer = Scheduler::NoTimer;
            completeRequest(requestId, Result<Json>::failure(QStringLiteral("VTS request timeout: ") + messageType));
        });
    }
    m_pending.emplace(requestId, request);

    Json envelope = Json::object();
    envelope["apiName"] = "VTubeStudioPublicAPI";
    envelope["apiVersion"] = "1.0";
    envelope["requestID"] = requestId.toStdString();
    envelope["messageType"] = messageType.toStdString();
    envelope["data"] = std::move(data);
    m_socket->sendText(QString::fromStdString(envelope.dump()));
    return request;
}

void VtsClient::handleText(const QString &text)
{
    const Json message = Json::parse(text.toStdString(), nullptr, false);
    if (message.is_discarded() || !message.is_object()) {
        qCDebug(lcVts) << "ignored a frame that is not a JSON object on port" << m_port;
        return;
    }
    const auto requestId = vtsjson::string(message, "requestID");
    if (!requestId)
        return;
    const auto it = m_pending.find(*requestId);
    if (it == m_pending.end())
        return; // a late answer or an event
    if (vtsjson::string(message, "messageType").value_or(QString()) == QLatin1String("APIError")) {
        const Json &errorId = vtsjson::object(message, "data").value("errorID", Json());
        if (errorId.is_number_integer())
            it->second->apiErrorId = errorId.get<int>();
        QString reason = vtsjson::string(vtsjson::object(message, "data"), "message").value_or(QString());
        if (reason.isEmpty())
            reason = it->second->messageType;
        completeRequest(*requestId, Result<Json>::failure(QStringLiteral("VTS API error: ") + reason));
        return;
    }
    completeRequest(*requestId, Result<Json>::success(message));
}

void VtsClient::completeRequest(const QString &requestId, Result<Json> result)
{
    const auto it = m_pending.find(requestId);
    if (it == m_pending.end())
        return;
    const std::shared_ptr<PendingRequest> request = it->second;
    m_pending.erase(it);
    if (request->timer != Scheduler::NoTimer)
        m_scheduler.cancel(request->timer);
    request->result = std::move(result);
    if (auto waiter = std::exchange(request->waiter, {}))
        waiter.resume();
}

QCoro::Task<void> VtsClient::readModelData(quint64 generation)
{
    const LifeRef life = m_life;
    const Result<Json> answer = co_await send(QStringLiteral("CurrentModelRequest"), Json::object());
    if (isStale(life, this, generation))
        co_return;
    if (!answer) {
        qCDebug(lcVts) << "reading the model on port" << m_port << "failed:" << answer.error();
        co_return;
    }
    const Json &data = vtsjson::object(answer.value(), "data");
    if (data.value("modelLoaded", Json()) != Json(true))
        co_return;
    const auto nonEmpty = [](std::optional<QString> text) {
        return text && !text->isEmpty() ? text : std::nullopt;
    };
    m_modelId = vtsjson::string(data, "modelID");
    m_modelName = vtsjson::string(data, "modelName");
    m_vtsModelName = nonEmpty(vtsjson::string(data, "vtsModelName"));
    m_vtsModelIconName = nonEmpty(vtsjson::string(data, "vtsModelIconName"));

    Json model = Json::object();
    model["modelId"] = m_modelId ? Json(m_modelId->toStdString()) : Json();
    model["modelName"] = m_modelName ? Json(m_modelName->toStdString()) : Json();
    emitEvent(VtsEvent::ModelChanged, model);
    if (isStale(life, this, generation))
        co_return;
    const Json hotkeys = co_await getHotkeys();
    if (isStale(life, this, generation))
        co_return;
    emitEvent(VtsEvent::HotkeysLoaded, hotkeys);
}

QCoro::Task<void> VtsClient::pollModel(quint64 generation)
{
    const LifeRef life = m_life;
    const Result<Json> answer = co_await send(QStringLiteral("CurrentModelRequest"), Json::object());
    if (isStale(life, this, generation) || !answer)
        co_return;
    const Json &data = vtsjson::object(answer.value(), "data");
    if (data.value("modelLoaded", Json()) != Json(true))
        co_return;
    if (vtsjson::string(data, "modelID") != m_modelId)
        co_await readModelData(generation);
}

QCoro::Task<Json> VtsClient::getHotkeys()
{
    Json data = Json::object();
    data["modelID"] = m_modelId.value_or(QString()).toStdString();
    Result<Json> answer = co_await send(QStringLiteral("HotkeysInCurrentModelRequest"), std::move(data));
    if (!answer)
        co_return Json::array();
    // The list is taken out of the answer, not copied: it is the bulk of it.
    Json message = std::move(answer).value();
    const auto body = message.find("data");
    if (body == message.end() || !body->is_object())
        co_return Json::array();
    const auto hotkeys = body->find("availableHotkeys");
    if (hotkeys == body->end() || !hotkeys->is_array())
        co_return Json::array();
    co_return std::move(*hotkeys);
}

QCoro::Task<Result<Json>> VtsClient::triggerHotkey(QString hotkeyId)
{
    Json data = Json::object();
    data["hotkeyID"] = hotkeyId.toStdString();
    co_return co_await send(QStringLiteral("HotkeyTriggerRequest"), std::move(data));
}

QCoro::Task<void> VtsClient::triggerHotkeysInOrder(QStringList hotkeyIds, int gapMs)
{
    const LifeRef life = m_life;
    QStringList distinct;
    for (const QString &id : hotkeyIds) {
        if (!id.isEmpty() && !distinct.contains(id))
            distinct.append(id);
    }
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
    Json data = Json::object();
    data["details"] = false;
    data["expressionFile"] = expressionFile.toStdString();
    const Result<Json> answer = co_await send(QStringLiteral("ExpressionStateRequest"), std::move(data));
    if (!answer)
        co_return std::nullopt;
    const Json &expressions = vtsjson::object(answer.value(), "data").value("expressions", Json());
    if (!expressions.is_array())
        co_return std::nullopt;
    for (const Json &entry : expressions) {
        if (!entry.is_object() || vtsjson::string(entry, "file") != expressionFile)
            continue;
        ExpressionRuntime runtime;
        runtime.active = vtsjson::truthy(entry.value("active", Json()));
        const Json &seconds = entry.value("secondsRemaining", Json());
        runtime.secondsRemaining = seconds.is_number() ? std::max(0.0, seconds.get<double>()) : 0.0;
        co_return runtime;
    }
    co_return std::nullopt;
}

QCoro::Task<Result<Json>> VtsClient::setExpressionActive(QString expressionFile, bool active, double fadeTime)
{
    Json data = Json::object();
    data["expressionFile"] = expressionFile.toStdString();
    data["active"] = active;
    data["fadeTime"] = fadeTime;
    co_return co_await send(QStringLiteral("ExpressionActivationRequest"), std::move(data));
}

QCoro::Task<Result<Json>> VtsClient::resetColorTint()
{
    Json tint = Json::object();
    tint["colorR"] = 255;
    tint["colorG"] = 255;
    tint["colorB"] = 255;
    tint["colorA"] = 255;
    tint["mixWithSceneLightingColor"] = 0;
    Json matcher = Json::object();
    matcher["tintAll"] = true;
    Json data = Json::object();
    data["colorTint"] = std::move(tint);
    data["artMeshMatcher"] = std::move(matcher);
    co_return co_await send(QStringLiteral("ColorTintRequest"), std::move(data));
}

QCoro::Task<void> VtsClient::resetArtMeshColors()
{
    const LifeRef life = m_life;
    const Json hotkeys = co_await getHotkeys();
    if (life.expired())
        co_return;
    std::vector<QCoro::Task<Result<Json>>> triggers;
    for (const Json &hotkey : hotkeys) {
        if (!hotkey.is_object())
            continue;
        const QString type = vtsjson::string(hotkey, "type").value_or(QString());
        const QString name = vtsjson::string(hotkey, "name").value_or(QString());
        const auto id = vtsjson::string(hotkey, "hotkeyID");
        if (id && isResetColourHotkey(type, name))
            triggers.push_back(triggerHotkey(*id));
    }
    for (auto &trigger : triggers)
        co_await trigger;
}

QCoro::Task<Result<Json>> VtsClient::resetPostProcessing()
{
    Json data = Json::object();
    data["postProcessingOn"] = false;
    data["setPostProcessingPreset"] = false;
    data["presetToSet"] = "";
    data["postProcessingFadeTime"] = 0.3;
    data["setAllOtherValuesToDefault"] = true;
    data["postProcessingValues"] = Json::array();
    co_return co_await send(QStringLiteral("PostProcessingUpdateRequest"), std::move(data));
}

QCoro::Task<Result<Json>> VtsClient::unloadAllItems()
{
    Json data = Json::object();
    data["unloadAllInScene"] = true;
    data["unloadAllLoadedByThisPlugin"] = false;
    data["allowUnloadingItemsLoadedByUserOrOtherPlugins"] = true;
    data["instanceIDs"] = Json::array();
    data["fileNames"] = Json::array();
    co_return co_await send(QStringLiteral("ItemUnloadRequest"), std::move(data));
}

QCoro::Task<void> VtsClient::deactivateAllExpressions()
{
    const LifeRef life = m_life;
    Json data = Json::object();
    data["details"] = true;
    data["expressionFile"] = "";
    const Result<Json> answer = co_await send(QStringLiteral("ExpressionStateRequest"), std::move(data));
    if (life.expired())
        co_return;
    if (!answer) {
        qCDebug(lcVts) << "listing expressions on port" << m_port << "failed:" << answer.error();
        co_return;
    }
    const Json &expressions = vtsjson::object(answer.value(), "data").value("expressions", Json());
    if (!expressions.is_array())
        co_return;
    std::vector<QCoro::Task<Result<Json>>> switches;
    for (const Json &entry : expressions) {
        if (entry.is_object())
            switches.push_back(setExpressionActive(vtsjson::string(entry, "file").value_or(QString()), false, 0));
    }
    for (auto &task : switches)
        co_await task;
}

QCoro::Task<Result<Json>> VtsClient::injectParameterData(std::vector<ParameterValue> values, bool faceFound)
{
    Json list = Json::array();
    for (const ParameterValue &value : values) {
        Json entry = Json::object();
        entry["id"] = value.id.toStdString();
        entry["value"] = value.value;
        list.push_back(std::move(entry));
    }
    Json data = Json::object();
    data["faceFound"] = faceFound;
    data["mode"] = "set";
    data["parameterValues"] = std::move(list);
    co_return co_await send(QStringLiteral("InjectParameterDataRequest"), std::move(data));
}

QCoro::Task<Result<void>> VtsClient::resetAllExpressions(QStringList colourHotkeysOn, QStringList resetColorIds)
{
    // The client may be removed while the sequence runs; then it stops.
    const LifeRef life = m_life;
    const auto gone = [] { return Result<void>::failure(NotOpenText); };

    co_await triggerHotkeysInOrder(colourHotkeysOn);
    if (life.expired())
        co_return gone();
    co_await deactivateAllExpressions();
    if (life.expired())
        co_return gone();
    const Result<Json> tint = co_await resetColorTint();
    if (!tint)
        co_return Result<void>::failure(tint.error());
    if (life.expired())
        co_return gone();
    if (!resetColorIds.isEmpty())
        co_await triggerHotkeysInOrder(resetColorIds);
    else
        co_await resetArtMeshColors();
    if (life.expired())
        co_return gone();
    const Result<Json> postProcessing = co_await resetPostProcessing();
    if (!postProcessing)
        co_return Result<void>::failure(postProcessing.error());
    if (life.expired())
        co_return gone();
    const Result<Json> items = co_await unloadAllItems();
    if (!items)
        co_return Result<void>::failure(items.error());
    co_return Result<void>::success();
}

void VtsClient::startAutoRevert(const QString &hotkeyId, double seconds, std::function<void()> revert)
{
    if (!(seconds > 0))
        return;
    const auto existing = m_revertTimers.find(hotkeyId);
    if (existing != m_revertTimers.end()) {
        m_scheduler.cancel(existing->second);
        m_revertTimers.erase(existing);
    }
    const qint64 delayMs = qint64(std::llround(seconds * 1000.0));
    m_revertTimers[hotkeyId] = m_scheduler.startOneShot(delayMs, [this, hotkeyId, revert = std::move(revert)] {
        m_revertTimers.erase(hotkeyId);
        revert();
    });
}

} // namespace quenza
