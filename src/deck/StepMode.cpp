/*
 * Maps step modes to their stored words and back; fromText() searches through text().
 */
#include "deck/StepMode.h"

namespace quenza::StepMode {

QString text(Mode mode)
{
    switch (mode) {
    case Toggle: return QStringLiteral("toggle");
    case SetOn: return QStringLiteral("set on");
    case SetOff: return QStringLiteral("set off");
    }
    return {};
}

std::optional<Mode> fromText(const QString &text)
{
    // A mode missing from this list would be written but never read back.
    for (const Mode mode : {Toggle, SetOn, SetOff})
        if (text == StepMode::text(mode))
            return mode;
    return std::nullopt;
}

} // namespace quenza::StepMode
