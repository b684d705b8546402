/*
 * Keeps the control server in line with the stored settings. A setter changes m_settings, then
 * calls store() to write them and apply() to replace the server, which takes its token and port
 * only when it is built. A token goes to LogRedaction before apply() hands it to a server.
 */
#include "ControlApi.h"

#include "base/LogRedaction.h"
#include "base/Logging.h"
#include "control/ControlServer.h"
#include "control/ControlToken.h"
#include "deck/DeckStore.h"

namespace quenza {

ControlApi::ControlApi(DeckStore &deck, Scheduler &scheduler, ScanRunner *scan, QObject *parent)
    : QObject(parent), m_deck(deck), m_scheduler(scheduler),
      m_settings(ControlApiSettings::fromConfig(deck.storage().loadConfig().json())), m_actions(deck, scheduler, scan),
      m_events(deck, scheduler)
{
    // An imported configuration comes without its token: a new one is made.
    if (m_settings.enabled && m_settings.token.isEmpty()) {
        m_settings.token = controltoken::generate();
        store();
    }
    // Covers a token read from the configuration as well as one just made.
    if (!m_settings.token.isEmpty())
        LogRedaction::shared().addSecret(m_settings.token);
    apply();
}

// Defined here, where ControlServer is a complete type, as the unique_ptr needs. m_server is
// declared after m_actions and m_events, so it is destroyed before the two objects it was built
// with.
ControlApi::~ControlApi() = default;

QString ControlApi::address() const
{
    return QStringLiteral("http://127.0.0.1:%1/v1/").arg(m_settings.port);
}

void ControlApi::setEnabled(bool enabled)
{
    if (enabled == m_settings.enabled)
        return;
    m_settings.enabled = enabled;
    if (enabled && m_settings.token.isEmpty()) {
        m_settings.token = controltoken::generate();
        LogRedaction::shared().addSecret(m_settings.token);
    }
    store();
    apply();
}

void ControlApi::setPort(int port)
{
    if (port < ControlApiSettings::LowestPort || port > ControlApiSettings::HighestPort || port == m_settings.port)
        return;
    m_settings.port = port;
    store();
    apply();
}

void ControlApi::regenerateToken()
{
    m_settings.token = controltoken::generate();
    // The old token stays in the redaction set too, which offers no removal.
    LogRedaction::shared().addSecret(m_settings.token);
    store();
    apply();
}

void ControlApi::store()
{
    m_deck.storage().patchConfig(Json{{ControlApiSettings::Member, m_settings.toStored()}});
}

void ControlApi::apply()
{
    // The old server must go first: when only the token changed, the new one listens on the same
    // port.
    m_server.reset();
    m_failure.clear();
    m_state = State::Off;
    if (m_settings.enabled && !m_settings.token.isEmpty()) {
        // Held locally until it listens; on failure it is dropped at the end of the block and
        // m_server stays null.
        auto server = std::make_unique<ControlServer>(m_actions, m_events, m_scheduler, m_settings.token);
        const Result<void> listening = server->listen(quint16(m_settings.port));
        if (listening) {
            m_server = std::move(server);
            m_state = State::Listening;
        } else {
            m_failure = listening.error();
            m_state = State::PortUnavailable;
            qCWarning(lcControl) << "control API cannot listen on port" << m_settings.port << ":" << m_failure;
        }
    }
    // Emitted on every call, also when the state ends up the same as before.
    emit changed();
}

} // namespace quenza
