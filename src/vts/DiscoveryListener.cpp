/*
 * Turns UDP datagrams into a list of recently heard copies. Each arriving datagram is
 * size-checked, parsed by statebroadcast::read and offered to m_heard, and heardChanged follows
 * when the list changed. A periodic timer runs while the list has entries and drops those that
 * fell silent.
 */
#include "DiscoveryListener.h"

#include "base/Logging.h"
#include "base/Scheduler.h"

#include <QNetworkDatagram>

namespace quenza {

DiscoveryListener::DiscoveryListener(Scheduler &scheduler, QObject *parent)
    : QObject(parent), m_scheduler(scheduler), m_forgetTimer(scheduler)
{
    connect(&m_socket, &QUdpSocket::readyRead, this, &DiscoveryListener::readPending);
}

bool DiscoveryListener::listen(quint16 port)
{
    // Any IPv4 address: loopback and the network's broadcast both arrive there.
    const bool bound = m_socket.bind(QHostAddress::AnyIPv4, port,
                                     QAbstractSocket::ShareAddress | QAbstractSocket::ReuseAddressHint);
    if (!bound)
        qCDebug(lcVts) << "cannot listen for VTube Studio broadcasts on UDP port" << port << m_socket.errorString();
    return bound;
}

quint16 DiscoveryListener::port() const
{
    return m_socket.state() == QAbstractSocket::BoundState ? m_socket.localPort() : 0;
}

void DiscoveryListener::readPending()
{
    // Drains the whole queue, since one readyRead can stand for several datagrams and Qt does not
    // signal again for those left unread.
    while (m_socket.hasPendingDatagrams()) {
        if (m_socket.pendingDatagramSize() > statebroadcast::MaxBytes) {
            // Dropped unread: no broadcast is that large.
            m_socket.readDatagram(nullptr, 0);
            qCDebug(lcVts) << "ignored an oversize datagram on the discovery port";
            continue;
        }
        const QNetworkDatagram datagram = m_socket.receiveDatagram(statebroadcast::MaxBytes);
        const std::optional<StateBroadcast> broadcast = statebroadcast::read(datagram.data());
        if (!broadcast) {
            qCDebug(lcVts) << "ignored a datagram that is no VTube Studio broadcast";
            continue;
        }
        // An unchanged repeat ends here, but take() has already renewed its last-heard time.
        if (!m_heard.take(*broadcast, m_scheduler.monotonicSeconds()))
            continue;
        // Checking every 3500 ms against a 7000 ms limit, a silent copy goes roughly 7 to 10.5 s
        // after its last broadcast.
        if (!m_forgetTimer.isActive())
            m_forgetTimer.startPeriodic(ForgetAfterMs / 2, [this] { forgetSilent(); });
        emit heardChanged();
    }
}

void DiscoveryListener::forgetSilent()
{
    const bool forgot = m_heard.forgetHeardBefore(m_scheduler.monotonicSeconds() - double(ForgetAfterMs) / 1000.0);
    // An empty list needs no timer; the next accepted broadcast starts it again.
    if (m_heard.copies().empty())
        m_forgetTimer.stop();
    if (forgot)
        emit heardChanged();
}

} // namespace quenza
