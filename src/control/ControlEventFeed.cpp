/*
 * Compares the deck with a remembered snapshot on each change notice and emits a JSON event for
 * what differs. The constructor takes the first snapshot, so nothing is sent for the state found
 * at the start. onChanged() compares first and retakes the snapshot last, and the next notice is
 * measured against that. The notice's field flags decide which comparisons run, except for the
 * model, which is checked every time.
 */
#include "ControlEventFeed.h"

#include "base/Scheduler.h"
#include "control/ControlState.h"
#include "deck/FindById.h"

namespace quenza {

ControlEventFeed::ControlEventFeed(DeckStore &deck, Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_deck(deck), m_scheduler(scheduler)
{
    // Taken before connecting, so that the first notice already has a state to be compared with.
    takeSnapshot();
    connect(&deck, &DeckStore::changed, this, &ControlEventFeed::onChanged);
}

// The maps are emptied before they are refilled, so a card that left the deck is forgotten and
// counts as new if it returns.
void ControlEventFeed::takeSnapshot()
{
    m_model = m_deck.currentModelId();
    m_hotkeys.clear();
    for (const DeckHotkey &h : m_deck.hotkeys())
        m_hotkeys.insert(h.id, {h.enabled, h.locked});
    m_combos.clear();
    for (const Combo &c : m_deck.combos())
        m_combos.insert(c.id, c.active);
    m_running = m_deck.runningSchedules();
    m_connections.clear();
    for (const InstanceEntry &e : m_deck.instances())
        m_connections.insert(e.id, statusName(e.status));
    m_scanning = m_deck.scanning();
}

void ControlEventFeed::onChanged(DeckStore::Fields fields)
{
    using F = DeckStore::Field;
    const qint64 now = m_scheduler.nowEpochMs();
    if (fields & F::Instances) {
        for (const InstanceEntry &e : m_deck.instances()) {
            // An id missing from the snapshot gives an empty string, so a newly added connection
            // is reported with its status name. An entry that was removed is not visited here and
            // sends nothing.
            if (m_connections.value(e.id) != statusName(e.status))
                emit event(Json{{"event", "connection"}, {"connection", controlstate::ofConnection(e)}});
        }
    }
    // A new model brings new cards: the model event says so, and the cards start afresh.
    if (m_deck.currentModelId() != m_model) {
        emit event(Json{{"event", "model"}, {"model", controlstate::ofModel(m_deck)}});
    } else {
        if (fields & F::Hotkeys) {
            for (const DeckHotkey &h : m_deck.hotkeys()) {
                const auto it = m_hotkeys.constFind(h.id);
                // A card the snapshot does not know is new rather than switched, so it sends no
                // event.
                if (it != m_hotkeys.constEnd() && *it != std::pair(h.enabled, h.locked))
                    emit event(Json{{"event", "hotkey"}, {"hotkey", controlstate::ofHotkey(m_deck, h, now)}});
            }
        }
        if (fields & F::Combos) {
            for (const Combo &c : m_deck.combos()) {
                const auto it = m_combos.constFind(c.id);
                if (it != m_combos.constEnd() && *it != c.active)
                    emit event(Json{{"event", "combo"}, {"combo", controlstate::ofCombo(c)}});
            }
        }
    }
    if (fields & F::RunningSchedules) {
        const QStringList &running = m_deck.runningSchedules();
        // Collects ids found in only one of the two lists: with a and b running before, b and c
        // now, it holds c, then a.
        QStringList flipped;
        for (const QString &id : running) {
            if (!m_running.contains(id))
                flipped.append(id);
        }
        for (const QString &id : m_running) {
            if (!running.contains(id))
                flipped.append(id);
        }
        for (const QString &id : flipped) {
            if (id == DeckStore::PermaLoopId) {
                emit event(Json{{"event", "loop"}, {"loop", controlstate::ofLoop(m_deck)}});
            } else if (const Schedule *cycle = findById(m_deck.schedules(), id)) {
                emit event(Json{{"event", "cycle"}, {"cycle", controlstate::ofCycle(m_deck, *cycle)}});
            }
        }
    }
    if ((fields & F::Scanning) && m_deck.scanning() != m_scanning)
        emit event(Json{{"event", "scan"}, {"scanning", m_deck.scanning()}});
    // Must stay last: every comparison above needs the old values.
    takeSnapshot();
}

} // namespace quenza
