#pragma once

#include "base/LifeToken.h"
#include "base/Result.h"
#include "deck/Combo.h"
#include "deck/CycleRunner.h"
#include "deck/DeckHotkey.h"
#include "deck/DeckHotkeys.h"
#include "deck/DeckStorage.h"
#include "deck/ExclusiveGroup.h"
#include "deck/HotkeyCategory.h"
#include "deck/InstanceEntry.h"
#include "deck/PressOutcome.h"
#include "deck/RefusalNotices.h"
#include "deck/Schedule.h"
#include "deck/TriggerPipeline.h"
#include "deck/UiRequests.h"
#include "vts/InstanceEventSink.h"
#include "vts/InstanceRegistry.h"

#include <QHash>
#include <QObject>

#include <QCoro/QCoroTask>

#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace quenza {

class HostServices;
class KeyValueStore;
class Random;
class Scheduler;
class VtsTransport;
struct ModelSummary;

// The one application state of the deck: the current model's cards, categories,
// combos, groups, cycles and orders, the connection list, the preferences and the
// transient UI state. Its actions are the only way to change them; after each
// action `changed` names every field the action replaced, so views see it whole.
class DeckStore : public QObject, public InstanceEventSink {
    Q_OBJECT
public:
    enum class Field : quint32 {
        Theme = 1u << 0,
        Accent = 1u << 1,
        Language = 1u << 2,
        ShowBindings = 1u << 3,
        PinnedTop = 1u << 4,
        HotkeyView = 1u << 5,
        ComboView = 1u << 6,
        Instances = 1u << 7,
        CurrentModelId = 1u << 8,
        CurrentModelIcon = 1u << 9,
        Categories = 1u << 10,
        Hotkeys = 1u << 11,
        Combos = 1u << 12,
        ExclusiveGroups = 1u << 13,
        Schedules = 1u << 14,
        ResetColorIds = 1u << 15,
        PermaLoop = 1u << 16,
        RunningSchedules = 1u << 17,
        PinnedIds = 1u << 18,
        ActionOrder = 1u << 19,
        HotkeyOrder = 1u << 20,
        ActiveTab = 1u << 21,
        SearchQuery = 1u << 22,
        Scanning = 1u << 23,
        ScanConfig = 1u << 24,
        Dialog = 1u << 25,
        CtxMenu = 1u << 26,
        GearMenu = 1u << 27,
        CompactOpen = 1u << 28,
        Refusals = 1u << 29,
    };
    Q_DECLARE_FLAGS(Fields, Field)
    Q_FLAG(Fields)

    static inline const QString PermaLoopId = QStringLiteral("__perma");
    // How long a card shows why VTube Studio refused its trigger.
    static constexpr qint64 RefusalShownMs = RefusalNotices::ShownMs;

    // Reads the stored configuration once and builds the initial state.
    DeckStore(KeyValueStore &store, HostServices &host, Scheduler &scheduler, Random &random,
              QObject *parent = nullptr);
    ~DeckStore() override;

    // State.
    const QString &theme() const { return m_theme; }
    const QString &accent() const { return m_accent; }
    const QString &language() const { return m_language; }
    bool showBindings() const { return m_showBindings; }
    bool pinnedTop() const { return m_pinnedTop; }
    const QString &hotkeyView() const { return m_hotkeyView; }
    const QString &comboView() const { return m_comboView; }
    const std::vector<InstanceEntry> &instances() const { return m_instances; }
    const std::optional<QString> &currentModelId() const { return m_currentModelId; }
    const QString &currentModelIcon() const { return m_currentModelIcon; }
    const std::vector<HotkeyCategory> &categories() const { return m_categories; }
    const std::vector<DeckHotkey> &hotkeys() const { return m_cards.all(); }
    const DeckHotkey *hotkey(const QString &id) const;
    const std::vector<Combo> &combos() const { return m_combos; }
    const std::vector<ExclusiveGroup> &exclusiveGroups() const { return m_exclusiveGroups; }
    const std::vector<Schedule> &schedules() const { return m_schedules; }
    const QStringList &resetColorIds() const { return m_resetColorIds; }
    const std::optional<Schedule> &permaLoop() const { return m_permaLoop; }
    const QStringList &runningSchedules() const { return m_cycles.running(); }
    const QStringList &pinnedIds() const { return m_pinnedIds; }
    const QStringList &actionOrder() const { return m_actionOrder; }
    const QStringList &hotkeyOrder() const { return m_hotkeyOrder; }
    const QString &activeTab() const { return m_ui.activeTab; }
    const QString &searchQuery() const { return m_ui.searchQuery; }
    bool scanning() const { return m_scanning; }
    const Json &scanConfig() const { return m_scanConfig; }
    const std::optional<DialogRequest> &dialog() const { return m_ui.dialog; }
    const std::optional<ContextMenuRequest> &ctxMenu() const { return m_ui.ctxMenu; }
    const Json &gearMenu() const { return m_ui.gearMenu; }
    bool compactOpen() const { return m_ui.compactOpen; }

