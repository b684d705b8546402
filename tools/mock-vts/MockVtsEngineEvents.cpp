// MockVtsEngine: event subscriptions and the events VTube Studio sends on its own
// (a model loaded, a hotkey triggered, the hotkey setup edited).

#include "MockVtsEngine.h"

#include "MockJson.h"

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

} // namespace

// --- Events ------------------------------------------------------------------

std::set<QString> MockVtsEngine::subscriptions(int connection) const
{
    // A lookup with find keeps this const and adds no entry for a connection that never
    // subscribed; the caller gets a copy, so later changes do not reach it.
    const auto it = m_subscriptions.find(connection);
    return it == m_subscriptions.end() ? std::set<QString>() : it->second;
}

// Changes the connection's set in m_subscriptions, which emitEvent walks to pick receivers. Each
// path here yields an answer, either an error or the resulting list.
std::optional<Json> MockVtsEngine::subscribe(int connection, const QString &requestId, const Json &data)
{
    if (m_behaviour.eventsUnsupported)
        return apiError(requestId, 7, QStringLiteral("Request type unknown"));
    const QString name = text(data, "eventName");
    const bool on = flag(data, "subscribe", false);
    // The first request creates the connection's set, even if it then ends in error 950; an empty
    // set matches nothing in emitEvent.
    std::set<QString> &subscribed = m_subscriptions[connection];
    // Unsubscribing without a name drops all of the connection's events. This has to come before
    // the name check, since an empty name is not a known event; subscribing with an empty name
    // does end in error 950.
    if (name.isEmpty() && !on) {
        subscribed.clear();
    } else if (!knownEvents().count(name)) {
        return apiError(requestId, 950, QStringLiteral("Event name unknown"));
    } else if (on) {
        subscribed.insert(name);
    } else {
        subscribed.erase(name);
    }
    // The answer gives the whole state after the change, in sorted order. A connection holding
    // TestEvent that adds ItemEvent gets a count of 2 and ItemEvent, TestEvent; repeating the
    // request gives the same answer.
    Json names = Json::array();
    for (const QString &event : subscribed)
        names.push_back(std8(event));
    Json out = Json::object();
    out["subscribedEventCount"] = int(subscribed.size());
    out["subscribedEvents"] = std::move(names);
    return envelope(requestId, QStringLiteral("EventSubscriptionResponse"), std::move(out));
}

void MockVtsEngine::emitEvent(const QString &eventName, Json data)
{
    if (!m_eventSender)
        return;
    // VTube Studio gives events a request ID of its own, unrelated to any request.
    const QString frame = QString::fromStdString(envelope(QStringLiteral("event"), eventName, std::move(data)).dump());
    // The frame is built once and shared by all receivers. The sender runs while the map is being
    // walked, so it must not cause the visited entry to be erased.
    for (const auto &[connection, names] : m_subscriptions) {
        if (names.count(eventName))
            m_eventSender(connection, frame);
    }
}

// Reads the current model at the time of the call, so m_currentModel must be updated first. With
// no model loaded it reports modelLoaded false and empty strings.
void MockVtsEngine::emitModelLoaded()
{
    const MockModel *model = currentModel();
    Json data = Json::object();
    data["modelLoaded"] = model != nullptr;
    data["modelName"] = model ? std8(model->name) : "";
    data["modelID"] = model ? std8(model->id) : "";
    emitEvent(QStringLiteral("ModelLoadedEvent"), std::move(data));
}

void MockVtsEngine::emitHotkeyTriggered(const MockHotkey &hotkey, bool byApi, bool onItem)
{
    // The main model is reported even when the hotkey belongs to an item; isLive2DItem tells the
    // two apart.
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

// Two full passes let an ID win over an earlier name: if the first hotkey is named "b" and the
// second has the ID "b", asking for "b" finds the second. The result points into the given vector
// and is valid only while that is unchanged.
const MockHotkey *MockVtsEngine::findHotkey(const std::vector<MockHotkey> &hotkeys, const QString &idOrName)
{
    for (const MockHotkey &hotkey : hotkeys) {
        if (hotkey.id == idOrName)
            return &hotkey;
    }
    for (const MockHotkey &hotkey : hotkeys) {
        // Without the empty check, an empty request would match a hotkey that has no name.
        if (!idOrName.isEmpty() && hotkey.name.compare(idOrName, Qt::CaseInsensitive) == 0)
            return &hotkey;
    }
    return nullptr;
}

bool MockVtsEngine::pressHotkey(const QString &hotkeyIdOrName)
{
    const MockModel *model = currentModel();
    const MockHotkey *found = model ? findHotkey(model->hotkeys, hotkeyIdOrName) : nullptr;
    if (!found)
        return false;
    // The pointer leads into the model's own list, so a copy keeps the event's data independent of
    // what the effect does to the models.
    const MockHotkey pressed = *found;
    triggerEffect(pressed);
    emitHotkeyTriggered(pressed, false);
    return true;
}

MockModel *MockVtsEngine::editableModel()
{
    // The index is tested before the cast, because -1 as size_t would be a huge index.
    return m_currentModel >= 0 ? &m_models[size_t(m_currentModel)] : nullptr;
}

bool MockVtsEngine::addHotkey(const MockHotkey &hotkey)
{
    MockModel *model = editableModel();
    if (!model)
        return false;
    model->hotkeys.push_back(hotkey);
    // The stored answer text still holds the old hotkey list. It is dropped before the event goes
    // out, so a client that asks again on receiving the event gets the new list.
    m_hotkeyAnswerData.clear();
    emitEvent(QStringLiteral("ModelConfigChangedEvent"),
              Json{{"modelID", std8(model->id)}, {"modelName", std8(model->name)}, {"hotkeyConfigChanged", true}});
    return true;
}

bool MockVtsEngine::removeHotkey(const QString &hotkeyId)
{
    MockModel *model = editableModel();
    // Removes every hotkey with this ID. A count of zero means nothing changed, so the stored
    // answers stay and no event is sent.
    if (!model || !std::erase_if(model->hotkeys, [&](const MockHotkey &h) { return h.id == hotkeyId; }))
        return false;
    m_hotkeyAnswerData.clear();
    emitEvent(QStringLiteral("ModelConfigChangedEvent"),
              Json{{"modelID", std8(model->id)}, {"modelName", std8(model->name)}, {"hotkeyConfigChanged", true}});
    return true;
}

} // namespace quenza::mock
