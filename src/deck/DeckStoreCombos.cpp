// DeckStore: combos, several hotkeys switched together without the trigger rules.

#include "DeckStore.h"

#include "base/Logging.h"
#include "deck/FindById.h"
#include "vts/VtsClient.h"

namespace quenza {

// Switches a combo's member hotkeys together and edits the combo list. pressCombo turns away
// missing and locked combos and hands the rest to toggleCombo, which flips the state, sends one
// request per known member and connected port, and marks the cards once the answers are in. The
// edits keep m_actionOrder in step when a combo comes or goes, then save and announce.
QCoro::Task<void> DeckStore::toggleCombo(QString comboId)
{
    Combo *combo = findCombo(comboId);
    if (!combo || combo->isLocked())
        co_return;
    const std::vector<int> ports = connectedPorts();
    const bool on = !combo->active;
    // The card shows the new state before VTube Studio answers.
    combo->active = on;
    // Copied because the combo may be edited or removed while the requests are awaited.
    const QStringList members = combo->members;
    announce(Field::Combos);

    std::vector<QCoro::Task<Result<Json>>> requests;
    for (const QString &memberId : members) {
        const DeckHotkey *member = hotkey(memberId);
        if (!member)
            continue;
        for (int port : ports) {
            VtsClient *c = client(port);
            if (hasExpressionFile(*member))
                requests.push_back(c->setExpressionActive(*member->file, on, 0));
            else
                requests.push_back(c->triggerHotkey(member->id));
        }
    }
    const LifeRef life = m_life.watch();
    // The tasks started when they were created; this only collects results, and a failure does not
    // undo the new state.
    for (auto &request : requests) {
        const Result<Json> outcome = co_await request;
        if (!outcome)
            qCDebug(lcDeck) << "combo request failed:" << outcome.error();
    }
    if (life.expired())
        co_return;
    const ChangeSet changes(*this);
    // Set before sweepConditions, which picks its cards by their current state.
    m_cards.setMarks(members, on);
    announce(Field::Hotkeys);
    sweepConditions();
    saveProfile();
}

PressOutcome DeckStore::pressCombo(const QString &comboId)
{
    const Combo *combo = findById(m_combos, comboId);
    if (!combo)
        return PressOutcome::ignored(PressOutcome::Reason::Missing);
    if (combo->isLocked())
        return PressOutcome::refused(PressOutcome::Reason::Locked);
    // Read first, since toggleCombo flips active before its first co_await: an inactive combo
    // gives true here and returns started.
    const bool switchesOn = !combo->active;
    toggleCombo(comboId);
    return switchesOn ? PressOutcome::started() : PressOutcome::stopped();
}

void DeckStore::addCombo(Combo combo)
{
    // The id is read before the move below takes it.
    m_actionOrder.append(combo.id);
    m_combos.push_back(std::move(combo));
    saveProfile();
    announce(Field::Combos | Field::ActionOrder);
}

void DeckStore::updateCombo(const QString &comboId, const Json &fields)
{
    Combo *combo = findCombo(comboId);
    if (!combo || !fields.is_object())
        return;
    Json merged = combo->toJson();
    for (auto it = fields.begin(); it != fields.end(); ++it)
        merged[it.key()] = it.value();
    // Set last, so an id among the fields cannot detach the combo from its m_actionOrder entry.
    merged["id"] = json::utf8(comboId);
    *combo = Combo::fromJson(merged);
    saveProfile();
    announce(Field::Combos);
}

void DeckStore::removeCombo(const QString &comboId)
{
    const auto removed = std::erase_if(m_combos, [&](const Combo &c) { return c.id == comboId; });
    if (removed == 0)
        return;
    m_actionOrder.removeAll(comboId);
    saveProfile();
    announce(Field::Combos | Field::ActionOrder);
}

void DeckStore::toggleComboLock(const QString &comboId)
{
    Combo *combo = findCombo(comboId);
    if (!combo)
        return;
    combo->locked = !combo->isLocked();
    saveProfile();
    announce(Field::Combos);
}

} // namespace quenza
