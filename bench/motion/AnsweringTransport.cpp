/*
 * Plays the peer's side of a connection in memory, whatever port is asked for. A socket from open
 * reports itself open, and later answers each text it is sent, through zero-delay one-shots on the
 * shared scheduler. Nothing therefore reaches the client's handlers until that scheduler runs its
 * due work.
 */
#include "AnsweringTransport.h"

#include "base/Scheduler.h"

#include <memory>

namespace quenza::bench {

namespace {

class AnsweringSocket final : public VtsSocket {
public:
    AnsweringSocket(Scheduler &scheduler, Handlers handlers) : m_scheduler(scheduler), m_handlers(std::move(handlers))
    {
        // The scheduler can still hold this callback after the socket is gone; m_alive dies with
        // the socket, so the expired weak pointer keeps the callback from touching this.
        m_scheduler.startOneShot(0, [alive = std::weak_ptr<int>(m_alive), this] {
            if (alive.expired())
                return;
            m_open = true;
            m_handlers.opened();
        });
    }

    bool isOpen() const override { return m_open; }

    void sendText(const QString &text) override
    {
        // The client writes requestID right after apiVersion; no JSON parsing needed.
        static const QString marker = QStringLiteral("\"requestID\":\"");
        const qsizetype at = text.indexOf(marker);
        // Exactly 36 characters are taken as the id, so the client's ids must have that length for
        // the reply to match its request.
        const QString requestId = text.mid(at + marker.size(), 36);
        const bool sessionCheck = text.contains(QStringLiteral("\"APIStateRequest\""));
        const QString reply = QStringLiteral("{\"apiName\":\"VTubeStudioPublicAPI\",\"apiVersion\":\"1.0\","
                                             "\"requestID\":\"%1\",\"messageType\":\"Response\",\"data\":%2}")
                                  .arg(requestId,
                                       sessionCheck ? QStringLiteral("{\"currentSessionAuthenticated\":true}")
                                                    : QStringLiteral("{}"));
        m_scheduler.startOneShot(0, [alive = std::weak_ptr<int>(m_alive), this, reply] {
            if (!alive.expired())
                m_handlers.textReceived(reply);
        });
    }

private:
    Scheduler &m_scheduler;
    Handlers m_handlers;
    bool m_open = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace

std::unique_ptr<VtsSocket> AnsweringTransport::open(int, VtsSocket::Handlers handlers)
{
    return std::make_unique<AnsweringSocket>(m_scheduler, std::move(handlers));
}

} // namespace quenza::bench