    DeckStorage &storage() { return m_storage; }
    ScheduleRuns &scheduleRuns() { return m_cycles.runs(); }
    const AutoRevertTimers &autoReverts() const { return m_triggers.autoReverts(); }
    // Why VTube Studio refused the hotkey's last trigger, as a text key, while the
    // card shows it; none otherwise. Never stored.
    std::optional<QString> refusalReason(const QString &hotkeyId) const { return m_refusals.reason(hotkeyId); }

    // Preferences: each sets its field and stores it with patchConfig.
    void setTheme(const QString &theme);
    void setAccent(const QString &accent);
    void setLanguage(const QString &language);
    void setShowBindings(bool show);
    void setPinnedTop(bool pinned);
    void setHotkeyView(const QString &view);
    void setComboView(const QString &view);
    void setScanConfig(const Json &config);

    // Scan mode (DeckStoreScan.cpp): set by the scan runner, never saved with the profile.
    void setScanningState(bool scanning);
    // Sets a hotkey's on/off mark in memory only; an id that is not in the deck is ignored.
    void setHotkeyMark(const QString &hotkeyId, bool on);

    // Transient UI state, never stored.
    void setActiveTab(const QString &tab);
    void setSearchQuery(const QString &query);
    void setDialog(const std::optional<DialogRequest> &dialog);
    void setCtxMenu(const std::optional<ContextMenuRequest> &menu);
    void setGearMenu(const Json &position);
    void setCompactOpen(bool open);

    // Deck data; each ends with saveProfile.
    void togglePin(const QString &hotkeyId);
    void reorderPinned(const QString &movedId, const QString &targetId);
    void reorderActions(const QString &movedId, const QString &targetId);
    void reorderHotkeys(const QString &movedId, const QString &targetId);
    void setCategories(std::vector<HotkeyCategory> categories);

    // The followed connection reported a model: it becomes the current model, its
    // cached icon is shown and its profile loaded.
    void followModel(const QString &modelId);
    // Replaces the deck with the model's stored profile; stops the continuous loop.
    void loadModelProfile(const QString &modelId);
    // The followed connection's hotkey list arrived: rebuilds the cards, gives new
    // hotkeys their automatic icons and, when the model's file name is known, merges
    // the summary of its settings file. Does nothing while no model is current.
    // The list is read before the task first waits (tasks start at once), so a
    // temporary list may be passed; it is not copied.
    QCoro::Task<void> applyHotkeyList(const Json &vtsHotkeys, QString vtsModelName, QString vtsModelIconName);

    // Stops a running cycle (or the loop, "__perma"); what its steps did stays. Cycles
    // that start each other in a ring with it stop with it.
    void stopSchedule(const QString &scheduleId);

    // Writes the current model's profile from the live state; nothing without a model.
    void saveProfile();

