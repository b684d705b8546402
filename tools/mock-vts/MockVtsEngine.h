#pragma once

#include "MockModel.h"
#include "MockVtsBehaviour.h"
#include "base/Scheduler.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <deque>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <vector>

namespace quenza::mock {

// One request as the mock received it.
struct MockVtsRequest {
    int connection = 0;
    QString messageType; // empty when the frame was not a request
    QString requestId;
    nlohmann::ordered_json data;
    qint64 receivedAtNs = 0;
};

// What the mock does in answer to one frame.
struct MockVtsReply {
    std::vector<QString> frames;
    bool drop = false;
};

// A token prompt the user has not answered yet.
struct HeldTokenPrompt {
    int connection = 0;
    QString requestId;
    QString pluginName;
    QString pluginDeveloper;
};

// VTube Studio's API as far as Quenza uses it, without any networking: it takes
// the text of one frame from one connection and says what to answer. Models,
// expression state, tokens and per-connection authentication live here, and every
// frame received is recorded.
//
// It is as strict as VTube Studio's documentation: hotkeys wait in its queue and run
// one per 5 frames, envelopes, tokens and parameter injections are checked as VTube
// Studio checks them, and events go only to their subscribers, through their filters.
class MockVtsEngine {
public:
    using Json = nlohmann::ordered_json;

    static constexpr int HotkeyQueueSize = 32;
    static constexpr int FramesPerHotkey = 5;
    // A parameter set by one plugin is that plugin's until it has not been set for this long.
    static constexpr qint64 ParameterHoldNs = 1'000'000'000;

    // Time, time stamps and the hotkey queue run on the scheduler (the manual one in tests).
    MockVtsEngine(std::vector<MockModel> models, Scheduler &scheduler);
    ~MockVtsEngine();
    MockVtsEngine(const MockVtsEngine &) = delete;
    MockVtsEngine &operator=(const MockVtsEngine &) = delete;

    MockVtsBehaviour &behaviour() { return m_behaviour; }

    MockVtsReply handle(int connection, const QString &text);
    // The connection ended: its authentication ends and its held prompts are forgotten.
    void connectionClosed(int connection);

    // Answers the prompts that are held open; returns each answer with its connection.
    std::vector<std::pair<int, QString>> answerHeldTokenPrompts(bool grant);
    const std::vector<HeldTokenPrompt> &heldTokenPrompts() const { return m_heldPrompts; }

    const std::vector<MockVtsRequest> &requests() const { return m_requests; }
    // The message types received, in order, optionally only those of one type set.
    QStringList requestTypes() const;
    std::vector<MockVtsRequest> requestsOfType(const QString &messageType) const;
    void clearRequests() { m_requests.clear(); }

    // A token that authenticates without a prompt, as if granted earlier to that plugin.
    void addValidToken(const QString &token, const QString &pluginName = QStringLiteral("Quenza"),
                       const QString &pluginDeveloper = QStringLiteral("Tavlin Works"))
    {
        m_validTokens[token] = {pluginName, pluginDeveloper};
    }
    void revokeTokens() { m_validTokens.clear(); }
    // The user withdraws the plugin's access in VTube Studio: every token stops working,
    // and the connections authenticated now get error 50 to every request from then on.
    void revokeAccess();
    QStringList grantedTokens() const { return m_granted; }

    const std::vector<MockModel> &models() const { return m_models; }
    const MockModel *currentModel() const;
    // The model with that ID, null when none has it.
    const MockModel *modelWithId(const QString &modelId) const;
    // Loads the model with that ID (expressions all off); false when unknown.
    bool loadModel(const QString &modelId);
    void unloadModel();
    // Another set of models, the first of them loaded: VTube Studio started again with
    // other models installed.
    void replaceModels(std::vector<MockModel> models);

    // Events go out through this sender, one frame per subscribed connection. Without
    // a sender nothing is sent (the subscriptions are still answered).
    void setEventSender(std::function<void(int connection, const QString &frame)> sender)
    {
        m_eventSender = std::move(sender);
    }
    // The events a connection subscribed to.
    std::set<QString> subscriptions(int connection) const;
    // The user presses a hotkey (by ID or name) in VTube Studio itself: its effect and
    // a HotkeyTriggeredEvent not triggered by the API. False when the model lacks it.
    bool pressHotkey(const QString &hotkeyIdOrName);
    // The user edits the loaded model's hotkeys in VTube Studio: a ModelConfigChangedEvent.
    bool addHotkey(const MockHotkey &hotkey);
    bool removeHotkey(const QString &hotkeyId);

    bool isExpressionActive(const QString &file) const;

    // Hotkeys triggered and not run yet, oldest first, by ID.
    QStringList queuedHotkeys() const;
    // The time the next queued hotkey waits after the one before it, at the frame rate.
    qint64 hotkeySlotMs() const;

    // Post-processing values the user set away from their defaults, config ID → value.
    const std::map<QString, QString> &postProcessingValues() const { return m_postProcessingValues; }
    void setPostProcessingValue(const QString &configId, const QString &value);

    // The parameters a connection set last and holds, with their values.
    std::map<QString, double> injectedParameters(int connection) const;

