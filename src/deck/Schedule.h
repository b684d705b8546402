#pragma once

#include "deck/PlayMode.h"
#include "deck/ScheduleStep.h"

#include <optional>
#include <vector>

namespace quenza {

// A cycle, and also the model's continuous loop (id "__perma", play mode "loop").
struct Schedule {
    QString id; // "s" + creation time in ms, or "__perma"
    QString name;
    bool enabled = false;
    // Times when absent; none when the stored mode names none this version knows (such
    // a cycle plays its passes, is not shown among the actions, and keeps its stored mode).
    std::optional<PlayMode::Mode> playMode = PlayMode::Times;
    int times = 1;
    std::vector<ScheduleStep> steps;
    std::optional<bool> locked;
    std::optional<QString> icon;
    Json source = Json::object();

    bool isLocked() const { return locked.value_or(false); }
    // Counted cycles are the ones shown among the actions.
    bool isCounted() const { return playMode == PlayMode::Times; }

    static Schedule fromJson(const Json &value);
    Json toJson() const;
};

} // namespace quenza
