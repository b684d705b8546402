/*
 * Carries changes of DeckStore into the list models QML binds to, and turns QML's calls into store
 * actions. The store's changed signal brings a set of fields, and sync() refreshes the models and
 * emits the notify signals that depend on them. A press is judged by the store first; if it may go
 * out, the coroutine runTrigger() sends it. pressHotkey() and runTrigger() share
 * m_pendingTriggers, which holds back a second press until the first has been answered. Offers of
 * discovered copies are refreshed both by the listener and by a change of the instances.
 */
#include "views/DeckView.h"

#include "base/Scheduler.h"
#include "views/DeckViewRules.h"
#include "views/InstancePanelRules.h"
#include "deck/DeckBuilding.h"
#include "deck/FindById.h"
#include "deck/ScheduleTiming.h"
#include "vts/DiscoveryListener.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace quenza {

using Field = DeckStore::Field;

DeckView::DeckView(DeckStore &store, Scheduler &scheduler, ScanRunner &scan, QObject *parent)
    : QObject(parent), m_store(store), m_scheduler(scheduler), m_lines(this), m_tabs(this), m_pins(this),
      m_miniTiles(this), m_actions(this), m_instances(this), m_discovered(this), m_avatar(store, this),
      m_menus(store, this), m_dialogs(store, scheduler, scan, this)
{
    connect(&m_store, &DeckStore::changed, this, &DeckView::sync);
    // All bits are set, so every branch of sync() runs once: changes made before the connect were
    // not heard, and the models would otherwise start empty.
    sync(DeckStore::Fields::fromInt(~0u));
}

void DeckView::sync(DeckStore::Fields fields)
{
    // One reading of the clock for the whole pass, so lines, tiles and pins are worked out for the
    // same moment.
    const qint64 now = m_scheduler.nowEpochMs();
    // Conditions read other hotkeys and combos, so any of these can change a card.
    const DeckStore::Fields cardFields = Field::Hotkeys | Field::HotkeyOrder | Field::Categories | Field::Combos
        | Field::ActiveTab | Field::SearchQuery | Field::Refusals;
    if (fields & cardFields) {
        // The models are filled before hotkeysChanged goes out, because QML then rereads
        // listedCount and miniTileCount from them.
        m_lines.sync(m_store, now);
        std::vector<HotkeyCardRow> tiles;
        for (const DeckHotkey *hotkey : deckviews::quickPanelHotkeys(m_store))
            tiles.push_back(HotkeyCardRow::from(m_store, *hotkey, now));
        m_miniTiles.apply(std::move(tiles));
        emit hotkeysChanged();
    }
    // Has to follow m_lines.sync(): emptyTextKey() reads the card count of the lines.
    if (fields & (cardFields | Field::Instances))
        emit emptyTextChanged();
    if (fields & (Field::Hotkeys | Field::Categories))
        m_tabs.sync(m_store);
    if (fields & (Field::Hotkeys | Field::PinnedIds | Field::Combos))
        syncPins(now);
    if (fields & (Field::Combos | Field::Schedules | Field::ActionOrder | Field::RunningSchedules))
        m_actions.sync(m_store);
    if (fields & (Field::Hotkeys | Field::Combos))
        emit activeCountChanged();
    if (fields & Field::Instances) {
        m_instances.sync(m_store);
        // The offers leave out ports the list already has, so adding or removing an instance
        // changes them even when nothing new was heard.
        syncDiscovered();
    }
    if (fields & (Field::CurrentModelId | Field::CurrentModelIcon))
        m_avatar.reload();
    if (fields & (Field::HotkeyView | Field::ComboView | Field::ShowBindings))
        emit preferencesChanged();
}

void DeckView::syncPins(qint64 nowMs)
{
    std::vector<HotkeyCardRow> pins;
    pins.reserve(size_t(m_store.pinnedIds().size()));
    for (const QString &id : m_store.pinnedIds()) {
        // A pinned id without a hotkey in the store gets no row but stays in the store's list:
        // three pinned ids with one unknown give two pins.
        if (const DeckHotkey *hotkey = m_store.hotkey(id))
            pins.push_back(HotkeyCardRow::from(m_store, *hotkey, nowMs));
    }
    m_pins.apply(std::move(pins));
}

