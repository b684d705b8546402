#pragma once

#include "deck/ScheduleStep.h"

#include <vector>

// How long cycle steps take, and how the editors show and reshape them.
namespace quenza::deck {

// The step's delay in seconds: hours and minutes by its unit, seconds otherwise.
double stepSeconds(const ScheduleStep &step);
// The length of one pass.
double totalSeconds(const std::vector<ScheduleStep> &steps);
// "1.5h", "1.1m", "45s": hours and minutes with one decimal unless whole.
QString formatDuration(double seconds);
// Every non-gap step with a delay becomes a gap of that delay followed by the step
// without one; the timing stays the same.
std::vector<ScheduleStep> splitStepDelays(const std::vector<ScheduleStep> &steps);

} // namespace quenza::deck
