#pragma once

#include "vts/VtsTransport.h"

namespace quenza {
class Scheduler;
}

namespace quenza::bench {

// A VTube Studio that answers every request at once with an empty success reply
// (and "authenticated" to the session check), so a benchmark measures the client
// side of the traffic and almost nothing of the peer.
class AnsweringTransport final : public VtsTransport {
public:
    explicit AnsweringTransport(Scheduler &scheduler) : m_scheduler(scheduler) {}
    std::unique_ptr<VtsSocket> open(int port, VtsSocket::Handlers handlers) override;

private:
    Scheduler &m_scheduler;
};

} // namespace quenza::bench
