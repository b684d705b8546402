#pragma once

#include "deck/DeckStore.h"
#include "deck/Json.h"

#include <QHash>
#include <QObject>

#include <optional>

namespace quenza {

class Scheduler;

// Turns the deck's change notices into the events the control API pushes: a card
// switched on or off (or locked), a combo's active state, a cycle or the loop started
// or stopped, the model changed, a connection's status, the scan. Each is sent once,
// when what the window shows for it changes.
class ControlEventFeed : public QObject {
    Q_OBJECT
public:
    ControlEventFeed(DeckStore &deck, Scheduler &scheduler, QObject *parent = nullptr);

signals:
    void event(const quenza::Json &message);

private:
    void onChanged(DeckStore::Fields fields);
    void takeSnapshot();

    DeckStore &m_deck;
    Scheduler &m_scheduler;
    std::optional<QString> m_model;
    QHash<QString, std::pair<bool, bool>> m_hotkeys; // on, locked
    QHash<QString, bool> m_combos;
    QStringList m_running;
    QHash<QString, QString> m_connections; // entry id -> status name
    bool m_scanning = false;
};

} // namespace quenza
