#pragma once

#include "deck/DeckStore.h"
#include "views/models/ActionsModel.h"
#include "views/models/CategoryTabsModel.h"
#include "views/models/DiscoveredInstancesModel.h"
#include "views/models/HotkeyLinesModel.h"
#include "views/models/InstancesModel.h"
#include "views/dialogs/DeckDialogs.h"
#include "views/menus/DeckMenus.h"
#include "views/ModelAvatarView.h"

#include <QCoro/QCoroTask>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QtQml/qqmlregistration.h>

namespace quenza {

class DiscoveryListener;
class ScanRunner;
class Scheduler;

// What the deck views of the full window bind to: list models of DeckStore's state,
// the few scalar values the sections show, and the store's actions as QML calls.
// It keeps no deck data of its own; every store change is carried into the models
// in place.
class DeckView : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("made by the UI session")
    Q_PROPERTY(quenza::HotkeyLinesModel *lines READ lines CONSTANT)
    Q_PROPERTY(quenza::CategoryTabsModel *tabs READ tabs CONSTANT)
    Q_PROPERTY(quenza::HotkeyCardsModel *pins READ pins CONSTANT)
    Q_PROPERTY(quenza::HotkeyCardsModel *miniTiles READ miniTiles CONSTANT)
    Q_PROPERTY(int miniTileCount READ miniTileCount NOTIFY hotkeysChanged)
    Q_PROPERTY(quenza::ActionsModel *actions READ actions CONSTANT)
    Q_PROPERTY(quenza::InstancesModel *instances READ instances CONSTANT)
    Q_PROPERTY(quenza::DiscoveredInstancesModel *discovered READ discovered CONSTANT)
    Q_PROPERTY(quenza::ModelAvatarView *avatar READ avatar CONSTANT)
    Q_PROPERTY(quenza::DeckMenus *menus READ menus CONSTANT)
    Q_PROPERTY(quenza::DeckDialogs *dialogs READ dialogs CONSTANT)
    Q_PROPERTY(int hotkeyCount READ hotkeyCount NOTIFY hotkeysChanged)
    Q_PROPERTY(int listedCount READ listedCount NOTIFY hotkeysChanged)
    Q_PROPERTY(int activeCount READ activeCount NOTIFY activeCountChanged)
    Q_PROPERTY(QString emptyTextKey READ emptyTextKey NOTIFY emptyTextChanged)
    Q_PROPERTY(QString activeTab READ activeTab NOTIFY hotkeysChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery NOTIFY hotkeysChanged)
    Q_PROPERTY(bool tabsAreDropTargets READ tabsAreDropTargets NOTIFY hotkeysChanged)
    Q_PROPERTY(QString hotkeyView READ hotkeyView NOTIFY preferencesChanged)
    Q_PROPERTY(QString comboView READ comboView NOTIFY preferencesChanged)
    Q_PROPERTY(bool showBindings READ showBindings NOTIFY preferencesChanged)
public:
    DeckView(DeckStore &store, Scheduler &scheduler, ScanRunner &scan, QObject *parent = nullptr);

    HotkeyLinesModel *lines() { return &m_lines; }
    CategoryTabsModel *tabs() { return &m_tabs; }
    HotkeyCardsModel *pins() { return &m_pins; }
    // The quick panel's tiles: the current tab's hotkeys, not searched.
    HotkeyCardsModel *miniTiles() { return &m_miniTiles; }
    int miniTileCount() const { return m_miniTiles.rowCount(); }
    ActionsModel *actions() { return &m_actions; }
    InstancesModel *instances() { return &m_instances; }
    // Copies of VTube Studio heard on the network whose port the list lacks.
    DiscoveredInstancesModel *discovered() { return &m_discovered; }
    // Where the offers come from; none (null) offers nothing.
    void setDiscovery(DiscoveryListener *listener);
    ModelAvatarView *avatar() { return &m_avatar; }
    DeckMenus *menus() { return &m_menus; }
    DeckDialogs *dialogs() { return &m_dialogs; }

    int hotkeyCount() const { return int(m_store.hotkeys().size()); }
    int listedCount() const { return m_lines.cardCount(); }
    int activeCount() const;
    // "hkEmpty" when the model has no hotkeys ("hkUnreadable" while VTube Studio could
    // not list them), "hkNoMatch" when none is listed, else empty.
    QString emptyTextKey() const;
    QString activeTab() const { return m_store.activeTab(); }
    QString searchQuery() const { return m_store.searchQuery(); }
    bool tabsAreDropTargets() const;
    QString hotkeyView() const { return m_store.hotkeyView(); }
    QString comboView() const { return m_store.comboView(); }
    bool showBindings() const { return m_store.showBindings(); }

