#pragma once

#include <QString>

namespace quenza {

// The status values of a VtsClient. They are also what the deck stores and shows.
namespace VtsStatus {
inline const QString Disconnected = QStringLiteral("disconnected");
inline const QString Connecting = QStringLiteral("connecting");
inline const QString AwaitingAuth = QStringLiteral("awaitingAuth");
inline const QString Connected = QStringLiteral("connected");
inline const QString Error = QStringLiteral("error");
} // namespace VtsStatus

// The names of the events a VtsClient reports to its listeners.
namespace VtsEvent {
inline const QString StatusChange = QStringLiteral("statusChange");
inline const QString Token = QStringLiteral("token");
inline const QString ModelChanged = QStringLiteral("modelChanged");
inline const QString HotkeysLoaded = QStringLiteral("hotkeysLoaded");
} // namespace VtsEvent

} // namespace quenza