int DeckView::activeCount() const
{
    const auto &hotkeys = m_store.hotkeys();
    const auto &combos = m_store.combos();
    // Three enabled hotkeys and one active combo give 4; running schedules are not counted.
    return int(std::count_if(hotkeys.begin(), hotkeys.end(), [](const DeckHotkey &h) { return h.enabled; })
               + std::count_if(combos.begin(), combos.end(), [](const Combo &c) { return c.active; }));
}

QString DeckView::spokenHotkeyName(const QString &name, const QString &keyText) const
{
    return deck::spokenHotkeyName(name, keyText);
}

QString DeckView::emptyTextKey() const
{
    // Tested first, because without hotkeys the card count is 0 as well and the answer would be
    // "hkNoMatch".
    if (m_store.hotkeys().empty())
        return m_store.hotkeysUnreadable() ? QStringLiteral("hkUnreadable") : QStringLiteral("hkEmpty");
    if (m_lines.cardCount() == 0)
        return QStringLiteral("hkNoMatch");
    return {};
}

bool DeckView::tabsAreDropTargets() const
{
    return m_store.activeTab() != deckviews::AllTab;
}

void DeckView::reorderHotkeys(const QString &movedId, const QString &targetId)
{
    // Only within a group: in the "All" view a card dropped on another category's card stays.
    const DeckHotkey *moved = m_store.hotkey(movedId);
    const DeckHotkey *target = m_store.hotkey(targetId);
    if (!moved || !target)
        return;
    if (m_store.activeTab() == deckviews::AllTab && deckviews::categoryKey(*moved) != deckviews::categoryKey(*target))
        return;
    m_store.reorderHotkeys(movedId, targetId);
}

PressOutcome DeckView::pressHotkey(const QString &id, const QString &element)
{
    const PressOutcome answer = m_store.hotkeyPressCheck(id);
    if (answer.kind() != PressOutcome::Kind::Sent)
        return answer;
    // The set belongs to one element, so the same hotkey can be pending under "toggles" and "pins"
    // at once.
    QSet<QString> &pending = m_pendingTriggers[element];
    if (pending.contains(id))
        return PressOutcome::ignored(PressOutcome::Reason::Pending);
    // Entered before runTrigger(), which starts running inside the call and may finish there: an
    // id inserted afterwards would never be removed, and the card would ignore every later press.
    pending.insert(id);
    runTrigger(id, element);
    return answer;
}

PressOutcome DeckView::pressQuickHotkey(const QString &id)
{
    const PressOutcome answer = m_store.hotkeyPressCheck(id);
    if (answer.reason() == PressOutcome::Reason::Locked)
        return answer;
    // The quick panel shows no cooldown and no conditions: such a press passes silently.
    if (answer.kind() != PressOutcome::Kind::Sent)
        return PressOutcome::ignored(answer.reason());
    // The empty element keeps this trigger out of m_pendingTriggers and makes runTrigger() end
    // without reporting a refusal.
    runTrigger(id, QString());
    return answer;
}

// Both strings are taken by value because the coroutine outlives the call; references could dangle
// once it is suspended.
QCoro::Task<void> DeckView::runTrigger(QString id, QString element)
{
    QPointer<DeckView> self(this);
    const std::optional<bool> accepted = co_await m_store.triggerHotkey(id);
    // The view may have been torn down (a UI reload) while the trigger was on its way.
    if (!self || element.isEmpty())
        co_return;
    // Released before the signal, so a handler of triggerRefused() already finds the hotkey free
    // to press. An empty `accepted` is not equal to false and emits nothing.
    m_pendingTriggers[element].remove(id);
    if (accepted == false)
        emit triggerRefused(id, element);
}

