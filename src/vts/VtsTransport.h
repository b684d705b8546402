#pragma once

#include "vts/VtsSocket.h"

#include <memory>

namespace quenza {

// Opens WebSocket connections to VTube Studio on the local machine. Production uses
// QtWebSocketTransport; unit tests use an in-memory fake.
class VtsTransport {
public:
    virtual ~VtsTransport() = default;

    // Starts opening ws://127.0.0.1:<port>/. Handlers are never called from inside
    // open(). Returns null when the connection cannot even be started.
    virtual std::unique_ptr<VtsSocket> open(int port, VtsSocket::Handlers handlers) = 0;
};

} // namespace quenza
