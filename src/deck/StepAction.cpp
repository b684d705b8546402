/*
 * Maps step actions to their stored words and back, with text() as the single table both
 * directions use.
 */
#include "deck/StepAction.h"

namespace quenza::StepAction {

QString text(Action action)
{
    switch (action) {
    case Hotkey: return QStringLiteral("hotkey");
    case Combo: return QStringLiteral("combo");
    case Cycle: return QStringLiteral("schedule");
    case Gap: return QStringLiteral("gap");
    }
    return {};
}

std::optional<Action> fromText(const QString &text)
{
    // An action missing from this list would be written but never read back.
    for (const Action action : {Hotkey, Combo, Cycle, Gap})
        if (text == StepAction::text(action))
            return action;
    return std::nullopt;
}

} // namespace quenza::StepAction