    // --- Connections (DeckStoreConnections.cpp) -----------------------------------
    // Creates the registry of VTube Studio clients over the transport, without
    // opening any. Call once.
    void createConnections(VtsTransport &transport);
    // After the current event, opens one client per entry, in list order, with the
    // entry's stored token, then emits instancesOpened. Call once, after createConnections.
    void openConnections();
    // createConnections, then openConnections.
    void startConnections(VtsTransport &transport);
    // Null before createConnections.
    InstanceRegistry *instanceRegistry() const { return m_registry.get(); }
    // Appends an entry ("i" + now in ms; an empty label becomes "Port <port>"),
    // opens its client without a token and stores the list. Checks nothing.
    void addInstance(int port, const QString &label);
    // Closes the entry's client (unless another entry shares its port), drops the
    // entry and stores the list.
    void removeInstance(const QString &instanceId);
    // Reconnects the client of every entry once.
    void reloadInstances();
    // The registry's client events.
    void onInstanceStatusChange(int port, VtsStatus status) override;
    void onInstanceToken(int port, const QString &token) override;
    void onInstanceModelChanged(int port, const std::optional<QString> &modelId,
                                const std::optional<QString> &modelName) override;
    void onInstanceHotkeysLoaded(int port, const nlohmann::ordered_json &hotkeys) override;
    // The deck stays as it is; hotkeysUnreadable() says so until a list arrives.
    void onInstanceHotkeysUnreadable(int port) override;
    // The followed VTube Studio could not list the current model's hotkeys, and no
    // list has arrived since.
    bool hotkeysUnreadable() const;
    // A hotkey run in the followed VTube Studio by someone else: its mark follows what
    // VTube Studio did. None of the deck's rules (cooldown, auto-revert, exclusive
    // groups, conditions) acts on it and nothing is sent.
    void onInstanceHotkeyPressed(int port, const HotkeyPress &press) override;
    // The followed VTube Studio's items changed: their cards and categories follow.
    void onInstanceItemsLoaded(int port, const std::vector<SceneItem> &items) override;

    // --- Trigger rules (DeckStoreTriggers.cpp) ------------------------------------
    // The trigger pipeline: true when at least one connected VTube Studio accepted
    // the trigger, false when none is connected or all failed, nothing when the
    // hotkey is missing, locked, cooling down or blocked by its conditions.
    QCoro::Task<std::optional<bool>> triggerHotkey(QString hotkeyId);
    // The same rules for a wanted state: an expression with a file is sent VTube
    // Studio's explicit activation (on or off) on every connection, and when the card
    // already shows that state it is sent all the same (VTube Studio may differ from
    // the card) while nothing of the deck changes. Any other hotkey is triggered when
    // its card differs, and left alone when it shows the state. True when the state
    // was sent and at least one VTube Studio accepted it, or nothing needed sending;
    // false and nothing as for triggerHotkey.
    QCoro::Task<std::optional<bool>> setHotkeyState(QString hotkeyId, bool on);
    // What a press on the hotkey gets from those rules now, sending nothing: Sent when
    // the trigger may go out, else refused (locked, cooling down), blocked by its
    // conditions, or ignored (no such hotkey).
    PressOutcome hotkeyPressCheck(const QString &hotkeyId) const;
    // Flips enabled without a request, then sweeps and saves.
    void toggleHotkeyEnabled(const QString &hotkeyId);
    void toggleLock(const QString &hotkeyId);
    // Lays the given fields (cooldown, autorevert, conditions, icon, cat,
    // categoryOverride, enabled, locked; null removes icon or cat) over the hotkey
    // and saves. Does not sweep.
    void setHotkeyMeta(const QString &hotkeyId, const Json &fields);
    void setExclusiveGroups(std::vector<ExclusiveGroup> groups);
    // Every condition holds; conditions on ids that name nothing hold.
    bool conditionsHold(const std::vector<HotkeyCondition> &conditions) const;
    // Reset all: stops every cycle and the scan, then resets every connected VTube
    // Studio at once; only when all of them succeed is every hotkey and combo marked off.
    QCoro::Task<void> resetAll();

    // --- Combos (DeckStoreCombos.cpp) -------------------------------------------------
    // Flips the combo at once, then sets its members in every connected VTube Studio.
    QCoro::Task<void> toggleCombo(QString comboId);
    // A press on the combo: toggled (Started when it switches on, Stopped when off)
    // unless it is locked (refused) or missing (ignored).
    PressOutcome pressCombo(const QString &comboId);
    void addCombo(Combo combo);
    // Lays the fields over the combo; its id stays.
    void updateCombo(const QString &comboId, const Json &fields);
    void removeCombo(const QString &comboId);
    void toggleComboLock(const QString &comboId);

