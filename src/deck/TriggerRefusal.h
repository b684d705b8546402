#pragma once

#include <QString>

#include <optional>

namespace quenza {

// Why VTube Studio refused to trigger a hotkey, as the text key of the short reason
// a card shows: from the error ID of its "APIError" answer. Failures without an
// error ID (no answer, no socket) have no reason to show.
std::optional<QString> triggerRefusalKey(std::optional<int> apiErrorId);

} // namespace quenza
