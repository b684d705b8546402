#pragma once

#include <QString>

#include <functional>

namespace quenza {

// One WebSocket connection to VTube Studio as the client sees it. Destroying it
// detaches the handlers first and then closes the connection, so no handler runs
// after the owner has let go of it.
class VtsSocket {
public:
    struct Handlers {
        std::function<void()> opened;
        std::function<void(const QString &text)> textReceived;
        std::function<void()> closed;
        std::function<void()> errorOccurred;
    };

    virtual ~VtsSocket() = default;

    virtual bool isOpen() const = 0;
    virtual void sendText(const QString &text) = 0;
};

} // namespace quenza
