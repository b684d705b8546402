#pragma once

#include "deck/Json.h"
#include "deck/StepAction.h"
#include "deck/StepMode.h"

#include <optional>

namespace quenza {

// One step of a cycle: switch a hotkey or combo, start a cycle, or wait.
struct ScheduleStep {
    // None when the stored action names none this version knows; such a step does
    // nothing and keeps its stored action.
    std::optional<StepAction::Action> action;
    QString target; // empty for a gap
    // Hotkey steps only. None when absent (a toggle) or when the stored mode names none
    // this version knows (also a toggle); the stored mode is then kept.
    std::optional<StepMode::Mode> mode;
    std::optional<double> delay; // absent counts as 0
    std::optional<QString> unit; // "s", "m" or "h"; absent = seconds
    Json source = Json::object();

    static ScheduleStep fromJson(const Json &value);
    Json toJson() const;
};

} // namespace quenza
