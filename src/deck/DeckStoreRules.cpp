// DeckStore: what the trigger pipeline's rules switch on their own (the condition sweep,
// auto-off and auto-revert), the rule-editing actions and Reset all.

#include "DeckStore.h"

#include "base/Logging.h"
#include "deck/DeckBuilding.h"
#include "deck/VtsReset.h"
#include "vts/VtsClient.h"

namespace quenza {

namespace {

const QString ColorPresetType = QStringLiteral("ArtMeshColorPreset");
const QString ScreenOverlayType = QStringLiteral("ScreenColorOverlay");

// Sends a request without waiting for it; failures only go to the log.
void sendDetached(QCoro::Task<Result<Json>> request)
{
    [](QCoro::Task<Result<Json>> pending) -> QCoro::Task<void> {
        const Result<Json> outcome = co_await pending;
        if (!outcome)
            qCDebug(lcDeck) << "request failed:" << outcome.error();
    }(std::move(request));
}

} // namespace

void DeckStore::sweepConditions()
{
    const std::vector<int> ports = connectedPorts();
    const std::vector<std::vector<size_t>> passes = TriggerPipeline::sweepPasses(m_hotkeys, m_combos);
    for (const std::vector<size_t> &pass : passes) {
        for (size_t i : pass) {
            const DeckHotkey &h = m_hotkeys[i];
            for (int port : ports) {
                VtsClient *c = client(port);
                if (!c)
                    continue;
                if (hasExpressionFile(h))
                    sendDetached(c->setExpressionActive(*h.file, false, 0));
                else
                    sendDetached(c->triggerHotkey(h.id));
            }
        }
        for (size_t i : pass)
            m_hotkeys[i].enabled = false;
    }
    if (!passes.empty())
        announce(Field::Hotkeys);
}

void DeckStore::switchOffFromTimer(const QString &hotkeyId)
{
    if (DeckHotkey *h = findHotkey(hotkeyId)) {
        h->enabled = false;
        announce(Field::Hotkeys);
    }
    sweepConditions();
    saveProfile();
}

void DeckStore::sendRevert(int port, const QString &hotkeyId)
{
    if (VtsClient *owner = client(port))
        sendDetached(owner->triggerHotkey(hotkeyId));
}

void DeckStore::endCooldown(const QString &hotkeyId, qint64 until)
{
    // A later trigger may have started a new cooldown; that one is not ours to clear.
    DeckHotkey *h = findHotkey(hotkeyId);
    if (h && h->cooldownUntil == until) {
        h->cooldownUntil.reset();
        announce(Field::Hotkeys);
    }
}

void DeckStore::toggleHotkeyEnabled(const QString &hotkeyId)
{
    DeckHotkey *h = findHotkey(hotkeyId);
    if (!h)
        return;
    h->enabled = !h->enabled;
    announce(Field::Hotkeys);
    sweepConditions();
    saveProfile();
}

void DeckStore::toggleLock(const QString &hotkeyId)
{
    DeckHotkey *h = findHotkey(hotkeyId);
    // An item's card takes no settings: they would be lost with the item.
    if (!h || h->item)
        return;
    h->locked = !h->locked;
    saveProfile();
    announce(Field::Hotkeys);
}

void DeckStore::setHotkeyMeta(const QString &hotkeyId, const Json &fields)
{
    DeckHotkey *h = findHotkey(hotkeyId);
    if (!h || h->item || !fields.is_object())
        return;
    // Read the fields through the stored record's reader, so they get its types and defaults.
    Json merged = h->toMeta().toJson();
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().is_null())
            merged.erase(it.key());
        else
            merged[it.key()] = it.value();
    }
    const HotkeyMeta meta = HotkeyMeta::fromJson(merged);
    h->enabled = meta.enabled;
    h->locked = meta.locked;
    h->cooldown = meta.cooldown;
    h->autorevert = meta.autorevert;
    h->conditions = meta.conditions;
    h->icon = meta.icon;
    h->cat = meta.cat;
    h->categoryOverride = meta.categoryOverride;
    saveProfile();
    announce(Field::Hotkeys);
    // Moving the last hotkey without a category into one takes the "uncat" tab away.
    if (const QString tab = deck::listedTab(m_ui.activeTab, m_hotkeys, m_categories); tab != m_ui.activeTab)
        setActiveTab(tab);
}

void DeckStore::setExclusiveGroups(std::vector<ExclusiveGroup> groups)
{
    m_exclusiveGroups = std::move(groups);
    saveProfile();
    announce(Field::ExclusiveGroups);
}

QCoro::Task<void> DeckStore::resetAll()
{
    // Everything that runs stops first.
    m_cycles.endAll();
    m_scanning = false;
    announce(Field::RunningSchedules | Field::Scanning);
    emit scanStopRequested();

    const std::vector<int> ports = connectedPorts();
    QStringList colorHotkeysOn;
    for (const DeckHotkey &h : m_hotkeys) {
        if (h.enabled && (h.type == ColorPresetType || h.type == ScreenOverlayType))
            colorHotkeysOn.append(h.id);
    }
    const LifeRef life = m_life.watch();

    std::vector<QCoro::Task<Result<void>>> resets;
    for (int port : ports)
        resets.push_back(vtsreset::resetAll(*client(port), colorHotkeysOn, m_resetColorIds));
    bool allDone = true;
    for (auto &reset : resets) {
        const Result<void> outcome = co_await reset;
        if (!outcome) {
            allDone = false;
            qCDebug(lcDeck) << "reset all failed on one connection:" << outcome.error();
        }
    }
    if (life.expired() || !allDone)
        co_return;
    for (DeckHotkey &h : m_hotkeys)
        h.enabled = false;
    for (Combo &c : m_combos)
        c.active = false;
    saveProfile();
    announce(Field::Hotkeys | Field::Combos);
}

} // namespace quenza
