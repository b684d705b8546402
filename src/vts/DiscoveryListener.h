#pragma once

#include "base/ScopedTimer.h"
#include "vts/HeardCopies.h"

#include <QObject>
#include <QUdpSocket>

#include <vector>

namespace quenza {

class Scheduler;

// Hears the state broadcasts copies of VTube Studio send every 2 s on UDP port
// 47779, from this machine and from the local network, and keeps the copies heard
// lately (at most HeardCopies::MaxCopies). It only listens: nothing is ever sent,
// and it connects to nothing.
class DiscoveryListener : public QObject {
    Q_OBJECT
public:
    static constexpr quint16 VtubeStudioPort = 47779;
    // A copy not heard for this long (three broadcasts missed) is forgotten.
    static constexpr qint64 ForgetAfterMs = 7000;

    explicit DiscoveryListener(Scheduler &scheduler, QObject *parent = nullptr);

    // Starts listening on the port (0 picks a free one, for tests); the socket is
    // shared with other programs that hear the same broadcasts. False when it
    // cannot be bound.
    bool listen(quint16 port);
    // The bound port, 0 while not listening.
    quint16 port() const;

    // The copies heard lately, in the order first heard; one entry per instance ID.
    const std::vector<StateBroadcast> &heard() const { return m_heard.copies(); }

signals:
    void heardChanged();

private:
    void readPending();
    void forgetSilent();

    Scheduler &m_scheduler;
    QUdpSocket m_socket;
    ScopedTimer m_forgetTimer;
    HeardCopies m_heard;
};

} // namespace quenza
