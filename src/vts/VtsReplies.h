#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace quenza {

// The state of one expression as VTube Studio reports it.
struct ExpressionRuntime {
    bool active = false;
    double secondsRemaining = 0;
};

// What the client reads from VTube Studio's answers, each from the whole response
// message. Fields may be missing or of another type; nothing here throws.
namespace vtsreply {

using Json = nlohmann::ordered_json;

// APIError: the free text VTube Studio gave, or "" when it gave none.
QString errorMessage(const Json &message);
bool isError(const Json &message);
// APIStateResponse: this connection is already authenticated.
bool sessionAuthenticated(const Json &message);
// AuthenticationTokenResponse: the granted token; none when missing or empty.
std::optional<QString> grantedToken(const Json &message);
// AuthenticationResponse: the token was accepted.
bool authenticated(const Json &message);

struct LoadedModel {
    std::optional<QString> id;
    std::optional<QString> name;
    // Empty file names count as none.
    std::optional<QString> vtsModelName;
    std::optional<QString> vtsModelIconName;
};
// CurrentModelResponse: none while no model is (fully) loaded.
std::optional<LoadedModel> loadedModel(const Json &message);
// HotkeysInCurrentModelResponse: the list, moved out of the message; empty when it has none.
Json takeHotkeyList(Json message);
// ExpressionStateResponse: the entry of that file.
std::optional<ExpressionRuntime> expressionRuntime(const Json &message, const QString &expressionFile);
// ExpressionStateResponse: the file of every listed expression.
QStringList expressionFiles(const Json &message);

} // namespace vtsreply

} // namespace quenza
