#pragma once

#include <QString>

namespace quenza {

// The icon id chosen for a hotkey from its name through the icon keyword table,
// or an empty string when no keyword matches. One leading category bracket such as
// "[Face]" or "【表情】" is ignored. The longest matching keyword anywhere in the name
// decides; among keywords of equal length the earlier table row wins.
QString autoIcon(const QString &name);

} // namespace quenza
