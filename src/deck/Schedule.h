#pragma once

#include "deck/ScheduleStep.h"

#include <optional>
#include <vector>

namespace quenza {

// A cycle, and also the model's continuous loop (id "__perma", play mode "loop").
struct Schedule {
    QString id; // "s" + creation time in ms, or "__perma"
    QString name;
    bool enabled = false;
    QString playMode = QStringLiteral("times"); // "times" or "loop"
    int times = 1;
    std::vector<ScheduleStep> steps;
    std::optional<bool> locked;
    std::optional<QString> icon;
    Json source = Json::object();

    bool isLocked() const { return locked.value_or(false); }
    // Counted cycles are the ones shown among the actions.
    bool isCounted() const { return playMode == QLatin1String("times"); }

    static Schedule fromJson(const Json &value);
    Json toJson() const;
};

} // namespace quenza
