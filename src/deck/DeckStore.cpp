/*
 * Keeps the deck's live state in memory and writes changes through to storage: a preference setter
 * patches its own configuration field, while a change to deck data rewrites the current model's
 * profile through saveProfile. On a model switch, followModel rebuilds the deck from the stored
 * profile; applyHotkeyList then rebuilds the cards from the list VTube Studio sent, and
 * applySummary adds folders and icon once they are read. Cards and categories of loaded items live
 * in memory only: placeItemCards puts them after the model's, and saveProfile leaves them out. The
 * m_stored fields carry what the profile says about unlisted hotkeys from a read to the next save,
 * so keepStoredHotkeys must run before saveProfile.
 */
#include "DeckStore.h"

#include "base/Logging.h"
#include "deck/AutoIcon.h"
#include "deck/DeckBuilding.h"
#include "deck/FindById.h"
#include "deck/ItemCards.h"
#include "deck/KeyValueStore.h"
#include "deck/ModelSummaryReader.h"
#include "vts/VtsClient.h"

#include <QPointer>
#include <QSet>

namespace quenza {
namespace {

// Once a model's lists are complete, a tab they no longer have gives way to "all":
// kept, it would show an empty list under no marked tab.
void leaveUnlistedTab(DeckStore &store)
{
    const QString tab = deck::listedTab(store.activeTab(), store.hotkeys(), store.categories());
    // setActiveTab announces on every call, so a tab that is still listed is left alone to spare
    // the views a notice.
    if (tab != store.activeTab())
        store.setActiveTab(tab);
}

} // namespace

// The hooks pass ids and look the cycle or card up when it is needed, because a model change
// replaces the containers behind them and a kept pointer would dangle.
DeckStore::DeckStore(KeyValueStore &store, HostServices &host, Scheduler &scheduler, Random &random, QObject *parent)
    : QObject(parent), m_storage(store), m_host(host), m_scheduler(scheduler), m_random(random),
      m_cycles(scheduler,
               {[this](const QString &id) { return findSchedule(id); },
                [this](const ScheduleStep &step) { fireStep(step); }, [this] { announce(Field::RunningSchedules); }}),
      m_triggers(scheduler,
                 {[this](const QString &id) { return hotkey(id); },
                  [this](const QString &id, qint64 until) { endCooldown(id, until); },
                  [this](const QString &id) { switchOffFromTimer(id); },
                  [this](int port, const QString &id) { sendRevert(port, id); }})
{
    // Nothing stored yields defaults, so every preference has a value from here on. No model is
    // current yet: the deck stays empty until a profile is loaded.
    const ControllerConfig config = m_storage.loadConfig();
    m_theme = config.theme();
    m_accent = config.accent();
    m_language = config.language();
    m_showBindings = config.showBindings();
    m_pinnedTop = config.pinnedTop();
    m_hotkeyView = config.hotkeyView();
    m_comboView = config.comboView();
    m_instances = config.instances();
    m_scanConfig = config.scanConfig();
}

void DeckStore::announce(Fields fields)
{
    // Fields gathered under an open set are or-ed together, so one replaced twice is still named
    // once.
    if (m_openChangeSets > 0)
        m_collected |= fields;
    else
        emit changed(fields);
}

DeckStore::ChangeSet::~ChangeSet()
{
    // With two sets open, closing the inner one takes the count from 2 to 1 and returns; only the
    // outermost gets past this, and only when something was collected.
    if (--m_store.m_openChangeSets > 0 || !m_store.m_collected)
        return;
    // Copied and cleared before the emit: a slot may run another action, whose change set would
    // otherwise start with these fields and announce them again.
    const Fields fields = m_store.m_collected;
    m_store.m_collected = {};
    emit m_store.changed(fields);
}

DeckStore::~DeckStore() = default;

// The store's lookups by id, for its readers and for its own changes.
const DeckHotkey *DeckStore::hotkey(const QString &id) const
{
    return m_cards.find(id);
}

Combo *DeckStore::findCombo(const QString &id)
{
    return findById(m_combos, id);
}

// --- Preferences -----------------------------------------------------------

void DeckStore::setTheme(const QString &theme)
{
    // Member first, then storage, then the notice, so a slot that reads either one finds the new
    // value. The other preference setters keep this order.
    m_theme = theme;
    m_storage.patchConfig(Json{{"theme", json::utf8(theme)}});
    announce(Field::Theme);
}

void DeckStore::setAccent(const QString &accent)
{
    m_accent = accent;
    m_storage.patchConfig(Json{{"accent", json::utf8(accent)}});
    announce(Field::Accent);
}

void DeckStore::setLanguage(const QString &language)
{
    m_language = language;
    m_storage.patchConfig(Json{{"language", json::utf8(language)}});
    announce(Field::Language);
}

void DeckStore::setShowBindings(bool show)
{
    m_showBindings = show;
    m_storage.patchConfig(Json{{"showBindings", show}});
    announce(Field::ShowBindings);
}

void DeckStore::setPinnedTop(bool pinned)
{
    m_pinnedTop = pinned;
    // pinnedTopConfigured is set when pinning is switched off as well, so a stored false can be
    // told from a choice never made.
    m_storage.patchConfig(Json{{"pinnedTop", pinned}, {"pinnedTopConfigured", true}});
    announce(Field::PinnedTop);
}

void DeckStore::setHotkeyView(const QString &view)
{
    m_hotkeyView = view;
    m_storage.patchConfig(Json{{"hotkeyView", json::utf8(view)}});
    announce(Field::HotkeyView);
}

void DeckStore::setComboView(const QString &view)
{
    m_comboView = view;
    m_storage.patchConfig(Json{{"comboView", json::utf8(view)}});
    announce(Field::ComboView);
}

void DeckStore::setScanConfig(const Json &config)
{
    m_scanConfig = config;
    m_storage.patchConfig(Json{{"scanConfig", config}});
    announce(Field::ScanConfig);
}

// --- Transient UI state ----------------------------------------------------

void DeckStore::setActiveTab(const QString &tab)
{
    m_ui.activeTab = tab;
    announce(Field::ActiveTab);
}

void DeckStore::setSearchQuery(const QString &query)
{
    m_ui.searchQuery = query;
    announce(Field::SearchQuery);
}

void DeckStore::setDialog(const std::optional<DialogRequest> &dialog)
{
    m_ui.dialog = dialog;
    announce(Field::Dialog);
}

void DeckStore::setCtxMenu(const std::optional<ContextMenuRequest> &menu)
{
    m_ui.ctxMenu = menu;
    announce(Field::CtxMenu);
}

void DeckStore::setGearMenu(const Json &position)
{
    m_ui.gearMenu = position;
    announce(Field::GearMenu);
}

void DeckStore::setCompactOpen(bool open)
{
    m_ui.compactOpen = open;
    announce(Field::CompactOpen);
}

// --- Pins, orders, categories ----------------------------------------------

void DeckStore::togglePin(const QString &hotkeyId)
{
    // An item's card is not pinned: the pin would be lost with the item.
    if (!m_cards.togglePin(hotkeyId))
        return;
    // The card has already flipped, so this reads its new state: an unpinned card leaves the list,
    // a newly pinned one goes to the end.
    if (!hotkey(hotkeyId)->pinned)
        m_pinnedIds.removeAll(hotkeyId);
    else
        m_pinnedIds.append(hotkeyId);
    saveProfile();
    announce(Field::Hotkeys | Field::PinnedIds);
}

// `ids` is one of the store's own lists and is changed in place; `field` must be the flag of that
// same list, or views would reread the wrong one.
void DeckStore::reorder(QStringList &ids, Field field, const QString &movedId, const QString &targetId)
{
    // When nothing moved, there is neither a save nor a notice.
    if (!deck::moveOnto(ids, movedId, targetId))
        return;
    saveProfile();
    announce(field);
}

void DeckStore::reorderPinned(const QString &movedId, const QString &targetId)
{
    reorder(m_pinnedIds, Field::PinnedIds, movedId, targetId);
}

void DeckStore::reorderActions(const QString &movedId, const QString &targetId)
{
    reorder(m_actionOrder, Field::ActionOrder, movedId, targetId);
}

void DeckStore::reorderHotkeys(const QString &movedId, const QString &targetId)
{
    reorder(m_hotkeyOrder, Field::HotkeyOrder, movedId, targetId);
}

void DeckStore::setCategories(std::vector<HotkeyCategory> categories)
{
    m_categories = std::move(categories);
    saveProfile();
    announce(Field::Categories);
}

// --- Model and hotkey list -------------------------------------------------

void DeckStore::followModel(const QString &modelId)
{
    // Set before the profile is laid in, because placeItemCards adds item cards only while a model
    // is current.
    m_currentModelId = modelId;
    m_currentModelIcon = m_storage.readModelIconCache(modelId);
    announce(Field::CurrentModelId | Field::CurrentModelIcon | replaceWithProfile(modelId));
}

void DeckStore::loadModelProfile(const QString &modelId)
{
    // m_currentModelId stays as it is and saveProfile writes under it, so the id passed here has
    // to be the current model's; otherwise the next save would store this profile under another
    // model.
    announce(replaceWithProfile(modelId));
}

DeckStore::Fields DeckStore::replaceWithProfile(const QString &modelId)
{
    const ModelProfile profile = m_storage.readModelProfile(modelId).value_or(ModelProfile{});
    keepStoredHotkeys(profile);
    // Taken before the cards are replaced below; afterwards the item cards and their marks could
    // no longer be read.
    const QHash<QString, bool> marks = itemMarks();

    static const Json noHotkeys = Json::array();
    const Json *listed = &noHotkeys;
    // The list kept with a connection's entry stands in until VTube Studio sends its own. The
    // first entry with this model wins; without one, the deck has no model hotkeys.
    for (const InstanceEntry &entry : m_instances) {
        if (entry.modelId == modelId) {
            listed = &entry.hotkeys;
            break;
        }
    }
    const Json &list = *listed;

    Fields fields = Field::Categories | Field::Hotkeys | Field::Combos | Field::ExclusiveGroups | Field::Schedules
        | Field::PermaLoop | Field::PinnedIds | Field::ActionOrder | Field::HotkeyOrder;
    // The loop belongs to the deck being replaced, so its run ends before m_permaLoop changes.
    // Other cycles are not ended here.
    if (m_cycles.end(PermaLoopId))
        fields |= Field::RunningSchedules;

    m_categories = profile.categories.empty() ? deck::prefixCategories(list) : profile.categories;
    m_cards.replace(deck::buildDeckHotkeys(list, profile.hotkeyMeta, profile.pinned));
    m_combos = profile.combos;
    m_exclusiveGroups = profile.exclusiveGroups;
    m_schedules = profile.schedules;
    m_permaLoop = profile.permaLoop;
    m_pinnedIds = profile.pinned;
    // A profile without a stored order gets combos first, then counted cycles: combos A and B with
    // a counted cycle S give A, B, S. A stored order is taken as it is, even when empty.
    if (profile.actionOrder) {
        m_actionOrder = *profile.actionOrder;
    } else {
        m_actionOrder.clear();
        for (const Combo &combo : m_combos)
            m_actionOrder.append(combo.id);
        for (const Schedule &schedule : m_schedules) {
            if (schedule.isCounted())
                m_actionOrder.append(schedule.id);
        }
    }
    m_hotkeyOrder = deck::mergeOrder(profile.hotkeyOrder, deck::hotkeyIds(list));
    // Comes last because it edits the categories, cards and hotkey order just set.
    return fields | placeItemCards(marks);
}

void DeckStore::keepStoredHotkeys(const ModelProfile &profile)
{
    m_storedMeta = profile.hotkeyMeta;
    m_storedMetaOrder = profile.hotkeyMetaOrder;
    m_storedPins = profile.pinned;
}

// Item marks are not saved with the profile, so this map is what carries them across a rebuild of
// the cards.
QHash<QString, bool> DeckStore::itemMarks() const
{
    QHash<QString, bool> marks;
    for (const DeckHotkey &h : m_cards.all()) {
        if (h.item)
            marks.insert(h.id, h.enabled);
    }
    return marks;
}

DeckStore::Fields DeckStore::placeItemCards(const QHash<QString, bool> &marks)
{
    // The previous item tabs and ids go first; otherwise what is appended below would pile up with
    // each call.
    std::erase_if(m_categories, [](const HotkeyCategory &c) { return c.fromItem; });
    m_hotkeyOrder.removeIf([&marks](const QString &id) { return marks.contains(id); });

    const std::optional<int> port = followedPort();
    const VtsClient *c = port ? client(*port) : nullptr;
    std::vector<DeckHotkey> cards;
    // Without a connected client or a current model, the old item cards are still taken out, since
    // replaceItemCards then gets an empty list.
    if (c && m_currentModelId) {
        cards = deck::itemCards(*port, c->items());
        for (DeckHotkey &card : cards) {
            // An item seen for the first time starts off: with marks holding only x as on, items x
            // and y give x on and y off.
            card.enabled = marks.value(card.id, false);
            m_hotkeyOrder.append(card.id);
        }
        for (HotkeyCategory &category : deck::itemCategories(c->items()))
            m_categories.push_back(std::move(category));
    }
    m_cards.replaceItemCards(std::move(cards));
    return Field::Hotkeys | Field::Categories | Field::HotkeyOrder;
}

QCoro::Task<void> DeckStore::applyHotkeyList(const Json &vtsHotkeys, QString vtsModelName, QString vtsModelIconName)
{
    if (!m_currentModelId)
        co_return;
    // A copy, because it is compared after the wait, when m_currentModelId may already name
    // another model.
    const QString modelId = *m_currentModelId;

    // Read from storage again so that a hotkey missing from the previous list gets its stored
    // settings back when it reappears.
    const ModelProfile profile = m_storage.readModelProfile(modelId).value_or(ModelProfile{});
    keepStoredHotkeys(profile);
    const QHash<QString, bool> marks = itemMarks();
    m_cards.replace(deck::buildDeckHotkeys(vtsHotkeys, profile.hotkeyMeta, profile.pinned));
    std::vector<HotkeyCategory> prefixes = deck::prefixCategories(vtsHotkeys);
    Fields fields = Field::Hotkeys | Field::PinnedIds | Field::HotkeyOrder;
    // A list that yields no categories of its own leaves those in place, such as the profile's.
    if (!prefixes.empty()) {
        m_categories = std::move(prefixes);
        fields |= Field::Categories;
    }
    const QStringList ids = deck::hotkeyIds(vtsHotkeys);
    const QSet<QString> current(ids.begin(), ids.end());
    // Pins of unlisted hotkeys leave the deck but stay in m_storedPins for the next save. Stored
    // pins a, b, c with a list of a and c show a, c.
    m_pinnedIds.clear();
    for (const QString &id : profile.pinned) {
        if (current.contains(id))
            m_pinnedIds.append(id);
    }
    m_hotkeyOrder = deck::mergeOrder(profile.hotkeyOrder, ids);
    fields |= placeItemCards(marks);

    // A hotkey without an icon gets one chosen from its name, once: the choice is
    // saved, so later renames in VTube Studio do not change it.
    if (m_cards.chooseMissingIcons(autoIcon))
        saveProfile();
    // Without a model file name no summary follows: the lists are complete now.
    if (vtsModelName.isEmpty())
        leaveUnlistedTab(*this);
    // Sent before the wait, so views show the new cards while the model's settings file is still
    // being read.
    announce(fields);

    if (vtsModelName.isEmpty())
        co_return;
    // If requests 1 and 2 are both waiting, request 1 finds the counter at 2 and gives up,
    // whichever answer comes first.
    const quint64 request = ++m_summaryRequest;
    // Becomes null if the store is destroyed during the wait, so it has to be tested before any
    // member is touched.
    QPointer<DeckStore> self(this);
    const ModelSummary summary = co_await readModelSummary(m_host, vtsModelName, vtsModelIconName);
    // The store may be gone (UI reload), the model switched or a newer list arrived meanwhile.
    if (!self || request != m_summaryRequest || m_currentModelId != modelId)
        co_return;
    applySummary(summary);
}

// Needs a current model: applyHotkeyList has just matched m_currentModelId against its own copy,
// so the dereferences below have a value.
void DeckStore::applySummary(const ModelSummary &summary)
{
    const bool hasFolders = !summary.folders.empty();
    Fields fields = Field::Hotkeys | Field::ResetColorIds | Field::CurrentModelIcon;
    if (hasFolders) {
        // This drops the item tabs too, which is why placeItemCards runs again once the folders
        // are in.
        m_categories.clear();
        for (const ModelSummary::Folder &folder : summary.folders) {
            HotkeyCategory c;
            c.id = folder.name;
            c.name = folder.name;
            c.color = folder.color;
            m_categories.push_back(std::move(c));
        }
        fields |= Field::Categories;
    }
    m_cards.applyFolders(summary.catById, summary.keyById, hasFolders);
    if (hasFolders)
        fields |= placeItemCards(itemMarks());
    m_resetColorIds = summary.resetColorIds;
    // A summary without an icon leaves the cache untouched and shows what it holds, so an icon
    // found earlier is kept.
    if (!summary.iconDataUrl.isEmpty()) {
        m_storage.writeModelIconCache(*m_currentModelId, summary.iconDataUrl);
        m_currentModelIcon = summary.iconDataUrl;
    } else {
        m_currentModelIcon = m_storage.readModelIconCache(*m_currentModelId);
    }
    // Judged only now, with folder and item tabs in place; any earlier, a folder's tab would look
    // unlisted and be given up.
    leaveUnlistedTab(*this);
    announce(fields);
}

// --- Cycles ------------------------------------------------------------------

const Schedule *DeckStore::findSchedule(const QString &scheduleId) const
{
    // The result points into m_schedules or m_permaLoop and must not be held past a change to
    // either.
    if (const Schedule *found = findById(m_schedules, scheduleId))
        return found;
    return m_permaLoop && m_permaLoop->id == scheduleId ? &*m_permaLoop : nullptr;
}

// --- Saving ------------------------------------------------------------------

void DeckStore::saveProfile()
{
    if (!m_currentModelId)
        return;
    // The cards and tabs of loaded items are not the model's: they are left out.
    ModelProfile profile;
    for (const HotkeyCategory &category : m_categories) {
        if (!category.fromItem)
            profile.categories.push_back(category);
    }
    profile.hotkeyMeta.reserve(qsizetype(m_cards.all().size()));
    QSet<QString> itemCards;
    for (const DeckHotkey &h : m_cards.all()) {
        if (h.item)
            itemCards.insert(h.id);
        else
            profile.hotkeyMeta.insert(h.id, h.toMeta()); // a repeated id: the last card's settings
    }
    // Counts distinct listed ids before unlisted ones join the map; compared with listedPlaced
    // below, it tells whether a listed hotkey is new to the profile.
    const qsizetype listedCount = profile.hotkeyMeta.size();
    QStringList deckPins;
    // togglePin flips the card's flag before it edits this list, so after the last pin is removed
    // the fallback to the flags does not bring it back.
    if (!m_pinnedIds.isEmpty()) {
        deckPins = m_pinnedIds;
    } else {
        for (const DeckHotkey &h : m_cards.all()) {
            if (h.pinned)
                deckPins.append(h.id);
        }
    }
    // Before the settings of unlisted hotkeys join the listed ones.
    profile.pinned = deck::mergePins(m_storedPins, deckPins,
                                     [&profile](const QString &id) { return profile.hotkeyMeta.contains(id); });
    // The stored order stays, the hotkeys the deck does not list with their settings as
    // stored; hotkeys new to the profile follow.
    profile.hotkeyMetaOrder.reserve(m_storedMetaOrder.size() + listedCount);
    qsizetype listedPlaced = 0;
    // Stored order a, b, c with a, c, d listed: a and c count as placed and b joins with its
    // stored settings, giving a, b, c. Then 2 placed is less than 3 listed, so the pass below
    // appends d.
    for (const QString &id : std::as_const(m_storedMetaOrder)) {
        if (profile.hotkeyMeta.contains(id)) {
            ++listedPlaced;
        } else if (const auto stored = m_storedMeta.constFind(id); stored != m_storedMeta.constEnd()) {
            profile.hotkeyMeta.insert(id, *stored);
        } else {
            // An id with settings neither in the deck nor in the stored profile drops out of the
            // order.
            continue;
        }
        profile.hotkeyMetaOrder.append(id);
    }
    if (listedPlaced < listedCount) {
        QSet<QString> placed(profile.hotkeyMetaOrder.begin(), profile.hotkeyMetaOrder.end());
        for (const DeckHotkey &h : m_cards.all()) {
            if (!h.item && !placed.contains(h.id)) {
                // Marked as placed at once, so an id repeated among the cards enters the order
                // only once.
                placed.insert(h.id);
                profile.hotkeyMetaOrder.append(h.id);
            }
        }
    }
    profile.combos = m_combos;
    profile.exclusiveGroups = m_exclusiveGroups;
    profile.schedules = m_schedules;
    profile.permaLoop = m_permaLoop;
    profile.actionOrder = m_actionOrder;
    profile.hotkeyOrder = m_hotkeyOrder;
    // Only the copy loses the item ids; m_hotkeyOrder keeps them for the live deck.
    profile.hotkeyOrder->removeIf([&itemCards](const QString &id) { return itemCards.contains(id); });
    m_storage.storeModelProfile(*m_currentModelId, profile);
    // What is stored now is what the next save builds on.
    m_storedMetaOrder = profile.hotkeyMetaOrder;
    // m_storedMeta can stay as read: it is consulted only for unlisted hotkeys, whose settings
    // were just written back unchanged, and it is refreshed whenever a new list replaces the
    // cards.
    m_storedPins = profile.pinned;
}

} // namespace quenza
