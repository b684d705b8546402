#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace quenza {

// One copy of VTube Studio as its state broadcast on the local network announces it.
struct StateBroadcast {
    QString instanceId;  // random, fixed while that copy runs
    int port = 0;        // its API port
    QString windowTitle; // "VTube Studio", "VTube Studio Window 2", ...
    bool active = false; // its API is switched on
    bool operator==(const StateBroadcast &) const = default;
};

namespace statebroadcast {

// Datagrams larger than this are not read: a broadcast is a few hundred bytes.
inline constexpr qsizetype MaxBytes = 4096;
// Longer IDs and titles are not VTube Studio's; such a datagram is ignored.
inline constexpr qsizetype MaxFieldLength = 128;

// The broadcast a datagram carries, or none when it is not one: not JSON, another
// message type, a port outside 1-65535, no instance ID (or one with control
// characters), or fields of the wrong type. The title comes on one line.
std::optional<StateBroadcast> read(const QByteArray &datagram);

} // namespace statebroadcast

} // namespace quenza
