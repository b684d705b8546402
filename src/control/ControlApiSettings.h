#pragma once

#include "deck/Json.h"

#include <QString>

namespace quenza {

// The control API's member of the stored configuration, "controlApi":
// {"enabled": bool, "port": number, "token": text}. The token is stored sealed the way
// VTube Studio's plugin tokens are (DPAPI on Windows).
struct ControlApiSettings {
    static constexpr int DefaultPort = 8787;
    static constexpr int LowestPort = 1024;
    static constexpr int HighestPort = 65535;
    static inline const char *const Member = "controlApi";

    bool enabled = false;
    int port = DefaultPort;
    QString token; // in the clear; empty until the API is first switched on

    // Reads the member of a configuration record; missing or unusable parts take
    // their defaults, a port outside 1024-65535 the default port.
    static ControlApiSettings fromConfig(const Json &config);
    // The member as stored, the token sealed.
    Json toStored() const;
};

} // namespace quenza
