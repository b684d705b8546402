#pragma once

#include "deck/Combo.h"
#include "deck/DeckHotkey.h"
#include "deck/DeckStorage.h"
#include "deck/ExclusiveGroup.h"
#include "deck/HotkeyCategory.h"
#include "deck/InstanceEntry.h"
#include "deck/Schedule.h"
#include "deck/ScheduleRuns.h"

#include <QObject>

#include <QCoro/QCoroTask>

#include <optional>
#include <vector>

namespace quenza {

class HostServices;
class KeyValueStore;
class Random;
class Scheduler;
struct ModelSummary;

// The one application state of the deck: the current model's cards, categories,
// combos, groups, cycles and orders, the connection list, the preferences and the
// transient UI state. Its actions are the only way to change them; after each
// action `changed` names every field the action replaced, so views see it whole.
class DeckStore : public QObject {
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
    };
    Q_DECLARE_FLAGS(Fields, Field)
    Q_FLAG(Fields)

    static inline const QString PermaLoopId = QStringLiteral("__perma");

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
    const std::vector<DeckHotkey> &hotkeys() const { return m_hotkeys; }
    const DeckHotkey *hotkey(const QString &id) const;
    const std::vector<Combo> &combos() const { return m_combos; }
    const std::vector<ExclusiveGroup> &exclusiveGroups() const { return m_exclusiveGroups; }
    const std::vector<Schedule> &schedules() const { return m_schedules; }
    const QStringList &resetColorIds() const { return m_resetColorIds; }
    const std::optional<Schedule> &permaLoop() const { return m_permaLoop; }
    const QStringList &runningSchedules() const { return m_runningSchedules; }
    const QStringList &pinnedIds() const { return m_pinnedIds; }
    const QStringList &actionOrder() const { return m_actionOrder; }
    const QStringList &hotkeyOrder() const { return m_hotkeyOrder; }
    const QString &activeTab() const { return m_activeTab; }
    const QString &searchQuery() const { return m_searchQuery; }
    bool scanning() const { return m_scanning; }
    const Json &scanConfig() const { return m_scanConfig; }
    const Json &dialog() const { return m_dialog; }   // null when closed
    const Json &ctxMenu() const { return m_ctxMenu; } // null when closed
    const Json &gearMenu() const { return m_gearMenu; }
    bool compactOpen() const { return m_compactOpen; }

    DeckStorage &storage() { return m_storage; }
    ScheduleRuns &scheduleRuns() { return m_runs; }

    // Preferences: each sets its field and stores it with patchConfig.
    void setTheme(const QString &theme);
    void setAccent(const QString &accent);
    void setLanguage(const QString &language);
    void setShowBindings(bool show);
    void setPinnedTop(bool pinned);
    void setHotkeyView(const QString &view);
    void setComboView(const QString &view);
    void setScanConfig(const Json &config);

    // Transient UI state, never stored.
    void setActiveTab(const QString &tab);
    void setSearchQuery(const QString &query);
    void setDialog(const Json &dialog);
    void setCtxMenu(const Json &menu);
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
    QCoro::Task<void> applyHotkeyList(Json vtsHotkeys, QString vtsModelName, QString vtsModelIconName);

    // Stops a running cycle (or the loop, "__perma"); what its steps did stays.
    void stopSchedule(const QString &scheduleId);

    // Writes the current model's profile from the live state; nothing without a model.
    void saveProfile();

signals:
    void changed(quenza::DeckStore::Fields fields);

private:
    void applySummary(const ModelSummary &summary);
    void reorder(QStringList &ids, Field field, const QString &movedId, const QString &targetId);

    DeckStorage m_storage;
    HostServices &m_host;
    Scheduler &m_scheduler;
    Random &m_random;
    ScheduleRuns m_runs;
    // Only the newest summary request may change the state.
    quint64 m_summaryRequest = 0;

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
    std::vector<DeckHotkey> m_hotkeys;
    std::vector<Combo> m_combos;
    std::vector<ExclusiveGroup> m_exclusiveGroups;
    std::vector<Schedule> m_schedules;
    QStringList m_resetColorIds;
    std::optional<Schedule> m_permaLoop;
    QStringList m_runningSchedules;
    QStringList m_pinnedIds;
    QStringList m_actionOrder;
    QStringList m_hotkeyOrder;
    QString m_activeTab = QStringLiteral("all");
    QString m_searchQuery;
    bool m_scanning = false;
    Json m_scanConfig;
    Json m_dialog;
    Json m_ctxMenu;
    Json m_gearMenu;
    bool m_compactOpen = false;
};

} // namespace quenza

Q_DECLARE_OPERATORS_FOR_FLAGS(quenza::DeckStore::Fields)
