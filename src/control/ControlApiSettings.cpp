/*
 * Converts the control API settings between their stored JSON member and the struct, opening the
 * sealed token on reading and sealing it on writing.
 */
#include "ControlApiSettings.h"

#include "vts/StoredToken.h"

#include <cmath>

namespace quenza {

ControlApiSettings ControlApiSettings::fromConfig(const Json &config)
{
    ControlApiSettings settings;
    const Json *stored = json::member(config, Member);
    if (!stored || !stored->is_object())
        return settings;
    settings.enabled = json::boolOr(*stored, "enabled", false);
    const double port = json::numberOr(*stored, "port", DefaultPort);
    // The tests precede the cast, so it only sees a whole number in range; 80 or 8787.5 leaves the
    // default 8787.
    if (std::isfinite(port) && port == std::floor(port) && port >= LowestPort && port <= HighestPort)
        settings.port = int(port);
    settings.token = storedtoken::open(json::optionalText(*stored, "token")).value_or(QString());
    return settings;
}

Json ControlApiSettings::toStored() const
{
    // An empty token is passed as no token, and a missing sealed text is stored as null.
    const std::optional<QString> sealed = storedtoken::seal(token.isEmpty() ? std::nullopt : std::optional(token));
    return Json{{"enabled", enabled}, {"port", port}, {"token", sealed ? Json(json::utf8(*sealed)) : Json(nullptr)}};
}

} // namespace quenza