    // Toggles section.
    // What a screen reader calls a hotkey (deck::spokenHotkeyName); empty for "Not set".
    Q_INVOKABLE QString spokenHotkeyName(const QString &name, const QString &keyText) const;
    Q_INVOKABLE void setActiveTab(const QString &tab) { m_store.setActiveTab(tab); }
    Q_INVOKABLE void setSearchQuery(const QString &query) { m_store.setSearchQuery(query); }
    Q_INVOKABLE void setHotkeyView(const QString &view) { m_store.setHotkeyView(view); }
    Q_INVOKABLE void setComboView(const QString &view) { m_store.setComboView(view); }
    Q_INVOKABLE void togglePin(const QString &id) { m_store.togglePin(id); }
    Q_INVOKABLE void reorderHotkeys(const QString &movedId, const QString &targetId);
    // The quick panel's tiles form one list: any tile moves to any other's place.
    Q_INVOKABLE void reorderTiles(const QString &movedId, const QString &targetId)
    {
        m_store.reorderHotkeys(movedId, targetId);
    }
    Q_INVOKABLE void reorderPinned(const QString &movedId, const QString &targetId)
    {
        m_store.reorderPinned(movedId, targetId);
    }
    Q_INVOKABLE void reorderActions(const QString &movedId, const QString &targetId)
    {
        m_store.reorderActions(movedId, targetId);
    }
    Q_INVOKABLE QString hotkeyName(const QString &id) const;

    // Context menus and dialogs. A hotkey's menu is kept inside the viewport; the
    // others open at the pointer.
    Q_INVOKABLE void openContextMenu(quenza::MenuKind::Kind kind, const QString &targetId, double x, double y,
                                     double viewportWidth, double viewportHeight);
    Q_INVOKABLE void openNewComboDialog();
    Q_INVOKABLE void openNewCycleDialog();

    // The presses. Each answers at once with what the deck's rules made of it; the
    // element only shows the answer (it shakes when `shakes`).
    //
    // A hotkey card, row or pin tile. `element` names what was pressed ("toggles" for
    // a card or row, "pins" for a pin tile): each element has at most one trigger
    // pending per hotkey, kept here rather than by the card, and a press while one is
    // pending is ignored. When no connection then takes the trigger, triggerRefused()
    // tells the element's card to shake.
    Q_INVOKABLE quenza::PressOutcome pressHotkey(const QString &id, const QString &element);
    Q_INVOKABLE bool isTriggerPending(const QString &id, const QString &element) const
    {
        return m_pendingTriggers.value(element).contains(id);
    }
    // A pin or tile of the quick panel: only a locked hotkey is refused; otherwise the
    // trigger goes to the rules without waiting for its result and without holding
    // back further presses.
    Q_INVOKABLE quenza::PressOutcome pressQuickHotkey(const QString &id);
    Q_INVOKABLE void toggleLock(const QString &id) { m_store.toggleLock(id); }
    // A card dropped on a category tab (or "uncat"): false when the hotkey is locked
    // (the tab shakes); the category changes only when it differs.
    Q_INVOKABLE bool dropOnTab(const QString &id, const QString &tabId);

    // Actions section: a combo toggles, a cycle starts or stops.
    Q_INVOKABLE quenza::PressOutcome pressCombo(const QString &id) { return m_store.pressCombo(id); }
    Q_INVOKABLE quenza::PressOutcome pressCycle(const QString &id) { return m_store.pressSchedule(id); }
    Q_INVOKABLE void toggleComboLock(const QString &id) { m_store.toggleComboLock(id); }
    Q_INVOKABLE void toggleScheduleLock(const QString &id) { m_store.toggleScheduleLock(id); }
    // How long the quick panel marks a cycle it has just started as playing: one whole
    // run of it, at least 1.8 s.
    Q_INVOKABLE int playingMarkMs(const QString &id) const;

    // Live status and instances.
    Q_INVOKABLE void resetAll() { m_store.resetAll(); }
    // The port field's text: added, labelled with the translated word for "Port", when
    // it is a free port from 1 to 65535; false otherwise.
    Q_INVOKABLE bool addInstanceFromText(const QString &text, const QString &portLabel);
    Q_INVOKABLE void removeInstance(const QString &id) { m_store.removeInstance(id); }
    // Adds the offered copy's port, labelled with its window title; false when it is
    // no longer offered. Only the user's click adds: hearing a copy never does.
    Q_INVOKABLE bool addDiscovered(const QString &instanceId);
    Q_INVOKABLE void reloadInstances() { m_store.reloadInstances(); }

signals:
    void triggerRefused(const QString &hotkeyId, const QString &element);
    void hotkeysChanged();
    void emptyTextChanged();
    void activeCountChanged();
    void preferencesChanged();

private:
    static constexpr int MinimumPlayingMarkMs = 1800;
    void sync(DeckStore::Fields fields);
    void syncDiscovered();
    void syncPins(qint64 nowMs);
    // `element` empty: a trigger nobody waits for.
    QCoro::Task<void> runTrigger(QString id, QString element);

    DeckStore &m_store;
    // Kept here, not in the delegates: the toggles list destroys and recreates cards
    // while scrolling, and a recreated card must still ignore presses while its trigger
    // is on its way. Hotkey ids by element.
    QHash<QString, QSet<QString>> m_pendingTriggers;
    Scheduler &m_scheduler;
    HotkeyLinesModel m_lines;
    CategoryTabsModel m_tabs;
    HotkeyCardsModel m_pins;
    HotkeyCardsModel m_miniTiles;
    ActionsModel m_actions;
    InstancesModel m_instances;
    DiscoveredInstancesModel m_discovered;
    QPointer<DiscoveryListener> m_discovery;
    ModelAvatarView m_avatar;
    DeckMenus m_menus;
    DeckDialogs m_dialogs;
};

} // namespace quenza
