/*
 * Creates one connection per call; a port outside 1 to 65535 gives null, with no handler called.
 */
#include "QtWebSocketTransport.h"

#include "vts/QtWebSocketConnection.h"

namespace quenza {

std::unique_ptr<VtsSocket> QtWebSocketTransport::open(int port, VtsSocket::Handlers handlers)
{
    if (port < 1 || port > 65535)
        return nullptr;
    return std::make_unique<QtWebSocketConnection>(port, std::move(handlers));
}

} // namespace quenza
