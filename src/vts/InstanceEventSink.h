#pragma once

#include "vts/VtsEvents.h"
#include "vts/VtsReplies.h"
#include "vts/VtsStatus.h"

#include <QString>

#include <nlohmann/json.hpp>

#include <optional>
#include <vector>

namespace quenza {

// Receives the events of the registry's clients, each tagged with the client's port.
// The deck implements it to keep its instance entries and current model in step.
class InstanceEventSink {
public:
    virtual ~InstanceEventSink() = default;

    virtual void onInstanceStatusChange(int port, VtsStatus status) = 0;
    // Only granted tokens arrive here; a rejected token is not forwarded.
    virtual void onInstanceToken(int port, const QString &token) = 0;
    virtual void onInstanceModelChanged(int port, const std::optional<QString> &modelId,
                                        const std::optional<QString> &modelName) = 0;
    // The list exactly as VTube Studio sent it.
    virtual void onInstanceHotkeysLoaded(int port, const nlohmann::ordered_json &hotkeys) = 0;
    // The model's hotkey list could not be read; the client tries again.
    virtual void onInstanceHotkeysUnreadable(int port) = 0;
    // A hotkey ran in that VTube Studio that this program did not trigger.
    virtual void onInstanceHotkeyPressed(int port, const HotkeyPress &press) = 0;
    // The Live2D items in that VTube Studio's scene changed: the whole current list.
    virtual void onInstanceItemsLoaded(int port, const std::vector<SceneItem> &items) = 0;
};

} // namespace quenza