    // --- Cycles and the continuous loop (DeckStoreSchedules.cpp) ------------------
    // Starts the cycle (or "__perma"), restarting it when it runs.
    void triggerSchedule(const QString &scheduleId);
    // A press on the cycle (or "__perma"): refused when locked, stopped when running,
    // refused when it has no steps, else started; ignored when missing.
    PressOutcome pressSchedule(const QString &scheduleId);
    // Replaces the cycles and brings actionOrder in line; runs in progress go on.
    void setSchedules(std::vector<Schedule> schedules);
    void toggleScheduleLock(const QString &scheduleId);
    // Replaces the loop; a running loop restarts with the new steps, if it has any.
    void setPermaLoop(std::optional<Schedule> loop);
    void startPermaLoop();
    void stopPermaLoop();

    // --- Settings export and import (DeckStoreSettings.cpp) -----------------------
    // The export file's text for everything now stored.
    QString exportSettings() const;
    // Applies an export file or a bare configuration; on failure nothing is written.
    Result<void> importSettings(const QString &text);
    // Export through the Host's write_text_file; the error text on failure.
    Result<void> exportSettingsToFile(const QString &path);
    // Import through read_text_file; on success emits reloadRequested.
    Result<void> importSettingsFromFile(const QString &path);
    // Removes the model's stored profile and avatar, then emits reloadRequested so the
    // deck is rebuilt from what is left. An empty id does nothing.
    void clearModelSettings(const QString &modelId);

signals:
    void changed(quenza::DeckStore::Fields fields);
    // Every stored connection has its client (the tray labels go out now).
    void instancesOpened();
    // Reset all: the scan runner advances its token and the idle motion stops.
    void scanStopRequested();
    // Stored settings were replaced: flush the data mirror and rebuild the UI half.
    void reloadRequested();

private:
    // While a change set is open, what the actions replace is collected, and the
    // outermost set announces it once as it closes: one click, one `changed`, however
    // many of the rules it ran. Never kept open across a wait.
    class ChangeSet {
    public:
        explicit ChangeSet(DeckStore &store) : m_store(store) { ++m_store.m_openChangeSets; }
        ~ChangeSet();
        ChangeSet(const ChangeSet &) = delete;
        ChangeSet &operator=(const ChangeSet &) = delete;

    private:
        DeckStore &m_store;
    };
    // Emits `changed` now, or adds the fields to the open change set.
    void announce(Fields fields);
    int m_openChangeSets = 0;
    Fields m_collected;

    // The model-change steps without the change notice; returns the fields replaced.
    Fields replaceWithProfile(const QString &modelId);
    // Remembers the profile's hotkey settings and pins as read, for saveProfile.
    void keepStoredHotkeys(const ModelProfile &profile);
    void applySummary(const ModelSummary &summary);
    // Replaces the cards and categories of items with those of the followed VTube
    // Studio's current items, after the model's; a card that stays keeps its mark
    // from `marks`, which also names every item card to take out. Returns the
    // fields replaced.
    Fields placeItemCards(const QHash<QString, bool> &marks);
    // The on/off mark of each item card, by card id.
    QHash<QString, bool> itemMarks() const;
    // The port of the first entry, in list order, whose client is connected: the
    // VTube Studio whose model and items the deck shows.
    std::optional<int> followedPort() const;
    void reorder(QStringList &ids, Field field, const QString &movedId, const QString &targetId);

    DeckStorage m_storage;
    HostServices &m_host;
    Scheduler &m_scheduler;
    Random &m_random;
    CycleRunner m_cycles;
    TriggerPipeline m_triggers;
    RefusalNotices m_refusals{m_scheduler, [this] { announce(Field::Refusals); }};
    // Only the newest summary request may change the state.
    quint64 m_summaryRequest = 0;
    // The current model's stored hotkey settings (with their order) and pins as last
    // read or saved: a hotkey the deck does not list keeps its own when the profile is
    // saved (a model edited in VTube Studio, a list not read yet).
    QHash<QString, HotkeyMeta> m_storedMeta;
    QStringList m_storedMetaOrder;
    QStringList m_storedPins;

