#pragma once

#include "control/ControlApiSettings.h"
#include "control/ControlDeckActions.h"
#include "control/ControlEventFeed.h"

#include <QObject>

#include <memory>

namespace quenza {

class ControlServer;
class DeckStore;
class ScanRunner;
class Scheduler;

// The control API as the setting has it: the server runs while "controlApi" is
// enabled, on its port, and stops when it is switched off. The token is made the
// first time the API is switched on and kept until it is regenerated.
class ControlApi : public QObject {
    Q_OBJECT
public:
    enum class State { Off, Listening, PortUnavailable };

    // Starts the server at once when the stored setting is on.
    ControlApi(DeckStore &deck, Scheduler &scheduler, ScanRunner *scan, QObject *parent = nullptr);
    ~ControlApi() override;

    const ControlApiSettings &settings() const { return m_settings; }
    State state() const { return m_state; }
    // The system's reason when the port could not be had.
    const QString &failure() const { return m_failure; }
    // http://127.0.0.1:<port>/v1/
    QString address() const;

    void setEnabled(bool enabled);
    // Ports outside 1024-65535 are ignored; a running server moves to the new port.
    void setPort(int port);
    // A new token; callers with the old one are refused from now on.
    void regenerateToken();

signals:
    void changed();

private:
    void store();
    void apply();

    DeckStore &m_deck;
    Scheduler &m_scheduler;
    ControlApiSettings m_settings;
    ControlDeckActions m_actions;
    ControlEventFeed m_events;
    std::unique_ptr<ControlServer> m_server;
    State m_state = State::Off;
    QString m_failure;
};

} // namespace quenza
