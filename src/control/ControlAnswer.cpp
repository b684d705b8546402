/*
 * Translates an action's outcome into an HTTP status and a JSON body.
 */
#include "ControlAnswer.h"

namespace quenza {

int ControlAnswer::httpStatus() const
{
    switch (outcome) {
    case Outcome::Done: return 200;
    case Outcome::Refused: return 409;
    case Outcome::NotFound: return 404;
    case Outcome::Invalid: return 400;
    case Outcome::Unavailable: return 503;
    }
    // Reached only if the outcome holds a value outside the enum.
    return 500;
}

Json ControlAnswer::toJson() const
{
    Json out = Json::object();
    switch (outcome) {
    case Outcome::Done: out["result"] = json::utf8(result); break;
    case Outcome::Refused:
        out["result"] = "refused";
        out["reason"] = json::utf8(reason);
        break;
    case Outcome::NotFound: out["result"] = "notFound"; break;
    case Outcome::Invalid: out["result"] = "invalid"; break;
    case Outcome::Unavailable: out["result"] = "unavailable"; break;
    }
    // A refusal already carries its reason under "reason"; the other outcomes show it as
    // "message".
    if (!reason.isEmpty() && outcome != Outcome::Refused)
        out["message"] = json::utf8(reason);
    // Copied last, so a detail key named "result" would replace the one set above.
    for (auto it = detail.begin(); it != detail.end(); ++it)
        out[it.key()] = it.value();
    return out;
}

} // namespace quenza
