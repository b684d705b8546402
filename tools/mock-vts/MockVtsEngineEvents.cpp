// MockVtsEngine: event subscriptions and the events VTube Studio sends on its own
// (a model loaded, a hotkey triggered, the hotkey setup edited).

#include "MockVtsEngine.h"

#include "MockJson.h"

#include <algorithm>
#include <cctype>

namespace quenza::mock {

namespace {

using Json = MockVtsEngine::Json;
using mockjson::flag;
using mockjson::std8;
using mockjson::text;

// The events VTube Studio's API offers; a subscription to any other is error 950.
const std::set<QString> &knownEvents()
{
    static const std::set<QString> names = {
        QStringLiteral("TestEvent"),
        QStringLiteral("ModelLoadedEvent"),
        QStringLiteral("TrackingStatusChangedEvent"),
        QStringLiteral("BackgroundChangedEvent"),
        QStringLiteral("ModelConfigChangedEvent"),
        QStringLiteral("ModelMovedEvent"),
        QStringLiteral("ModelOutlineEvent"),
        QStringLiteral("HotkeyTriggeredEvent"),
        QStringLiteral("ModelAnimationEvent"),
        QStringLiteral("ItemEvent"),
        QStringLiteral("ModelClickedEvent"),
        QStringLiteral("PostProcessingEvent"),
        QStringLiteral("Live2DCubismEditorConnectedEvent"),
    };
    return names;
}

// A model ID as VTube Studio makes them: 32 hexadecimal digits.
bool isModelId(const Json &id)
{
    // The type test has to come first, because get_ref throws on a value that is not a string. A
    // number or null in the list is then just no model ID.
    if (!id.is_string())
        return false;
    const std::string &text = id.get_ref<const std::string &>();
    // isxdigit takes an int and is undefined for negative values, so the cast is needed where char
    // is signed and the byte is above 0x7F. Digits in either letter case pass; 31 or 33 of them do
    // not.
    return text.size() == 32 && std::all_of(text.begin(), text.end(), [](char c) { return std::isxdigit(uchar(c)); });
}

// Collects the strings of the array under key and skips other entries: ["a", 3, "b"] gives a and
// b. A missing key or a value that is no array gives an empty list, which passesFilter takes as no
// restriction.
QStringList texts(const Json &config, const char *key)
{
    QStringList found;
    const auto list = config.is_object() ? config.find(key) : config.end();
    if (list != config.end() && list->is_array()) {
        for (const Json &entry : *list) {
            if (entry.is_string())
                found.append(QString::fromStdString(entry.get<std::string>()));
        }
    }
    return found;
}

constexpr qint64 TestEventPeriodMs = 1000;
// Compared with QString::size(), so it counts UTF-16 units: 32 pass, 33 are refused, and most
// emoji count as two.
constexpr int TestMessageLongest = 32;

} // namespace

// --- Events ------------------------------------------------------------------

std::set<QString> MockVtsEngine::subscriptions(int connection) const
{
    // Uses find() because operator[] would add an entry for an unknown connection. The caller gets
    // a copy, which later subscription requests do not change.
    const auto it = m_subscriptions.find(connection);
    return it == m_subscriptions.end() ? std::set<QString>() : it->second;
}

// Without a name and with "subscribe" false the connection loses all its events; with a known name
// that one event is added or removed. A config is checked before anything is stored, so a refused
// request leaves an earlier subscription and its config as they were. The answer lists what the
// connection is subscribed to afterwards.
std::optional<Json> MockVtsEngine::subscribe(int connection, const QString &requestId, const Json &data)
{
    if (m_behaviour.eventsUnsupported)
        return apiError(requestId, 7, QStringLiteral("Request type unknown"));
    const QString name = text(data, "eventName");
    const bool on = flag(data, "subscribe", false);
    const Json config = data.is_object() && data.contains("config") ? data["config"] : Json::object();
    // The first request of a connection creates both entries, even if it is refused further down.
    // An empty set matches no event, so such a connection is sent none.
    std::set<QString> &subscribed = m_subscriptions[connection];
    std::map<QString, Json> &configs = m_eventConfigs[connection];
    // An empty name is accepted only for unsubscribing. With "subscribe" true it reaches the next
    // branch and gives error 950 like any unknown name.
    if (name.isEmpty() && !on) {
        subscribed.clear();
        configs.clear();
    } else if (!knownEvents().count(name)) {
        return apiError(requestId, 950, QStringLiteral("Event name unknown"));
    } else if (on) {
        // A config VTube Studio cannot use is refused with an error of that event.
        if (name == QLatin1String("TestEvent") && text(config, "testMessageForEvent").size() > TestMessageLongest)
            return apiError(requestId, 100000, QStringLiteral("Test message too long"));
        // The list is optional, and an empty array passes too, since all_of is true without
        // elements. passesFilter then lets every model through.
        if (name == QLatin1String("ModelLoadedEvent") && config.is_object() && config.contains("modelID")) {
            const Json &ids = config["modelID"];
            if (!ids.is_array() || !std::all_of(ids.begin(), ids.end(), isModelId))
                return apiError(requestId, 100050, QStringLiteral("Model ID invalid"));
        }
        // Subscribing again replaces the config: the set ignores the second insert, but the
        // assignment drops the old filter. A repeat without a config leaves an empty object in its
        // place.
        subscribed.insert(name);
        configs[name] = config;
    } else {
        // Erasing a name that is not there does nothing, so unsubscribing twice is answered like
        // the first time.
        subscribed.erase(name);
        configs.erase(name);
    }
    // This request may have added the first TestEvent subscriber or removed the last one, so the
    // timer has to be started or stopped to match.
    emitTestEvents();
    Json names = Json::array();
    // The set is sorted, so the order of the names does not depend on the order of the requests.
    for (const QString &event : subscribed)
        names.push_back(std8(event));
    Json out = Json::object();
    out["subscribedEventCount"] = int(subscribed.size());
    out["subscribedEvents"] = std::move(names);
    return envelope(requestId, QStringLiteral("EventSubscriptionResponse"), std::move(out));
}

// Sends one event to the connections that subscribed to it and whose config lets it through. The
// frame is built once, as nothing in it depends on the connection. The data is not moved into the
// envelope, because the filter still reads it for each subscriber.
void MockVtsEngine::emitEvent(const QString &eventName, Json data)
{
    if (!m_eventSender)
        return;
    // VTube Studio gives events a request ID of its own, unrelated to any request.
    const QString frame = QString::fromStdString(envelope(QStringLiteral("event"), eventName, data).dump());
    // The sender is called inside this loop and must not add or remove subscriptions; erasing the
    // current entry would invalidate the iterator.
    for (const auto &[connection, names] : m_subscriptions) {
        if (names.count(eventName) && passesFilter(connection, eventName, data))
            m_eventSender(connection, frame);
    }
}

// Applies the config stored by subscribe. Only the three event types handled below can be held
// back; a different event, or one without a stored config, passes.
bool MockVtsEngine::passesFilter(int connection, const QString &eventName, const Json &data) const
{
    const auto configs = m_eventConfigs.find(connection);
    if (configs == m_eventConfigs.end())
        return true;
    const auto found = configs->second.find(eventName);
    if (found == configs->second.end())
        return true;
    const Json &config = found->second;
    if (eventName == QLatin1String("ModelLoadedEvent")) {
        const QStringList models = texts(config, "modelID");
        // IDs are compared with their letter case, although isModelId accepts both cases when the
        // list is stored.
        return models.isEmpty() || models.contains(text(data, "modelID"));
    }
    if (eventName == QLatin1String("HotkeyTriggeredEvent")) {
        const QString action = text(config, "onlyForAction");
        if (!action.isEmpty() && action != text(data, "hotkeyAction"))
            return false;
        // Only the combination is held back: a subscriber that ignores API triggers still hears of
        // hotkeys from pressHotkey, which reports them as not triggered by the API.
        return !(flag(config, "ignoreHotkeysTriggeredByAPI", false) && flag(data, "hotkeyTriggeredByAPI", false));
    }
    if (eventName == QLatin1String("ItemEvent")) {
        const QStringList instances = texts(config, "itemInstanceIDs");
        const QStringList files = texts(config, "itemFileNames");
        // Both lists must agree, and an empty one sets no limit. With instance a and file f
        // listed, an event for instance a of file g is held back.
        return (instances.isEmpty() || instances.contains(text(data, "itemInstanceID")))
            && (files.isEmpty() || files.contains(text(data, "itemFileName")));
    }
    return true;
}

// Brings the one timer shared by all connections in line with the subscriptions. The call itself
// sends nothing; the events go out when the timer fires.
void MockVtsEngine::emitTestEvents()
{
    // VTube Studio sends its TestEvent every second, to its subscribers only.
    const bool wanted = std::any_of(m_subscriptions.begin(), m_subscriptions.end(), [](const auto &subscribed) {
        return subscribed.second.count(QStringLiteral("TestEvent")) != 0;
    });
    if (!wanted) {
        m_scheduler.cancel(m_testEventTimer);
        m_testEventTimer = Scheduler::NoTimer;
        return;
    }
    // A running timer is left alone: a restart at each subscription request would keep putting off
    // the next event, and a second timer would double the rate.
    if (m_scheduler.isActive(m_testEventTimer))
        return;
    m_testEventTimer = m_scheduler.startPeriodic(TestEventPeriodMs, [this] {
        // The counter is shared, so two subscribers see the same number in one tick and a late one
        // continues from the current count. It also advances while no sender is set.
        ++m_testEventCounter;
        if (!m_eventSender)
            return;
        // emitEvent would send the same frame to everyone, but here the message comes from each
        // connection's own config, so the frame is built per subscriber.
        for (const auto &[connection, names] : m_subscriptions) {
            if (!names.count(QStringLiteral("TestEvent")))
                continue;
            QString message;
            const auto configs = m_eventConfigs.find(connection);
            if (configs != m_eventConfigs.end() && configs->second.count(QStringLiteral("TestEvent")))
                message = text(configs->second.at(QStringLiteral("TestEvent")), "testMessageForEvent");
            if (message.isEmpty())
                message = QStringLiteral("Hello from VTube Studio");
            Json data = Json::object();
            data["yourTestMessage"] = std8(message);
            data["counter"] = m_testEventCounter;
            m_eventSender(
                connection,
                QString::fromStdString(envelope(QStringLiteral("event"), QStringLiteral("TestEvent"), data).dump()));
        }
    });
}

// Reads the model from currentModel(), so the switch must be complete before this is called.
// Without a model it reports modelLoaded as false.
void MockVtsEngine::emitModelLoaded()
{
    const MockModel *model = currentModel();
    Json data = Json::object();
    data["modelLoaded"] = model != nullptr;
    data["modelName"] = model ? std8(model->name) : "";
    data["modelID"] = model ? std8(model->id) : "";
    emitEvent(QStringLiteral("ModelLoadedEvent"), std::move(data));
}

// Only reports the hotkey; its effect is the caller's business. The model named is the current one
// even for an item's hotkey, which isLive2DItem tells apart.
void MockVtsEngine::emitHotkeyTriggered(const MockHotkey &hotkey, bool byApi, bool onItem)
{
    const MockModel *model = currentModel();
    Json data = Json::object();
    data["hotkeyID"] = std8(hotkey.id);
    data["hotkeyName"] = std8(hotkey.name);
    data["hotkeyAction"] = std8(hotkey.type);
    data["hotkeyFile"] = std8(hotkey.file);
    data["hotkeyTriggeredByAPI"] = byApi;
    data["modelID"] = model ? std8(model->id) : "";
    data["modelName"] = model ? std8(model->name) : "";
    data["isLive2DItem"] = onItem;
    emitEvent(QStringLiteral("HotkeyTriggeredEvent"), std::move(data));
}

// Searches in two passes so that an ID anywhere in the list beats a name earlier in it: with (ID
// a, name b) before (ID b, name c), looking for b finds the second. Among equal names the first
// wins. The pointer leads into the vector and is valid only until that changes.
const MockHotkey *MockVtsEngine::findHotkey(const std::vector<MockHotkey> &hotkeys, const QString &idOrName)
{
    for (const MockHotkey &hotkey : hotkeys) {
        if (hotkey.id == idOrName)
            return &hotkey;
    }
    for (const MockHotkey &hotkey : hotkeys) {
        // Without the test for an empty search text, it would match the first hotkey that has no
        // name.
        if (!idOrName.isEmpty() && hotkey.name.compare(idOrName, Qt::CaseInsensitive) == 0)
            return &hotkey;
    }
    return nullptr;
}

// Takes effect at once, without the queue and the cooldown check that queueHotkey applies to
// triggers from plugins.
bool MockVtsEngine::pressHotkey(const QString &hotkeyIdOrName)
{
    const MockModel *model = currentModel();
    const MockHotkey *found = model ? findHotkey(model->hotkeys, hotkeyIdOrName) : nullptr;
    if (!found)
        return false;
    // The pointer leads into the model's own list; the copy keeps the event's data valid even if
    // the effect changes that list.
    const MockHotkey pressed = *found;
    triggerEffect(pressed);
    emitHotkeyTriggered(pressed, false);
    return true;
}

MockModel *MockVtsEngine::editableModel()
{
    // A negative index means that no model is loaded. The pointer leads into m_models and must not
    // be kept across changes to that vector.
    return m_currentModel >= 0 ? &m_models[size_t(m_currentModel)] : nullptr;
}

bool MockVtsEngine::addHotkey(const MockHotkey &hotkey)
{
    MockModel *model = editableModel();
    if (!model)
        return false;
    model->hotkeys.push_back(hotkey);
    // Cleared before the event goes out, so that whoever reacts to the event does not meet data
    // from the old list. removeHotkey keeps the same order.
    m_hotkeyAnswerData.clear();
    emitEvent(QStringLiteral("ModelConfigChangedEvent"),
              Json{{"modelID", std8(model->id)}, {"modelName", std8(model->name)}, {"hotkeyConfigChanged", true}});
    return true;
}

bool MockVtsEngine::removeHotkey(const QString &hotkeyId)
{
    MockModel *model = editableModel();
    // erase_if returns how many it removed, so an unknown ID gives 0 and no event is sent. Names
    // are not considered here, and several hotkeys with the same ID all go.
    if (!model || !std::erase_if(model->hotkeys, [&](const MockHotkey &h) { return h.id == hotkeyId; }))
        return false;
    m_hotkeyAnswerData.clear();
    emitEvent(QStringLiteral("ModelConfigChangedEvent"),
              Json{{"modelID", std8(model->id)}, {"modelName", std8(model->name)}, {"hotkeyConfigChanged", true}});
    return true;
}

} // namespace quenza::mock
