#pragma once

#include "deck/Json.h"
#include "vts/VtsStatus.h"

#include <optional>

namespace quenza {

// One VTube Studio connection as the deck lists it: the stored part (id, port,
// label, token) and what its client last reported.
struct InstanceEntry {
    QString id; // "i1" for the default entry, "i" + creation time in ms for added ones
    int port = 0;
    QString label;
    std::optional<QString> authToken;
    VtsStatus status = VtsStatus::Connecting;
    // The user refused the plugin in VTube Studio; no new prompt until they reload.
    bool permissionDenied = false;
    // The user withdrew the plugin's access in VTube Studio; no new prompt until they reload.
    bool accessWithdrawn = false;
    // Nothing answered on the port at the last attempt.
    bool unreachable = false;
    std::optional<QString> modelId;
    std::optional<QString> modelName;
    Json hotkeys = Json::array();          // the client's last hotkey list
    std::optional<QString> hotkeysModelId; // the model that list belongs to
    // The model's hotkey list could not be read, and none has arrived since.
    bool hotkeysUnreadable = false;

    // Reads a stored entry; the label passes through normaliseInstanceLabel.
    static InstanceEntry fromStored(const Json &value);
    // The persisted form: id, port, label, authToken.
    Json toStored() const;
};

// Empty labels and the defaults of earlier versions become "Port: <port>";
// any other label is kept without surrounding white space.
QString normaliseInstanceLabel(const QString &label, int port);

// The port of a stored entry; 0 when it is missing, not a number or out of range.
int storedInstancePort(const Json &entry);

} // namespace quenza
