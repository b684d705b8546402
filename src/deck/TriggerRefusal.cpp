/*
 * Maps the error ID of a refused trigger to the text key of its reason, keeping "no ID" apart from
 * "unknown ID".
 */
#include "TriggerRefusal.h"

namespace quenza {

std::optional<QString> triggerRefusalKey(std::optional<int> apiErrorId)
{
    if (!apiErrorId)
        return std::nullopt;
    // The error IDs of HotkeyTriggerRequest in VTube Studio's API.
    switch (*apiErrorId) {
    case 200: return QStringLiteral("refusedQueueFull");
    case 201: return QStringLiteral("refusedNoModel");
    case 202: return QStringLiteral("refusedNotFound");
    case 203: return QStringLiteral("refusedCooldown");
    case 204: return QStringLiteral("refusedDataInvalid");
    case 205: return QStringLiteral("refusedBusy");
    case 207: return QStringLiteral("refusedItemGone");
    case 208: return QStringLiteral("refusedItemUnsupported");
    // IDs without a case of their own, 206 among them, still get a key, so the card shows a
    // reason.
    default: return QStringLiteral("refusedOther");
    }
}

} // namespace quenza
