/*
 * Turns one frame of text from one connection into the frames to send back, without touching a
 * network. Each frame is parsed and recorded first, then passes a fixed series of checks (scripted
 * behaviour, revoked access, envelope, authentication) before it is dispatched by message type;
 * the first check that fails decides the reply. The dispatch reads and changes shared state: the
 * loaded model, active expressions, granted tokens and the sets of connections that are
 * authenticated or revoked. Expiry is worked out by comparing stored nanosecond deadlines with the
 * scheduler's clock. Changing the model resets the state that belongs to it and then announces the
 * change as an event.
 */
#include "MockVtsEngine.h"

#include "MockJson.h"
#include "MockSampleModels.h"

#include <QUuid>

#include <algorithm>
#include <cmath>

namespace quenza::mock {

namespace {

using Json = MockVtsEngine::Json;
using mockjson::flag;
using mockjson::std8;
using mockjson::text;

// Types that handle lets through from a connection that has not authenticated; with any other type
// such a connection gets error 8. The set is built on the first call and shared afterwards.
const std::set<QString> &requestsWithoutAuthentication()
{
    static const std::set<QString> types = {QStringLiteral("APIStateRequest"),
                                            QStringLiteral("AuthenticationTokenRequest"),
                                            QStringLiteral("AuthenticationRequest")};
    return types;
}

// The texts VTube Studio gives with its refusals of a hotkey trigger.
QString refusalText(int errorId)
{
    switch (errorId) {
    case 200: return QStringLiteral("Hotkey queue is full");
    case 201: return QStringLiteral("No model loaded");
    case 202: return QStringLiteral("Hotkey not found in model");
    case 203: return QStringLiteral("Hotkey cooldown not over");
    case 204: return QStringLiteral("Hotkey found but hotkey data invalid");
    case 205: return QStringLiteral("Cannot trigger hotkeys while windows are open");
    case 206: return QStringLiteral("Unknown execution failure");
    default: return QStringLiteral("Hotkey could not be triggered");
    }
}

// A request ID VTube Studio takes: 1 to 64 ASCII characters.
bool isValidRequestId(const Json &id)
{
    if (!id.is_string())
        return false;
    // Counting bytes is enough here, because a byte outside ASCII fails the check anyway. The cast
    // matters where char is signed: the byte 0xC3 would read as -61 and pass as smaller than 0x80.
    const std::string &text = id.get_ref<const std::string &>();
    return !text.empty() && text.size() <= 64
        && std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

} // namespace

// The index starts at 0 in the class, so the first model counts as loaded from the start, and no
// event is sent for it. The scheduler is kept by reference and must outlive the engine, whose
// destructor still calls it.
MockVtsEngine::MockVtsEngine(std::vector<MockModel> models, Scheduler &scheduler)
    : m_models(std::move(models)), m_scheduler(scheduler), m_itemFiles(sampleItemFiles())
{
    if (m_models.empty())
        m_currentModel = -1;
}

// Timers left on the scheduler could otherwise fire into a destroyed engine.
MockVtsEngine::~MockVtsEngine()
{
    m_scheduler.cancel(m_queueTimer);
    m_scheduler.cancel(m_testEventTimer);
}

qint64 MockVtsEngine::nowNs() const
{
    // Rounds to the nearest nanosecond: 1.5 s becomes 1500000000. Deadlines and receive times in
    // this class use this scale, unlike the envelope's time stamp, which is epoch milliseconds.
    return std::llround(m_scheduler.monotonicSeconds() * 1e9);
}

const MockModel *MockVtsEngine::currentModel() const
{
    // Points into m_models, so the pointer must not be kept across replaceModels.
    return m_currentModel >= 0 ? &m_models[size_t(m_currentModel)] : nullptr;
}

const MockModel *MockVtsEngine::modelWithId(const QString &modelId) const
{
    // Where a test lists several models with one ID, the last one answers.
    const MockModel *found = nullptr;
    for (const MockModel &candidate : m_models) {
        if (candidate.id == modelId)
            found = &candidate;
    }
    return found;
}

bool MockVtsEngine::loadModel(const QString &modelId)
{
    for (size_t i = 0; i < m_models.size(); ++i) {
        if (m_models[i].id == modelId) {
            m_currentModel = int(i);
            // Queued hotkeys, active expressions and item scenes belong to the model that was
            // loaded before, so they go before the event announces the new one. This also happens
            // when the same model is loaded again. Tokens and authentication are left alone, and
            // so are the cached hotkey lists, whose keys tell models apart.
            clearHotkeyQueue();
            m_activeExpressions.clear();
            m_loadedItems.clear();
            emitModelLoaded();
            return true;
        }
    }
    return false;
}

void MockVtsEngine::replaceModels(std::vector<MockModel> models)
{
    m_models = std::move(models);
    m_currentModel = m_models.empty() ? -1 : 0;
    clearHotkeyQueue();
    m_activeExpressions.clear();
    m_loadedItems.clear();
    // The cache is keyed by model address. The new models may lie at addresses the old ones had,
    // and would then be answered with the old lists.
    m_hotkeyAnswerData.clear();
    emitModelLoaded();
}

void MockVtsEngine::unloadModel()
{
    // The index must be -1 before the event goes out, so that currentModel already returns null
    // while it is being built.
    m_currentModel = -1;
    clearHotkeyQueue();
    m_activeExpressions.clear();
    m_loadedItems.clear();
    emitModelLoaded();
}

// Gives one entry for each recorded frame, so a frame that was not a JSON object appears as an
// empty string and positions match those in requests().
QStringList MockVtsEngine::requestTypes() const
{
    QStringList types;
    for (const auto &request : m_requests)
        types.append(request.messageType);
    return types;
}

// Returns copies, which stay usable after clearRequests.
std::vector<MockVtsRequest> MockVtsEngine::requestsOfType(const QString &messageType) const
{
    std::vector<MockVtsRequest> found;
    for (const auto &request : m_requests) {
        if (request.messageType == messageType)
            found.push_back(request);
    }
    return found;
}

void MockVtsEngine::revokeAccess()
{
    m_validTokens.clear();
    // merge moves over the connections that are not in m_revoked yet and leaves the others behind,
    // hence the clear after it. A connection that was not authenticated at this moment is not
    // marked and may still ask for a new token; a marked one stays refused until it closes.
    m_revoked.merge(m_authenticated);
    m_authenticated.clear();
}

// Removes what is tied to the connection number, so that a later connection with the same number
// starts fresh. Issued tokens stay valid, which lets a plugin reconnect and authenticate without a
// new prompt. The subscriptions and their configs are already gone when emitTestEvents runs.
void MockVtsEngine::connectionClosed(int connection)
{
    m_authenticated.erase(connection);
    m_revoked.erase(connection);
    m_subscriptions.erase(connection);
    m_eventConfigs.erase(connection);
    // Parameters this connection held are released at once instead of staying reserved for the
    // hold time.
    std::erase_if(m_parameters, [connection](const auto &held) { return held.second.connection == connection; });
    emitTestEvents();
    std::erase_if(m_heldPrompts, [connection](const HeldTokenPrompt &p) { return p.connection == connection; });
}

// Wraps data in the members that replies share. The JSON type keeps insertion order, so members
// are written in the order they are set here.
Json MockVtsEngine::envelope(const QString &requestId, const QString &messageType, Json data) const
{
    Json message = Json::object();
    message["apiName"] = "VTubeStudioPublicAPI";
    message["apiVersion"] = "1.0";
    message["timestamp"] = m_scheduler.nowEpochMs();
    message["messageType"] = std8(messageType);
    message["requestID"] = std8(requestId);
    // This must stay the last member: hotkeysAnswer replaces the end of the written text and
    // relies on it.
    message["data"] = std::move(data);
    return message;
}

// An error is an ordinary envelope of type APIError under the request's own ID, so a client can
// match it to what it asked.
Json MockVtsEngine::apiError(const QString &requestId, int errorId, const QString &message) const
{
    Json data = Json::object();
    data["errorID"] = errorId;
    data["message"] = std8(message);
    return envelope(requestId, QStringLiteral("APIError"), std::move(data));
}

// The order of the checks is part of the behaviour: scripted drops and silence come first, then
// revoked access, scripted errors, the envelope checks and authentication. A frame with several
// faults is answered only for the first one reached.
MockVtsReply MockVtsEngine::handle(int connection, const QString &frame)
{
    MockVtsReply reply;
    // With exceptions switched off, bad JSON gives a discarded value instead of throwing.
    const Json message = Json::parse(frame.toStdString(), nullptr, false);
    MockVtsRequest record;
    record.connection = connection;
    record.receivedAtNs = nowNs();
    if (message.is_discarded() || !message.is_object()) {
        // The record of an unusable frame holds only the connection and the time; its message type
        // stays empty.
        m_requests.push_back(record);
        reply.frames.push_back(QString::fromStdString(apiError(QString(), 2, QStringLiteral("JSON invalid")).dump()));
        return reply;
    }
    record.messageType = text(message, "messageType");
    record.requestId = text(message, "requestID");
    record.data = message.contains("data") ? message["data"] : Json();
    // Recorded before any check, so requests that are dropped, ignored or refused below can still
    // be inspected. A copy is stored, and the reference taken next points to the local record, so
    // it survives growth of the list.
    m_requests.push_back(record);
    const QString &type = record.messageType;
    // Without a request ID of its own, a request is answered under one VTube Studio makes up.
    const bool validId = message.contains("requestID") && isValidRequestId(message["requestID"]);
    const QString id = validId ? record.requestId : QUuid::createUuid().toString(QUuid::WithoutBraces);

    // Dropping wins over silence when a type is listed for both, and no frame goes out with it.
    if (m_behaviour.dropOn.count(type)) {
        reply.drop = true;
        return reply;
    }
    if (m_behaviour.answerNothing || m_behaviour.unanswered.count(type))
        return reply;
    // Comes before the authentication check, so a revoked connection gets error 50 even for the
    // types that need no authentication.
    if (m_revoked.count(connection)) {
        reply.frames.push_back(QString::fromStdString(
            apiError(id, 50, QStringLiteral("The user has revoked API access for your plugin.")).dump()));
        return reply;
    }
    // Scripted errors carry ID 0 and come before the envelope checks, so they also answer requests
    // whose API name or version is wrong. The general error wins over one set for a single type.
    if (m_behaviour.errorOnEveryRequest) {
        reply.frames.push_back(QString::fromStdString(apiError(id, 0, *m_behaviour.errorOnEveryRequest).dump()));
        return reply;
    }
    if (const auto error = m_behaviour.apiErrors.find(type); error != m_behaviour.apiErrors.end()) {
        reply.frames.push_back(QString::fromStdString(apiError(id, 0, error->second).dump()));
        return reply;
    }
    if (text(message, "apiName") != QLatin1String("VTubeStudioPublicAPI")) {
        reply.frames.push_back(QString::fromStdString(apiError(id, 3, QStringLiteral("API name invalid")).dump()));
        return reply;
    }
    if (text(message, "apiVersion") != QLatin1String("1.0")) {
        reply.frames.push_back(QString::fromStdString(apiError(id, 4, QStringLiteral("API version invalid")).dump()));
        return reply;
    }
    // Only an ID that is present but unusable is refused; leaving it out is allowed. An ID of 65
    // characters, or the number 7, gets error 5 under the generated ID, since the one received
    // cannot be echoed.
    if (message.contains("requestID") && !validId) {
        reply.frames.push_back(QString::fromStdString(apiError(id, 5, QStringLiteral("Request ID invalid")).dump()));
        return reply;
    }
    if (type.isEmpty()) {
        reply.frames.push_back(QString::fromStdString(apiError(id, 6, QStringLiteral("Request type missing")).dump()));
        return reply;
    }
    // An unknown type is not in the exempt set either, so an unauthenticated connection gets error
    // 8 for it and only an authenticated one learns with error 7 that the type is unknown.
    if (!requestsWithoutAuthentication().count(type) && !m_authenticated.count(connection)) {
        reply.frames.push_back(
            QString::fromStdString(apiError(id, 8, QStringLiteral("Request requires authentication")).dump()));
        return reply;
    }
    // Tries the cached text first. When there is none to give, the request falls through to
    // answer, which handles errors, empty lists and items.
    if (type == QLatin1String("HotkeysInCurrentModelRequest")) {
        if (const auto listed = hotkeysAnswer(id, record.data)) {
            reply.frames.push_back(*listed);
            return reply;
        }
    }
    // No value means nothing is sent now, as with a token prompt held open for later.
    if (const auto answered = answer(connection, id, type, record.data))
        reply.frames.push_back(QString::fromStdString(answered->dump()));
    return reply;
}

std::optional<QString> MockVtsEngine::hotkeysAnswer(const QString &requestId, const Json &data)
{
    const MockModel *model = currentModel();
    const QString wanted = text(data, "modelID");
    if (wanted.isEmpty() && !text(data, "live2DItemFileName").isEmpty())
        return std::nullopt; // an item's list
    // An empty model ID stands for the loaded model, so this is null either for an unknown ID or
    // when nothing is loaded.
    const MockModel *listed = wanted.isEmpty() ? model : modelWithId(wanted);
    if (!listed)
        return std::nullopt; // answered (with an error or an empty list) the usual way
    // A model's list is long and never changes: its text is written once and put
    // into each answer's envelope, whose "data" member comes last.
    const bool loaded = listed == model;
    // The loaded state is part of the key because it is written into the cached text. One model
    // can therefore have two entries, one from when it was loaded and one from when it was not.
    const auto key = std::make_pair(listed, loaded);
    auto cached = m_hotkeyAnswerData.find(key);
    if (cached == m_hotkeyAnswerData.end()) {
        Json out = Json::object();
        out["modelLoaded"] = loaded;
        out["modelName"] = std8(listed->name);
        out["modelID"] = std8(listed->id);
        out["availableHotkeys"] = hotkeyList(*listed);
        cached = m_hotkeyAnswerData.emplace(key, out.dump()).first;
    }
    std::string message = envelope(requestId, QStringLiteral("HotkeysInCurrentModelResponse"), Json::object()).dump();
    // The compact text ends in "data":{}} so the empty object's two characters start three from
    // the end. They are swapped for the cached text and the envelope's own closing brace stays.
    // Indented output or a member after "data" would break this.
    message.replace(message.size() - 3, 2, cached->second); // the empty "data" object
    return QString::fromStdString(message);
}

// Tokens are numbered by how many were ever granted: the first is mock-token-1, the next
// mock-token-2. Because m_granted is not emptied when tokens are revoked, a number is not used
// again. The name and developer stored here must match exactly when the token is presented.
Json MockVtsEngine::grantToken(const QString &requestId, const QString &pluginName, const QString &pluginDeveloper)
{
    const QString token = QStringLiteral("mock-token-%1").arg(m_granted.size() + 1);
    m_granted.append(token);
    m_validTokens[token] = {pluginName, pluginDeveloper};
    Json data = Json::object();
    data["authenticationToken"] = std8(token);
    return envelope(requestId, QStringLiteral("AuthenticationTokenResponse"), std::move(data));
}

Json MockVtsEngine::denyToken(const QString &requestId) const
{
    return apiError(requestId, 50, QStringLiteral("User has denied API access for your plugin."));
}

std::vector<std::pair<int, QString>> MockVtsEngine::answerHeldTokenPrompts(bool grant)
{
    std::vector<std::pair<int, QString>> answers;
    // The exchange empties the member while its old contents are walked, so each prompt is
    // answered once and a second call returns nothing. The answers are only returned; sending them
    // is up to the caller.
    for (const HeldTokenPrompt &prompt : std::exchange(m_heldPrompts, {})) {
        const Json answer = grant ? grantToken(prompt.requestId, prompt.pluginName, prompt.pluginDeveloper)
                                  : denyToken(prompt.requestId);
        answers.emplace_back(prompt.connection, QString::fromStdString(answer.dump()));
    }
    return answers;
}

// Ignores letter case and returns the model's own entry. Callers then use that entry's spelling as
// the key into m_activeExpressions, where lookups are case-sensitive.
const MockExpression *MockVtsEngine::findExpression(const QString &file) const
{
    const MockModel *model = currentModel();
    if (!model)
        return nullptr;
    for (const MockExpression &expression : model->expressions) {
        if (expression.file.compare(file, Qt::CaseInsensitive) == 0)
            return &expression;
    }
    return nullptr;
}

bool MockVtsEngine::isExpressionActive(const QString &file) const
{
    const auto it = m_activeExpressions.find(file);
    // Expiry is checked on reading, with no timer: an expression is off from the very nanosecond
    // of its deadline, though its entry stays in the map. A deadline of 0 never runs out.
    return it != m_activeExpressions.end() && (it->second == 0 || nowNs() < it->second);
}

double MockVtsEngine::secondsRemaining(const QString &file) const
{
    const auto it = m_activeExpressions.find(file);
    if (it == m_activeExpressions.end() || it->second == 0)
        return 0;
    // Clamped because an expired entry may still be in the map and would give a negative time.
    // With a deadline at 5 s and the clock at 3.5 s the result is 1.5.
    return std::max<double>(0.0, double(it->second - nowNs()) / 1e9);
}

void MockVtsEngine::setExpression(const MockExpression &expression, bool active)
{
    if (!active) {
        m_activeExpressions.erase(expression.file);
        return;
    }
    // With 2.5 s of running time at clock 10 s the deadline is 12.5 s, stored in nanoseconds.
    // Activating an expression that is already on starts its time again.
    const qint64 deadline = expression.autoDeactivateSeconds > 0
        ? nowNs() + qint64(std::llround(expression.autoDeactivateSeconds * 1e9))
        : 0;
    m_activeExpressions[expression.file] = deadline;
}

// Applies what a hotkey does to the engine's state. Types not named here change nothing, and a
// toggle for an expression the loaded model lacks is ignored.
void MockVtsEngine::triggerEffect(const MockHotkey &hotkey)
{
    if (hotkey.type == QLatin1String("ToggleExpression")) {
        // The toggle asks isExpressionActive and not the map, so an expression whose time has run
        // out is switched on again, not off.
        if (const MockExpression *expression = findExpression(hotkey.file))
            setExpression(*expression, !isExpressionActive(expression->file));
    } else if (hotkey.type == QLatin1String("RemoveAllExpressions")) {
        m_activeExpressions.clear();
    } else if (hotkey.type == QLatin1String("ToggleItemScene")) {
        // erase returns how many entries it removed, so 0 means the scene was off and is now
        // switched on.
        if (!m_loadedItems.erase(hotkey.file))
            m_loadedItems.insert(hotkey.file);
    }
}

Json MockVtsEngine::expressionEntry(const MockExpression &expression, bool details) const
{
    const MockModel *model = currentModel();
    Json entry = Json::object();
    QString name = expression.file;
    // Cuts the ten characters of the suffix without looking at them, so Happy.exp3.json gives
    // Happy. The model's expression files must end in that suffix.
    name.chop(int(qstrlen(".exp3.json")));
    entry["name"] = std8(name);
    entry["file"] = std8(expression.file);
    entry["active"] = isExpressionActive(expression.file);
    entry["deactivateWhenKeyIsLetGo"] = false;
    entry["autoDeactivateAfterSeconds"] = expression.autoDeactivateSeconds > 0;
    entry["secondsRemaining"] = isExpressionActive(expression.file) ? secondsRemaining(expression.file) : 0.0;
    Json used = Json::array();
    Json parameters = Json::array();
    // Both arrays are in the entry either way; without details they stay empty. The one parameter
    // listed is a fixed sample, the same for every expression.
    if (details && model) {
        for (const MockHotkey &hotkey : model->hotkeys) {
            if (hotkey.file == expression.file)
                used.push_back(Json{{"name", std8(hotkey.name)}, {"id", std8(hotkey.id)}});
        }
        parameters.push_back(Json{{"name", "MouthSmile"}, {"value", 1.0}});
    }
    entry["usedInHotkeys"] = std::move(used);
    entry["parameters"] = std::move(parameters);
    return entry;
}

// Keeps the model's own order. The description repeats the type, and the key combination and
// button ID are fixed. The result ends up in the cached text, so a new field that changes over
// time would go stale there.
Json MockVtsEngine::hotkeyList(const MockModel &model) const
{
    Json list = Json::array();
    for (const MockHotkey &hotkey : model.hotkeys) {
        Json entry = Json::object();
        entry["name"] = std8(hotkey.name);
        entry["type"] = std8(hotkey.type);
        entry["description"] = std8(hotkey.type);
        entry["file"] = std8(hotkey.file);
        entry["hotkeyID"] = std8(hotkey.id);
        entry["keyCombination"] = Json::array();
        entry["onScreenButtonID"] = -1;
        list.push_back(std::move(entry));
    }
    return list;
}

std::optional<Json> MockVtsEngine::answer(int connection, const QString &id, const QString &type, const Json &data)
{
    const MockModel *model = currentModel();
    // Items come first because hotkey list and trigger requests can be about an item, and the
    // branches below would take them as meant for the loaded model.
    if (auto itemAnswer = answerItems(id, type, data))
        return itemAnswer;

    if (type == QLatin1String("APIStateRequest")) {
        Json out = Json::object();
        out["active"] = true;
        out["vTubeStudioVersion"] = "1.28.15";
        // Authentication belongs to the connection, so a token accepted on another connection does
        // not count here.
        out["currentSessionAuthenticated"] = m_authenticated.count(connection) != 0;
        return envelope(id, QStringLiteral("APIStateResponse"), std::move(out));
    }
    if (type == QLatin1String("AuthenticationTokenRequest")) {
        const QString plugin = text(data, "pluginName");
        const QString developer = text(data, "pluginDeveloper");
        // Both names must have 3 to 32 UTF-16 units, limits included. This is checked before the
        // prompt, so a bad name is refused even when prompts are held.
        if (plugin.size() < 3 || plugin.size() > 32)
            return apiError(id, 52, QStringLiteral("Plugin name invalid"));
        if (developer.size() < 3 || developer.size() > 32)
            return apiError(id, 53, QStringLiteral("Developer name invalid"));
        switch (m_behaviour.tokenPrompt) {
        case MockVtsBehaviour::TokenPrompt::Hold:
            // Keeps the request ID so that the later answer can be matched to this request; until
            // then the client hears nothing.
            m_heldPrompts.push_back({connection, id, plugin, developer});
            return std::nullopt;
        case MockVtsBehaviour::TokenPrompt::Deny: return denyToken(id);
        case MockVtsBehaviour::TokenPrompt::Grant: break;
        }
        return grantToken(id, plugin, developer);
    }
    if (type == QLatin1String("AuthenticationRequest")) {
        const QString token = text(data, "authenticationToken");
        if (token.isEmpty())
            return apiError(id, 100, QStringLiteral("Token missing"));
        if (text(data, "pluginName").isEmpty())
            return apiError(id, 101, QStringLiteral("Plugin name missing"));
        if (text(data, "pluginDeveloper").isEmpty())
            return apiError(id, 102, QStringLiteral("Plugin developer missing"));
        // A token works only for the plugin it was issued to.
        const auto issued = m_validTokens.find(token);
        // Missing fields are API errors, but a wrong token gets a normal response with
        // authenticated set to false. The end check must come before the iterator is read.
        const bool accepted = !m_behaviour.rejectTokens && issued != m_validTokens.end()
            && issued->second == std::make_pair(text(data, "pluginName"), text(data, "pluginDeveloper"));
        // A failed attempt does not take away authentication the connection already has.
        if (accepted)
            m_authenticated.insert(connection);
        Json out = Json::object();
        out["authenticated"] = accepted;
        out["reason"] = accepted ? "Token valid. The plugin is authenticated for the duration of this session."
                                 : "Token invalid. Please request a new token.";
        return envelope(id, QStringLiteral("AuthenticationResponse"), std::move(out));
    }
    if (type == QLatin1String("CurrentModelRequest")) {
        // Having no model loaded is not an error here: the names are empty and the counts zero.
        // The counts for a loaded model are fixed and do not depend on which one it is.
        Json out = Json::object();
        out["modelLoaded"] = model != nullptr;
        out["modelName"] = model ? std8(model->name) : "";
        out["modelID"] = model ? std8(model->id) : "";
        out["vtsModelName"] = model ? std8(model->vtsModelName) : "";
        out["vtsModelIconName"] = model ? std8(model->iconName) : "";
        out["live2DModelName"] = model ? std8(model->name + QStringLiteral(".model3.json")) : "";
        out["modelLoadTime"] = model ? 1200 : 0;
        out["timeSinceModelLoaded"] = model ? 60000 : 0;
        out["numberOfLive2DParameters"] = model ? 48 : 0;
        out["numberOfLive2DArtmeshes"] = model ? 120 : 0;
        out["hasPhysicsFile"] = model != nullptr;
        out["numberOfTextures"] = model ? 2 : 0;
        out["textureResolution"] = model ? 4096 : 0;
        out["modelPosition"] = Json{{"positionX", 0.0}, {"positionY", -0.2}, {"rotation", 0.0}, {"size", -60.0}};
        return envelope(id, QStringLiteral("CurrentModelResponse"), std::move(out));
    }
    if (type == QLatin1String("HotkeysInCurrentModelRequest")) {
        const QString wanted = text(data, "modelID");
        // hotkeysAnswer has already served the requests that resolve to a known model. What still
        // arrives includes an unknown ID, which gets error 152, and a request without an ID while
        // nothing is loaded, which gets an empty list.
        const MockModel *listed = wanted.isEmpty() ? model : modelWithId(wanted);
        if (!wanted.isEmpty() && !listed)
            return apiError(id, 152, QStringLiteral("Model ID not found"));
        Json out = Json::object();
        out["modelLoaded"] = listed != nullptr && listed == model;
        out["modelName"] = listed ? std8(listed->name) : "";
        out["modelID"] = listed ? std8(listed->id) : "";
        out["availableHotkeys"] = listed ? hotkeyList(*listed) : Json::array();
        return envelope(id, QStringLiteral("HotkeysInCurrentModelResponse"), std::move(out));
    }
    if (type == QLatin1String("HotkeyTriggerRequest")) {
        if (!model)
            return apiError(id, 201, QStringLiteral("No model loaded"));
        const MockHotkey *found = findHotkey(model->hotkeys, text(data, "hotkeyID"));
        if (!found)
            return apiError(id, 202, QStringLiteral("Hotkey not found in model"));
        const auto &refusals = m_behaviour.triggerRefusals;
        // The lookup uses the ID of the hotkey found, so a refusal also applies when the client
        // triggers by name. An entry under the empty ID covers hotkeys that have none of their
        // own.
        auto refusal = refusals.find(found->id);
        if (refusal == refusals.end())
            refusal = refusals.find(QString());
        if (refusal != refusals.end())
            return apiError(id, refusal->second, refusalText(refusal->second));
        // found points into the model's own list; with a copy, the response does not depend on
        // that list after queueing.
        const MockHotkey pressed = *found;
        // A value here is the refusal. Otherwise the response confirms that the hotkey was queued,
        // not that it has run, and gives its ID even if the client sent a name.
        if (std::optional<Json> refused = queueHotkey(id, pressed, false))
            return refused;
        Json out = Json::object();
        out["hotkeyID"] = std8(pressed.id);
        return envelope(id, QStringLiteral("HotkeyTriggerResponse"), std::move(out));
    }
    if (type == QLatin1String("EventSubscriptionRequest"))
        return subscribe(connection, id, data);
    if (type == QLatin1String("ExpressionStateRequest")) {
        const bool details = flag(data, "details", false);
        const QString file = text(data, "expressionFile");
        Json list = Json::array();
        // The file name is checked only while a model is loaded; with none, even a bad name gets
        // an empty list. Without a file name, each expression of the model is listed.
        if (model && !file.isEmpty()) {
            if (!file.endsWith(QLatin1String(".exp3.json"), Qt::CaseInsensitive))
                return apiError(id, 600, QStringLiteral("Invalid expression file name"));
            const MockExpression *expression = findExpression(file);
            if (!expression)
                return apiError(id, 601, QStringLiteral("Expression file not found"));
            list.push_back(expressionEntry(*expression, details));
        } else if (model) {
            for (const MockExpression &expression : model->expressions)
                list.push_back(expressionEntry(expression, details));
        }
        Json out = Json::object();
        out["modelLoaded"] = model != nullptr;
        out["modelName"] = model ? std8(model->name) : "";
        out["modelID"] = model ? std8(model->id) : "";
        out["expressions"] = std::move(list);
        return envelope(id, QStringLiteral("ExpressionStateResponse"), std::move(out));
    }
    if (type == QLatin1String("ExpressionActivationRequest")) {
        // Checked in this order: a loaded model, the suffix, then whether the model has the file.
        if (!model)
            return apiError(id, 652, QStringLiteral("No model loaded"));
        const QString file = text(data, "expressionFile");
        if (!file.endsWith(QLatin1String(".exp3.json"), Qt::CaseInsensitive))
            return apiError(id, 650, QStringLiteral("Invalid expression file name"));
        const MockExpression *expression = findExpression(file);
        if (!expression)
            return apiError(id, 651, QStringLiteral("Expression file not found"));
        setExpression(*expression, flag(data, "active", false));
        return envelope(id, QStringLiteral("ExpressionActivationResponse"), Json::object());
    }
    if (type == QLatin1String("ColorTintRequest")) {
        if (!model)
            return apiError(id, 250, QStringLiteral("No model loaded"));
        // Only the presence of the two members is checked, and no tint is stored. The 120 matches
        // equal the mesh count CurrentModelRequest reports, as if each mesh had matched.
        if (!data.is_object() || !data.contains("colorTint") || !data.contains("artMeshMatcher"))
            return apiError(id, 251, QStringLiteral("Match or color missing"));
        Json out = Json::object();
        out["matchedArtMeshes"] = 120;
        return envelope(id, QStringLiteral("ColorTintResponse"), std::move(out));
    }
    if (type == QLatin1String("PostProcessingUpdateRequest"))
        return updatePostProcessing(id, data);
    if (type == QLatin1String("ItemUnloadRequest")) {
        Json unloaded = Json::array();
        if (flag(data, "unloadAllInScene", false)) {
            // The reply joins two sources, the scenes switched on by hotkeys and then the items in
            // the scene. The scenes must be listed before the set is cleared.
            for (const QString &item : m_loadedItems)
                unloaded.push_back(Json{{"instanceID", std8(mockId(item))}, {"fileName", std8(item)}});
            m_loadedItems.clear();
            for (Json &item : unloadSceneItems())
                unloaded.push_back(std::move(item));
        }
        Json out = Json::object();
        out["unloadedItems"] = std::move(unloaded);
        return envelope(id, QStringLiteral("ItemUnloadResponse"), std::move(out));
    }
    if (type == QLatin1String("InjectParameterDataRequest"))
        return injectParameters(connection, id, data);
    // The branches above all return, so only a type that none of them handles gets here.
    return apiError(id, 7, QStringLiteral("Request type unknown"));
}

} // namespace quenza::mock