int DeckView::playingMarkMs(const QString &id) const
{
    const Schedule *found = findById(m_store.schedules(), id);
    if (!found)
        return MinimumPlayingMarkMs;
    // Steps of 2.5 s in total run 3 times give 7500 ms; 0.4 s run once gives 400 and is raised to
    // 1800. A `times` below 1 counts as one run. The sum stays a double until it is capped, since
    // converting a value beyond int's range would be undefined.
    const double runMs = deck::totalSeconds(found->steps) * 1000.0 * std::max(1, found->times);
    return int(std::min<double>(std::max<double>(MinimumPlayingMarkMs, runMs), std::numeric_limits<int>::max()));
}

bool DeckView::dropOnTab(const QString &id, const QString &tabId)
{
    const DeckHotkey *hotkey = m_store.hotkey(id);
    // An unknown id answers true, as false would make the tab shake for a lock.
    if (!hotkey)
        return true;
    // Comes before the category comparison, so a locked card is refused even on the tab of its own
    // category.
    if (hotkey->locked)
        return false;
    if (deckviews::categoryKey(*hotkey) == tabId)
        return true;
    Json fields{{"categoryOverride", true}};
    // "uncat" is only the key for having no category, so it is stored as null and not as a name.
    fields["cat"] = tabId == deckviews::UncategorizedTab ? Json(nullptr) : Json(tabId.toStdString());
    m_store.setHotkeyMeta(id, fields);
    return true;
}

bool DeckView::addInstanceFromText(const QString &text, const QString &portLabel)
{
    std::vector<int> ports;
    for (const InstanceEntry &entry : m_store.instances())
        ports.push_back(entry.port);
    const std::optional<int> port = instancepanel::acceptPortText(text, ports);
    if (!port)
        return false;
    m_store.addInstance(*port, instancepanel::addedInstanceLabel(portLabel, *port));
    return true;
}

void DeckView::setDiscovery(DiscoveryListener *listener)
{
    // Without this a replaced listener would go on refreshing the offers. One that was destroyed
    // reads as null here, and Qt has already dropped its connections.
    if (m_discovery)
        disconnect(m_discovery, nullptr, this, nullptr);
    m_discovery = listener;
    if (listener)
        connect(listener, &DiscoveryListener::heardChanged, this, &DeckView::syncDiscovered);
    // Shows at once what the new listener has already heard; with null, syncDiscovered() passes an
    // empty list.
    syncDiscovered();
}

void DeckView::syncDiscovered()
{
    m_discovered.sync(m_discovery ? m_discovery->heard() : std::vector<StateBroadcast>(), m_store);
}

bool DeckView::addDiscovered(const QString &instanceId)
{
    // Port and title come from the current offer, not from QML, so a click on a row that has
    // meanwhile gone adds nothing.
    const auto &offers = m_discovered.rows();
    const auto offer = std::find_if(offers.begin(), offers.end(),
                                    [&](const DiscoveredRow &row) { return row.id == instanceId; });
    if (offer == offers.end())
        return false;
    // The title tells copies apart ("VTube Studio Window 2"); the store names an untitled one by its port.
    m_store.addInstance(offer->port, offer->windowTitle.trimmed());
    return true;
}

QString DeckView::hotkeyName(const QString &id) const
{
    const DeckHotkey *hotkey = m_store.hotkey(id);
    return hotkey ? hotkey->name : QString();
}

void DeckView::openContextMenu(MenuKind::Kind kind, const QString &targetId, double x, double y, double viewportWidth,
                               double viewportHeight)
{
    if (kind == MenuKind::Hotkey) {
        // In a viewport of 800 by 600 a click at (700, 500) opens the menu at (570, 280), while
        // one at (100, 100) is left where it is.
        x = std::min(x, viewportWidth - 230);
        y = std::min(y, viewportHeight - 320);
    }
    m_store.setCtxMenu(ContextMenuRequest{kind, targetId, QPointF(x, y)});
}

void DeckView::openNewComboDialog()
{
    m_store.setDialog(DialogRequest::of(DialogKind::Combo));
}

void DeckView::openNewCycleDialog()
{
    m_store.setDialog(DialogRequest::newCycle());
}

} // namespace quenza
