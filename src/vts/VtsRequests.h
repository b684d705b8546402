#pragma once

#include <QString>

#include <nlohmann/json.hpp>

#include <vector>

namespace quenza {

// One request of VTube Studio's public API before it is wrapped in the envelope.
struct VtsRequest {
    QString messageType;
    nlohmann::ordered_json data = nlohmann::ordered_json::object();
};

// One face parameter value to inject.
struct ParameterValue {
    QString id;
    double value = 0;
};

// The requests Quenza sends, each built from its arguments alone. The client wraps
// them (vtsrequest::envelope) and matches the answers; the deck decides which to send.
namespace vtsrequest {

// The envelope every request travels in.
nlohmann::ordered_json envelope(const VtsRequest &request, const QString &requestId);

VtsRequest apiState();
// Opens VTube Studio's permission prompt for the plugin "Quenza".
VtsRequest authenticationToken();
VtsRequest authentication(const QString &token);
VtsRequest currentModel();
VtsRequest eventSubscription(const QString &eventName, bool subscribe);
VtsRequest hotkeysInModel(const QString &modelId);
VtsRequest hotkeyTrigger(const QString &hotkeyId);
// The state of one expression file, or of every expression (with their details) for "".
VtsRequest expressionState(const QString &expressionFile, bool details);
VtsRequest expressionActivation(const QString &expressionFile, bool active, double fadeTime);
// White at full alpha over every art mesh: the tint VTube Studio starts with.
VtsRequest colorTintReset();
// Post-processing off, every value back to its default.
VtsRequest postProcessingReset();
// Every item in the scene, whoever loaded it.
VtsRequest unloadAllItems();
VtsRequest injectParameters(const std::vector<ParameterValue> &values, bool faceFound);

} // namespace vtsrequest

} // namespace quenza
