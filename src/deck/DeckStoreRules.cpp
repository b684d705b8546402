// DeckStore: what the trigger pipeline's rules switch on their own (the condition sweep,
// auto-off and auto-revert), the rule-editing actions and Reset all.

#include "DeckStore.h"

#include "base/Logging.h"
#include "deck/DeckBuilding.h"
#include "deck/VtsReset.h"
#include "vts/VtsClient.h"

namespace quenza {

namespace {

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
    const std::vector<std::vector<size_t>> passes = TriggerPipeline::sweepPasses(m_cards.all(), m_combos);
    for (const std::vector<size_t> &pass : passes) {
        for (size_t i : pass) {
            const DeckHotkey &h = m_cards.all()[i];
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
        m_cards.switchOffAt(pass);
    }
    if (!passes.empty())
        announce(Field::Hotkeys);
}

void DeckStore::switchOffFromTimer(const QString &hotkeyId)
{
    if (hotkey(hotkeyId)) {
        m_cards.setMark(hotkeyId, false);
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
    if (m_cards.endCooldown(hotkeyId, until))
        announce(Field::Hotkeys);
}

void DeckStore::toggleHotkeyEnabled(const QString &hotkeyId)
{
    if (!m_cards.toggleMark(hotkeyId))
        return;
    announce(Field::Hotkeys);
    sweepConditions();
    saveProfile();
}

void DeckStore::toggleLock(const QString &hotkeyId)
{
    // An item's card takes no settings: they would be lost with the item.
    if (!m_cards.toggleLock(hotkeyId))
        return;
    saveProfile();
    announce(Field::Hotkeys);
}

void DeckStore::setHotkeyMeta(const QString &hotkeyId, const Json &fields)
{
    const DeckHotkey *h = hotkey(hotkeyId);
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
    m_cards.applyMeta(hotkeyId, HotkeyMeta::fromJson(merged));
    saveProfile();
    announce(Field::Hotkeys);
    // Moving the last hotkey without a category into one takes the "uncat" tab away.
    if (const QString tab = deck::listedTab(m_ui.activeTab, m_cards.all(), m_categories); tab != m_ui.activeTab)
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
    const QStringList colorHotkeysOn = vtsreset::colorHotkeysOn(m_cards.all());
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
    m_cards.switchAllOff();
    for (Combo &c : m_combos)
        c.active = false;
    saveProfile();
    announce(Field::Hotkeys | Field::Combos);
}

} // namespace quenza
