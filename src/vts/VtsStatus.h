#pragma once

#include <QString>

namespace quenza {

// The states of a VtsClient's connection.
enum class VtsStatus { Disconnected, Connecting, AwaitingAuth, Connected, Error };

// The status as the deck shows it to the views ("connected", "awaitingAuth", ...).
inline QString statusName(VtsStatus status)
{
    switch (status) {
    case VtsStatus::Disconnected: return QStringLiteral("disconnected");
    case VtsStatus::Connecting: return QStringLiteral("connecting");
    case VtsStatus::AwaitingAuth: return QStringLiteral("awaitingAuth");
    case VtsStatus::Connected: return QStringLiteral("connected");
    case VtsStatus::Error: return QStringLiteral("error");
    }
    return QStringLiteral("error");
}

} // namespace quenza
