// MockVtsEngine: items in the scene. The user loads and unloads them (ItemEvent
// "Added" and "Removed"); a plugin lists them, lists a Live2D item's hotkeys and
// triggers them on one loaded instance.

#include "MockVtsEngine.h"

#include "MockJson.h"
#include "MockSampleModels.h"

namespace quenza::mock {

namespace {

using Json = MockVtsEngine::Json;
using mockjson::flag;
using mockjson::std8;
using mockjson::text;

// File name, ID, order and type come from the instance, and the frame rate follows from the type:
// 60 for Live2D, otherwise 0. The remaining fields are the same for each item.
Json instanceEntry(const MockItemInstance &instance)
{
    Json entry = Json::object();
    entry["fileName"] = std8(instance.fileName);
    entry["instanceID"] = std8(instance.instanceId);
    entry["order"] = instance.order;
    entry["type"] = std8(instance.type);
    entry["censored"] = false;
    entry["flipped"] = false;
    entry["locked"] = false;
    entry["smoothing"] = 0.0;
    entry["framerate"] = instance.type == QLatin1String("Live2D") ? 60.0 : 0.0;
    entry["frameCount"] = 0;
    entry["currentFrame"] = 0;
    entry["pinnedToModel"] = false;
    entry["pinnedModelID"] = "";
    entry["pinnedArtMeshID"] = "";
    entry["groupName"] = "";
    entry["sceneName"] = "";
    entry["fromWorkshop"] = false;
    return entry;
}

} // namespace

// Matches the exact file name, letter case included. The pointer leads into m_itemFiles, and null
// means there is no such file.
const MockItemFile *MockVtsEngine::itemFile(const QString &fileName) const
{
    for (const MockItemFile &file : m_itemFiles) {
        if (file.fileName == fileName)
            return &file;
    }
    return nullptr;
}

// Loading a file that is already in the scene adds another instance of it. An unknown file gives
// nullopt, with no count taken and no event sent.
std::optional<QString> MockVtsEngine::loadItem(const QString &fileName)
{
    const MockItemFile *file = itemFile(fileName);
    if (!file)
        return std::nullopt;
    ++m_itemsLoadedEver;
    // The running count is part of the text the ID is made from, so two loads of one file differ:
    // with the count at 3, hat.png gives item/hat.png/3, and the next load item/hat.png/4.
    // Unloading does not lower the count, which also serves as the order.
    MockItemInstance instance{mockId(QStringLiteral("item/%1/%2").arg(fileName).arg(m_itemsLoadedEver)), fileName,
                              file->type, m_itemsLoadedEver};
    // Stored before the event goes out, so that a receiver that asks for the item list in response
    // finds the new instance.
    m_sceneItems.push_back(instance);
    emitItemEvent(QStringLiteral("Added"), instance);
    return instance.instanceId;
}

// Removes one item per call. The search runs from the newest back, so a file name that is loaded
// more than once loses its latest instance: of a, b, a, unloading a takes the third.
bool MockVtsEngine::unloadItem(const QString &instanceIdOrFileName)
{
    for (auto it = m_sceneItems.rbegin(); it != m_sceneItems.rend(); ++it) {
        if (it->instanceId == instanceIdOrFileName || it->fileName == instanceIdOrFileName) {
            // Copied first, because erase destroys the element while the event still needs its ID
            // and file name.
            const MockItemInstance removed = *it;
            // A reverse iterator's base() lies one past its element, hence the step before it: for
            // the last of three items base() is position 3, and after std::next it is 2, the item
            // itself. The erase invalidates the iterator, so the loop must not go on.
            m_sceneItems.erase(std::next(it).base());
            emitItemEvent(QStringLiteral("Removed"), removed);
            return true;
        }
    }
    return false;
}

Json MockVtsEngine::unloadSceneItems()
{
    Json unloaded = Json::array();
    // The exchange empties the scene before the first event, so receivers already see no items,
    // and changes they make to m_sceneItems cannot disturb this loop. An empty scene gives an
    // empty array and no events.
    for (const MockItemInstance &instance : std::exchange(m_sceneItems, {})) {
        unloaded.push_back(Json{{"instanceID", std8(instance.instanceId)}, {"fileName", std8(instance.fileName)}});
        emitItemEvent(QStringLiteral("Removed"), instance);
    }
    return unloaded;
}

// The instance must be loaded; a matching item file alone is not enough. Only the event is sent,
// at once and without the queue. triggerEffect is left out, as runNextHotkey also does for items.
bool MockVtsEngine::pressItemHotkey(const QString &instanceId, const QString &hotkeyIdOrName)
{
    for (const MockItemInstance &instance : m_sceneItems) {
        const MockItemFile *file = instance.instanceId == instanceId ? itemFile(instance.fileName) : nullptr;
        if (const MockHotkey *hotkey = file ? findHotkey(file->hotkeys, hotkeyIdOrName) : nullptr) {
            emitHotkeyTriggered(*hotkey, false, true);
            return true;
        }
    }
    return false;
}

// passesFilter reads itemInstanceID and itemFileName from this data, so the keys must stay the
// same in both places.
void MockVtsEngine::emitItemEvent(const QString &eventType, const MockItemInstance &instance)
{
    Json data = Json::object();
    data["itemEventType"] = std8(eventType);
    data["itemInstanceID"] = std8(instance.instanceId);
    data["itemFileName"] = std8(instance.fileName);
    data["itemPosition"] = Json{{"x", 0.0}, {"y", 0.0}};
    emitEvent(QStringLiteral("ItemEvent"), std::move(data));
}

// Returns nullopt for a request that does not concern items, such as a HotkeyTriggerRequest
// without itemInstanceID, so that the caller can treat it otherwise. A refused item request is not
// nullopt but an error answer.
std::optional<Json> MockVtsEngine::answerItems(const QString &requestId, const QString &type, const Json &data)
{
    if (type == QLatin1String("ItemListRequest")) {
        Json instances = Json::array();
        if (flag(data, "includeItemInstancesInScene", false)) {
            for (const MockItemInstance &instance : m_sceneItems)
                instances.push_back(instanceEntry(instance));
        }
        Json files = Json::array();
        if (flag(data, "includeAvailableItemFiles", false)) {
            for (const MockItemFile &file : m_itemFiles)
                files.push_back(Json{{"fileName", std8(file.fileName)}, {"type", std8(file.type)}, {"loadedCount", 0}});
        }
        Json out = Json::object();
        // Counts the whole scene, even when the request did not ask for the instances and their
        // list is empty.
        out["itemsInSceneCount"] = int(m_sceneItems.size());
        out["totalItemsAllowedCount"] = 50;
        out["canLoadItemsRightNow"] = true;
        out["availableSpots"] = Json::array();
        out["itemInstancesInScene"] = std::move(instances);
        out["availableItemFiles"] = std::move(files);
        return envelope(requestId, QStringLiteral("ItemListResponse"), std::move(out));
    }
    // A model ID takes precedence: if both fields are filled, this branch is skipped and the
    // result is nullopt.
    if (type == QLatin1String("HotkeysInCurrentModelRequest") && text(data, "modelID").isEmpty()
        && !text(data, "live2DItemFileName").isEmpty()) {
        // No error is known for an unknown item file: its list is empty.
        const MockItemFile *file = itemFile(text(data, "live2DItemFileName"));
        Json list = Json::array();
        if (file) {
            // hotkeyList works on a model, so the file's hotkeys are put into a temporary one that
            // has nothing else set.
            MockModel asModel;
            asModel.hotkeys = file->hotkeys;
            list = hotkeyList(asModel);
        }
        const MockModel *model = currentModel();
        Json out = Json::object();
        out["modelLoaded"] = model != nullptr;
        out["modelName"] = model ? std8(model->name) : "";
        out["modelID"] = model ? std8(model->id) : "";
        out["availableHotkeys"] = std::move(list);
        return envelope(requestId, QStringLiteral("HotkeysInCurrentModelResponse"), std::move(out));
    }
    if (type == QLatin1String("HotkeyTriggerRequest") && !text(data, "itemInstanceID").isEmpty()) {
        const QString instanceId = text(data, "itemInstanceID");
        const MockItemInstance *instance = nullptr;
        for (const MockItemInstance &candidate : m_sceneItems) {
            // An instance of another type does not count, so its ID ends in error 207 just like an
            // unknown one.
            if (candidate.instanceId == instanceId && candidate.type == QLatin1String("Live2D"))
                instance = &candidate;
        }
        if (!instance)
            return apiError(requestId, 207, QStringLiteral("Live2D item not found"));
        const MockItemFile *file = itemFile(instance->fileName);
        const MockHotkey *hotkey = file ? findHotkey(file->hotkeys, text(data, "hotkeyID")) : nullptr;
        if (!hotkey)
            return apiError(requestId, 202, QStringLiteral("Hotkey not found in item"));
        const MockHotkey pressed = *hotkey;
        // A value here means refusal: 200 for a full queue, 203 for a hotkey still queued or
        // running. Otherwise the trigger is only queued, and its event follows when runNextHotkey
        // reaches it.
        if (std::optional<Json> refused = queueHotkey(requestId, pressed, true))
            return refused;
        Json out = Json::object();
        // The request may have given the hotkey's name, as findHotkey accepts both; the answer
        // carries the ID in either case.
        out["hotkeyID"] = std8(pressed.id);
        return envelope(requestId, QStringLiteral("HotkeyTriggerResponse"), std::move(out));
    }
    return std::nullopt;
}

} // namespace quenza::mock
