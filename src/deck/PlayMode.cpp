/*
 * Turns play modes into their stored words and back; fromText() compares against text(), so both
 * directions share one spelling.
 */
#include "deck/PlayMode.h"

namespace quenza::PlayMode {

QString text(Mode mode)
{
    switch (mode) {
    case Times: return QStringLiteral("times");
    case Loop: return QStringLiteral("loop");
    }
    return {};
}

std::optional<Mode> fromText(const QString &text)
{
    for (const Mode mode : {Times, Loop})
        if (text == PlayMode::text(mode))
            return mode;
    return std::nullopt;
}

} // namespace quenza::PlayMode
