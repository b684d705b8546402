/*
 * Turns step delays into seconds, sums them, words a duration for display and moves delays into
 * gaps of their own. Only stepSeconds interprets a unit; totalSeconds adds up its results, and
 * splitStepDelays carries the unit over unchanged. No state is kept between calls.
 */
#include "ScheduleTiming.h"

#include <cmath>

namespace quenza::deck {

double stepSeconds(const ScheduleStep &step)
{
    const double delay = step.delay.value_or(0);
    if (step.unit == QLatin1String("h"))
        return delay * 3600;
    if (step.unit == QLatin1String("m"))
        return delay * 60;
    return delay;
}

double totalSeconds(const std::vector<ScheduleStep> &steps)
{
    double total = 0;
    for (const ScheduleStep &step : steps)
        total += stepSeconds(step);
    return total;
}

namespace {

QString wholeOrOneDecimal(double value)
{
    if (value == std::floor(value))
        return QString::number(value, 'f', 0);
    return QString::number(value, 'f', 1);
}

} // namespace

QString formatDuration(double seconds)
{
    if (seconds >= 3600)
        return wholeOrOneDecimal(seconds / 3600) + QLatin1Char('h');
    if (seconds >= 60)
        return wholeOrOneDecimal(seconds / 60) + QLatin1Char('m');
    // Fifteen significant digits hide binary rounding noise: 0.1 + 0.2 shows as 0.3s.
    return QString::number(seconds, 'g', 15) + QLatin1Char('s');
}

std::vector<ScheduleStep> splitStepDelays(const std::vector<ScheduleStep> &steps)
{
    std::vector<ScheduleStep> out;
    out.reserve(steps.size());
    for (const ScheduleStep &step : steps) {
        // A step with an unknown action is no gap, so its delay is split off too. An absent, zero
        // or negative delay leaves the step whole.
        if (step.action == StepAction::Gap || !(step.delay.value_or(0) > 0)) {
            out.push_back(step);
            continue;
        }
        ScheduleStep gap;
        gap.action = StepAction::Gap;
        gap.mode = StepMode::Toggle;
        gap.delay = step.delay;
        gap.unit = step.unit;
        out.push_back(std::move(gap));
        ScheduleStep rest = step;
        // The gap now holds the wait: 2 with unit "m" gives a gap of 120 s and a step of 0 s.
        rest.delay = 0;
        rest.unit.reset();
        out.push_back(std::move(rest));
    }
    return out;
}

} // namespace quenza::deck
