#pragma once

#include "vts/VtsTransport.h"

namespace quenza {

// Connections through QWebSocket, only ever to the loopback host.
class QtWebSocketTransport final : public VtsTransport {
public:
    std::unique_ptr<VtsSocket> open(int port, VtsSocket::Handlers handlers) override;
};

} // namespace quenza