    QString m_theme;
    QString m_accent;
    QString m_language;
    bool m_showBindings = true;
    bool m_pinnedTop = false;
    QString m_hotkeyView;
    QString m_comboView;
    std::vector<InstanceEntry> m_instances;
    std::optional<QString> m_currentModelId;
    QString m_currentModelIcon;
    std::vector<HotkeyCategory> m_categories;
    DeckHotkeys m_cards;
    std::vector<Combo> m_combos;
    std::vector<ExclusiveGroup> m_exclusiveGroups;
    std::vector<Schedule> m_schedules;
    QStringList m_resetColorIds;
    std::optional<Schedule> m_permaLoop;
    QStringList m_pinnedIds;
    QStringList m_actionOrder;
    QStringList m_hotkeyOrder;
    bool m_scanning = false;
    Json m_scanConfig;
    UiRequests m_ui;

    // --- Rules, connections and runs ---------------------------------------------
    using LifeRef = LifeToken::Watch;

    // After an expression hotkey ran, VTube Studio is asked for its state this much later.
    static constexpr qint64 ExpressionRereadMs = 80;
    // An expression's state on one connection once VTube Studio has run the trigger's
    // hotkey (the trigger's run on that client): read ExpressionRereadMs after the
    // trigger, and read again when that was before the hotkey left VTube Studio's queue.
    QCoro::Task<std::optional<ExpressionRuntime>> expressionAfterRun(int port, QString file, quint64 run);
    static bool hasExpressionFile(const DeckHotkey &hotkey);
    std::vector<int> connectedPorts() const;
    VtsClient *client(int port) const;
    Combo *findCombo(const QString &id);
    void persistInstances();
    void openInstance(int port, const std::optional<QString> &storedToken);
    // What VTube Studio made of a trigger sent through each port.
    struct SentTrigger {
        std::map<int, quint64> runs; // port → the accepted trigger's run there
        std::optional<int> refusal;  // the first refusal's error ID, in port order
    };
    QCoro::Task<SentTrigger> sendTrigger(DeckHotkey taken, std::vector<int> ports);
    // What follows a trigger that VTube Studio took on the ports of `runs`: the
    // cooldown, the new marks, the expression's state read back, the pipeline's
    // timers (auto-revert on `ports`), the sweep and the save.
    QCoro::Task<void> followAcceptedTrigger(DeckHotkey taken, std::vector<ExclusiveGroup> groups, bool on,
                                            std::map<int, quint64> runs, std::vector<int> ports);
    // The expression's state once each trigger of `runs` ran: on when any VTube Studio
    // has it on, for the longest time any gives; none when no VTube Studio answered.
    QCoro::Task<std::optional<ExpressionRuntime>> expressionAfterTrigger(QString file, std::map<int, quint64> runs);
    // The marks after a press left the hotkey `on`, for the deck's triggers (with the
    // hotkey's exclusive group) and for presses made in VTube Studio (without).
    void markPressed(const QString &hotkeyId, bool on, const ExclusiveGroup *group);
    void setCooldownUntil(const QString &hotkeyId, std::optional<qint64> until);
    // The pipeline's hooks.
    void endCooldown(const QString &hotkeyId, qint64 until);
    void sendRevert(int port, const QString &hotkeyId);
    void switchOffFromTimer(const QString &hotkeyId);
    // Switches off, pass by pass as the pipeline reckons them, the enabled hotkeys whose
    // conditions no longer hold, on the connections connected when it begins.
    void sweepConditions();
    QCoro::Task<void> followOutsidePress(int port, HotkeyPress press);
    // The cycle or loop of that id; null when there is none.
    const Schedule *findSchedule(const QString &scheduleId) const;
    // A cycle's hotkey or combo step.
    void fireStep(const ScheduleStep &step);
    std::unique_ptr<InstanceRegistry> m_registry;
    bool m_connectionsOpened = false;
    // Destroyed first: coroutines and timers that outlive the store see it expired.
    LifeToken m_life;
};

} // namespace quenza

Q_DECLARE_OPERATORS_FOR_FLAGS(quenza::DeckStore::Fields)
