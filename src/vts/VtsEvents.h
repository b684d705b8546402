#pragma once

#include <QString>
#include <QStringList>

#include <nlohmann/json.hpp>

#include <optional>

namespace quenza {

// A HotkeyTriggeredEvent: a hotkey ran in VTube Studio, pressed there or triggered
// through the API (by this program or another plugin).
struct HotkeyPress {
    QString hotkeyId;
    QString hotkeyName;
    QString type;
    QString file;
    QString modelId;
    bool byApi = false;
    bool onItem = false;
};

// The events of VTube Studio's API that the client follows. An event carries the
// usual envelope with the event's name as `messageType`; its `requestID` means
// nothing and is never looked at.
namespace vtsevent {

using Json = nlohmann::ordered_json;

inline const QString ModelLoaded = QStringLiteral("ModelLoadedEvent");
inline const QString HotkeyTriggered = QStringLiteral("HotkeyTriggeredEvent");
inline const QString ModelConfigChanged = QStringLiteral("ModelConfigChangedEvent");

// The events the client subscribes to after each authentication.
QStringList followed();

// The event's name when the message is an event (its type ends in "Event"), else none.
std::optional<QString> eventName(const Json &message);

struct ModelLoad {
    bool loaded = false;
    QString modelId;
};
ModelLoad modelLoad(const Json &message);
// ModelConfigChangedEvent: the model whose hotkeys were edited; none for other edits.
std::optional<QString> hotkeysEditedIn(const Json &message);
// HotkeyTriggeredEvent: none when it names no hotkey.
std::optional<HotkeyPress> hotkeyPress(const Json &message);

} // namespace vtsevent

} // namespace quenza
