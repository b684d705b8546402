/*
 * Converts a cycle between its record and its fields. fromJson() keeps the whole record in source,
 * and toJson() lays the fields over a copy of it, so members not handled here survive a round
 * trip.
 */
#include "Schedule.h"

#include <algorithm>
#include <cmath>

namespace quenza {

Schedule Schedule::fromJson(const Json &value)
{
    Schedule s;
    s.id = json::textOr(value, "id");
    s.name = json::textOr(value, "name");
    s.enabled = json::boolOr(value, "enabled", false);
    // A missing mode reads as Times, but an unknown word leaves playMode empty.
    s.playMode = PlayMode::fromText(json::textOr(value, "playMode", PlayMode::text(PlayMode::Times)));
    const double times = json::numberOr(value, "times", 1);
    // Limited before the cast, as converting an out-of-range double to int is undefined: -5 gives
    // 0, 2.9 gives 2, 1e9 gives 1000000; NaN or infinity gives 1.
    s.times = std::isfinite(times) ? int(std::clamp(times, 0.0, 1.0e6)) : 1;
    if (const Json *steps = json::member(value, "steps"); steps && steps->is_array()) {
        for (const Json &step : *steps) {
            if (step.is_object())
                s.steps.push_back(ScheduleStep::fromJson(step));
        }
    }
    if (const Json *l = json::member(value, "locked"); l && l->is_boolean())
        s.locked = l->get<bool>();
    s.icon = json::optionalText(value, "icon");
    s.source = value.is_object() ? value : Json::object();
    return s;
}

Json Schedule::toJson() const
{
    Json out = source;
    json::put(out, "id", json::utf8(id));
    json::put(out, "name", json::utf8(name));
    json::put(out, "enabled", enabled);
    // An empty playMode writes back the word held in source.
    json::put(out, "playMode",
              json::utf8(playMode ? PlayMode::text(*playMode)
                                  : json::textOr(source, "playMode", PlayMode::text(PlayMode::Times))));
    json::put(out, "times", times);
    Json stepList = Json::array();
    for (const ScheduleStep &step : steps)
        stepList.push_back(step.toJson());
    json::put(out, "steps", std::move(stepList));
    // The copy may still carry an old value, so an unset field has to be erased.
    if (locked)
        json::put(out, "locked", *locked);
    else
        out.erase("locked");
    json::putOrErase(out, "icon", icon);
    return out;
}

} // namespace quenza
