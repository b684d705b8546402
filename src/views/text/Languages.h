#pragma once

#include <QString>

namespace quenza::Languages {

// The three language identifiers; they are also the stored values and the
// labels of the language buttons, never translated.
inline QString chinese()
{
    return QStringLiteral("中文");
}
inline QString english()
{
    return QStringLiteral("English");
}
inline QString japanese()
{
    return QStringLiteral("日本語");
}

} // namespace quenza::Languages
