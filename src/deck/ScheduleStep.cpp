/*
 * Converts one step of a cycle between its record and its fields, writing over a copy of the
 * record kept in source so that other members stay.
 */
#include "ScheduleStep.h"

namespace quenza {

ScheduleStep ScheduleStep::fromJson(const Json &value)
{
    ScheduleStep s;
    s.action = StepAction::fromText(json::textOr(value, "action"));
    s.target = json::textOr(value, "target");
    if (const std::optional<QString> mode = json::optionalText(value, "mode"))
        s.mode = StepMode::fromText(*mode);
    if (const Json *d = json::member(value, "delay"); d && d->is_number())
        s.delay = d->get<double>();
    s.unit = json::optionalText(value, "unit");
    s.source = value.is_object() ? value : Json::object();
    return s;
}

Json ScheduleStep::toJson() const
{
    Json out = source;
    // An action that was not recognised is written back with its stored text.
    json::put(out, "action", json::utf8(action ? StepAction::text(*action) : json::textOr(source, "action")));
    json::put(out, "target", json::utf8(target));
    // Without a mode, a text already in source is left alone, so an unknown mode survives saving;
    // anything else under that key is erased.
    if (mode)
        json::put(out, "mode", json::utf8(StepMode::text(*mode)));
    else if (!json::optionalText(source, "mode"))
        out.erase("mode");
    if (delay)
        json::put(out, "delay", json::number(*delay));
    else
        out.erase("delay");
    json::putOrErase(out, "unit", unit);
    return out;
}

} // namespace quenza
