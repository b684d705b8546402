#pragma once

#include "deck/Json.h"

#include <QString>

#include <optional>
#include <variant>

namespace quenza {

// One thing a caller of the control API asks of the deck.
struct ControlAction {
    enum class Kind {
        State,
        Trigger,
        Combo,
        CycleStart,
        CycleStop,
        LoopStart,
        LoopStop,
        ResetAll,
        ScanStart,
        ScanStop
    };

    Kind kind = Kind::State;
    // The target, for hotkeys, combos and cycles: by id, else by name (case-insensitive).
    QString id;
    QString name;
    // For an expression: the state wanted ("on"/"off") instead of a toggle.
    std::optional<bool> wanted;

    bool operator==(const ControlAction &) const = default;
};

// A request that cannot be carried out as asked, with its HTTP status.
struct ControlError {
    int status = 400;
    QString code; // "badJson", "unknownRoute", ...
    QString message;

    bool operator==(const ControlError &) const = default;
    Json toJson() const;
};

using ParsedAction = std::variant<ControlAction, ControlError>;

namespace controlaction {

// A request of the HTTP API: its method, path (under /v1/), query and JSON body.
// Target fields may stand in the body or in the query.
ParsedAction fromHttp(QByteArrayView method, const QString &path, const QString &query, QByteArrayView body);
// A WebSocket message's JSON: {"action": "trigger", "name": "Smile", ...}.
ParsedAction fromMessage(const Json &message);
// The action's name in WebSocket messages.
QString name(ControlAction::Kind kind);

} // namespace controlaction

} // namespace quenza
