#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace quenza {

// The state of one expression as VTube Studio reports it.
struct ExpressionRuntime {
    bool active = false;
    double secondsRemaining = 0;
};

// A Live2D item loaded into the scene, with its hotkeys as VTube Studio lists them.
struct SceneItem {
    QString instanceId;
    QString fileName;
    nlohmann::ordered_json hotkeys = nlohmann::ordered_json::array();
    bool operator==(const SceneItem &) const = default;
};

// What the client reads from VTube Studio's answers, each from the whole response
// message. Fields may be missing or of another type; nothing here throws.
namespace vtsreply {

using Json = nlohmann::ordered_json;

// VTube Studio's error ID for a token prompt the user denied, and for every request
// of a session whose access the user withdrew since.
inline constexpr int TokenDeniedOrWithdrawn = 50;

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
// ItemListResponse: the Live2D items in the scene, in list order (other item types
// have no hotkeys), their hotkeys still empty; none when the answer lists no instances.
std::optional<std::vector<SceneItem>> live2DItems(const Json &message);
// ExpressionStateResponse: the entry of that file.
std::optional<ExpressionRuntime> expressionRuntime(const Json &message, const QString &expressionFile);
// ExpressionStateResponse: the file of every listed expression.
QStringList expressionFiles(const Json &message);

} // namespace vtsreply

} // namespace quenza
