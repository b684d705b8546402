#pragma once

#include "vts/InstanceEventSink.h"

namespace quenza::testing {

// An instance registry's listener for rigs that only watch what reaches VTube Studio.
class IgnoringEventSink final : public InstanceEventSink {
public:
    void onInstanceStatusChange(int, VtsStatus) override {}
    void onInstanceToken(int, const QString &) override {}
    void onInstanceModelChanged(int, const std::optional<QString> &, const std::optional<QString> &) override {}
    void onInstanceHotkeysLoaded(int, const nlohmann::ordered_json &) override {}
    void onInstanceHotkeysUnreadable(int) override {}
    void onInstanceHotkeyPressed(int, const HotkeyPress &) override {}
    void onInstanceItemsLoaded(int, const std::vector<SceneItem> &) override {}
};

} // namespace quenza::testing
