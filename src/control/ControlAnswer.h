#pragma once

#include "deck/Json.h"

#include <QString>

namespace quenza {

// What the deck did with one action of the control API.
struct ControlAnswer {
    enum class Outcome {
        Done,        // 200: "result" says what: sent, started, stopped, unchanged, done
        Refused,     // 409: "reason" is the refusal's text key, as the card shows it
        NotFound,    // 404
        Invalid,     // 400: the action does not fit its target
        Unavailable, // 503: the part of the deck it needs is not there
    };

    Outcome outcome = Outcome::Done;
    QString result;
    QString reason;
    Json detail = Json::object(); // the target and its state afterwards, or the state

    int httpStatus() const;
    Json toJson() const;
};

} // namespace quenza
