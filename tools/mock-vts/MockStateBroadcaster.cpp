/*
 * Turns the current state into a JSON datagram and sends it over UDP, either once through sendTo
 * or, after start, to each stored target whenever the timer fires.
 */
#include "MockStateBroadcaster.h"

#include <QDateTime>

#include <nlohmann/json.hpp>

namespace quenza::mock {

// An empty epochMs is replaced by the wall clock, so datagram can call it unchecked. A test can
// pass its own clock for predictable time stamps.
MockStateBroadcaster::MockStateBroadcaster(QString instanceId, quint16 apiPort, QString windowTitle,
                                           std::function<qint64()> epochMs, QObject *parent)
    : QObject(parent), m_instanceId(std::move(instanceId)), m_apiPort(apiPort), m_windowTitle(std::move(windowTitle)),
      m_epochMs(epochMs ? std::move(epochMs) : [] { return QDateTime::currentMSecsSinceEpoch(); })
{
    connect(&m_timer, &QTimer::timeout, this, [this] {
        // Each send builds its datagram anew, so a changed active flag shows from the next one on.
        for (const auto &[address, port] : m_targets)
            sendTo(address, port);
    });
}

QByteArray MockStateBroadcaster::datagram() const
{
    const nlohmann::ordered_json message = {
        {"apiName", "VTubeStudioPublicAPI"},
        {"apiVersion", "1.0"},
        {"timestamp", m_epochMs()},
        {"messageType", "VTubeStudioAPIStateBroadcast"},
        {"requestID", "VTubeStudioAPIStateBroadcast"},
        {"data",
         {{"active", m_active},
          {"port", m_apiPort},
          {"instanceID", m_instanceId.toStdString()},
          {"windowTitle", m_windowTitle.toStdString()}}},
    };
    return QByteArray::fromStdString(message.dump());
}

bool MockStateBroadcaster::sendTo(const QHostAddress &address, quint16 port)
{
    // True means only that the system took the datagram; UDP does not report whether it arrived.
    return m_socket.writeDatagram(datagram(), address, port) >= 0;
}

void MockStateBroadcaster::start(std::vector<std::pair<QHostAddress, quint16>> targets)
{
    m_targets = std::move(targets);
    // The timer first fires after a full period, so the first round is sent here.
    for (const auto &[address, port] : m_targets)
        sendTo(address, port);
    m_timer.start(PeriodMs);
}

} // namespace quenza::mock
