#pragma once

#include <QString>
#include <QStringList>

namespace quenza {

// The library folders named in the text of Steam's "libraryfolders.vdf": one per
// line that starts (after white space) with "path", taken from the quoted value
// that follows, with every doubled backslash made single. In file order.
QStringList steamLibraryPaths(const QString &vdfText);

} // namespace quenza
