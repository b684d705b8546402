#pragma once

#include <QHostAddress>
#include <QObject>
#include <QTimer>
#include <QUdpSocket>

#include <functional>
#include <vector>

namespace quenza::mock {

// VTube Studio's state broadcast: every 2 s a datagram that names this copy's API
// port, its instance ID and window title, to UDP port 47779 on the local network.
// Here the targets are given, so tests send to 127.0.0.1 on a port of their own.
class MockStateBroadcaster : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 VtubeStudioPort = 47779;
    static constexpr int PeriodMs = 2000;

    // epochMs gives the time stamp of each datagram (the wall clock when none is given).
    MockStateBroadcaster(QString instanceId, quint16 apiPort, QString windowTitle, std::function<qint64()> epochMs = {},
                         QObject *parent = nullptr);

    void setActive(bool active) { m_active = active; }
    // The datagram one broadcast sends.
    QByteArray datagram() const;
    // Sends one broadcast to the address and port.
    bool sendTo(const QHostAddress &address, quint16 port);
    // Sends to every target now and then every PeriodMs until stop().
    void start(std::vector<std::pair<QHostAddress, quint16>> targets);
    void stop() { m_timer.stop(); }

private:
    QString m_instanceId;
    quint16 m_apiPort;
    QString m_windowTitle;
    std::function<qint64()> m_epochMs;
    bool m_active = true;
    QUdpSocket m_socket;
    QTimer m_timer;
    std::vector<std::pair<QHostAddress, quint16>> m_targets;
};

} // namespace quenza::mock