    // Items (MockVtsEngineItems.cpp). The item files start as sampleItemFiles().
    const std::vector<MockItemFile> &itemFiles() const { return m_itemFiles; }
    void setItemFiles(std::vector<MockItemFile> files) { m_itemFiles = std::move(files); }
    const std::vector<MockItemInstance> &sceneItems() const { return m_sceneItems; }
    // The user loads an item file into the scene: an ItemEvent "Added". Returns the
    // new instance's ID; none for an unknown file.
    std::optional<QString> loadItem(const QString &fileName);
    // The user removes an item (by instance ID, or the latest instance of a file name):
    // an ItemEvent "Removed". False when no such item is in the scene.
    bool unloadItem(const QString &instanceIdOrFileName);
    // The user presses a hotkey of a loaded Live2D item in VTube Studio itself.
    bool pressItemHotkey(const QString &instanceId, const QString &hotkeyIdOrName);

private:
    Json envelope(const QString &requestId, const QString &messageType, Json data) const;
    Json apiError(const QString &requestId, int errorId, const QString &message) const;
    Json grantToken(const QString &requestId, const QString &pluginName, const QString &pluginDeveloper);
    Json denyToken(const QString &requestId) const;
    std::optional<Json> answer(int connection, const QString &requestId, const QString &type, const Json &data);
    void triggerEffect(const MockHotkey &hotkey);
    // Queues a triggered hotkey (an item's with onItem); the APIError when VTube Studio
    // refuses it instead (queue full, or the hotkey still running).
    std::optional<Json> queueHotkey(const QString &requestId, const MockHotkey &hotkey, bool onItem);
    void runNextHotkey();
    void clearHotkeyQueue();
    qint64 nowNs() const;
    std::optional<Json> injectParameters(int connection, const QString &requestId, const Json &data);
    std::optional<Json> updatePostProcessing(const QString &requestId, const Json &data);
    // The event a connection's subscription lets through, by the filter in its config.
    bool passesFilter(int connection, const QString &eventName, const Json &data) const;
    void emitTestEvents();
    std::optional<Json> subscribe(int connection, const QString &requestId, const Json &data);
    void emitEvent(const QString &eventName, Json data);
    void emitModelLoaded();
    void emitHotkeyTriggered(const MockHotkey &hotkey, bool byApi, bool onItem = false);
    void emitItemEvent(const QString &eventType, const MockItemInstance &instance);
    // Answers the requests about items (the item list, an item file's hotkeys, a
    // trigger on an item); none for any other request.
    std::optional<Json> answerItems(const QString &requestId, const QString &type, const Json &data);
    // Every scene item unloaded (with its event); the unloaded items as VTube Studio lists them.
    Json unloadSceneItems();
    const MockItemFile *itemFile(const QString &fileName) const;
    // The loaded model, for editing; null when none is loaded.
    MockModel *editableModel();
    // An ID first; else the first hotkey with that name, in any letter case.
    static const MockHotkey *findHotkey(const std::vector<MockHotkey> &hotkeys, const QString &idOrName);
    void setExpression(const MockExpression &expression, bool active);
    const MockExpression *findExpression(const QString &file) const;
    double secondsRemaining(const QString &file) const;
    Json expressionEntry(const MockExpression &expression, bool details) const;
    Json hotkeyList(const MockModel &model) const;
    // The answer to a hotkey list request for a known model, as text.
    std::optional<QString> hotkeysAnswer(const QString &requestId, const Json &data);

    std::vector<MockModel> m_models;
    Scheduler &m_scheduler;
    MockVtsBehaviour m_behaviour;
    std::vector<MockVtsRequest> m_requests;
    std::vector<HeldTokenPrompt> m_heldPrompts;
    // Token → the plugin name and developer it was issued to.
    std::map<QString, std::pair<QString, QString>> m_validTokens;
    QStringList m_granted;
    std::set<int> m_authenticated;
    std::set<int> m_revoked; // connections whose access was withdrawn
    std::map<int, std::set<QString>> m_subscriptions;
    // Connection → event name → the config it subscribed with.
    std::map<int, std::map<QString, Json>> m_eventConfigs;
    Scheduler::TimerId m_testEventTimer = Scheduler::NoTimer;
    int m_testEventCounter = 0;
    std::function<void(int, const QString &)> m_eventSender;
    int m_currentModel = 0; // index into m_models, -1 for none
    // Active expression file → deadline in ns (0: no deadline).
    std::map<QString, qint64> m_activeExpressions;
    std::set<QString> m_loadedItems; // item scenes switched on by hotkeys
    struct QueuedHotkey {
        MockHotkey hotkey;
        bool onItem = false;
    };
    std::deque<QueuedHotkey> m_hotkeyQueue;
    Scheduler::TimerId m_queueTimer = Scheduler::NoTimer;
    // Hotkey ID → until when (ns) it is still running, for hotkeys with a running time.
    std::map<QString, qint64> m_runningUntilNs;
    struct HeldParameter {
        int connection = 0;
        double value = 0;
        qint64 setAtNs = 0;
    };
    std::map<QString, HeldParameter> m_parameters;
    std::map<QString, QString> m_postProcessingValues;
    bool m_postProcessingOn = false;
    std::vector<MockItemFile> m_itemFiles;
    std::vector<MockItemInstance> m_sceneItems;
    int m_itemsLoadedEver = 0;
    // Text of the "data" member answering a hotkey list request, by model and whether it is loaded.
    std::map<std::pair<const MockModel *, bool>, std::string> m_hotkeyAnswerData;
};

} // namespace quenza::mock
