/*
 * Passes the dialog's reads and commands on to the control API and keeps no copy of its settings.
 * A command goes to the API, whose changed signal is sent on as the panel's own, so the bindings
 * read again. The API is held by a QPointer, so before setApi() or after its destruction the
 * getters give fallbacks and the commands do nothing.
 */
#include "ControlApiPanel.h"

#include "control/ControlApi.h"

#include <QClipboard>
#include <QGuiApplication>

namespace quenza {

ControlApiPanel::ControlApiPanel(QObject *parent) : QObject(parent)
{
}

void ControlApiPanel::setApi(ControlApi *api)
{
    // Without this a replaced API would go on refreshing the panel, and setting the same one twice
    // would double the signal.
    if (m_api)
        disconnect(m_api, nullptr, this, nullptr);
    m_api = api;
    if (api)
        connect(api, &ControlApi::changed, this, &ControlApiPanel::changed);
    emit changed();
}

bool ControlApiPanel::enabled() const
{
    return m_api && m_api->settings().enabled;
}

int ControlApiPanel::port() const
{
    return m_api ? m_api->settings().port : ControlApiSettings::DefaultPort;
}

int ControlApiPanel::lowestPort() const
{
    return ControlApiSettings::LowestPort;
}

int ControlApiPanel::highestPort() const
{
    return ControlApiSettings::HighestPort;
}

QString ControlApiPanel::maskedToken() const
{
    const QString token = m_api ? m_api->settings().token : QString();
    if (token.isEmpty())
        return {};
    // The number of dots is fixed, so it doesn't show the token's length.
    return QString(12, QChar(0x2022)) + token.right(4);
}

QString ControlApiPanel::address() const
{
    return m_api ? m_api->address() : QString();
}

QString ControlApiPanel::state() const
{
    if (!m_api)
        return QStringLiteral("off");
    switch (m_api->state()) {
    case ControlApi::State::Off: return QStringLiteral("off");
    case ControlApi::State::Listening: return QStringLiteral("listening");
    case ControlApi::State::PortUnavailable: return QStringLiteral("portInUse");
    }
    return QStringLiteral("off");
}

QString ControlApiPanel::failure() const
{
    return m_api ? m_api->failure() : QString();
}

void ControlApiPanel::setEnabled(bool enabled)
{
    if (m_api)
        m_api->setEnabled(enabled);
}

void ControlApiPanel::setPort(int port)
{
    if (m_api)
        m_api->setPort(port);
}

void ControlApiPanel::regenerateToken()
{
    if (m_api)
        m_api->regenerateToken();
}

void ControlApiPanel::copyToken() const
{
    // An empty token leaves the clipboard's present content alone.
    if (m_api && !m_api->settings().token.isEmpty())
        QGuiApplication::clipboard()->setText(m_api->settings().token);
}

} // namespace quenza
