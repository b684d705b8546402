#pragma once

#include <QString>

namespace quenza {

// The canonical path of the entry `name` inside `folder` (a relative name, which may go
// through subfolders), or empty when there is no such entry or the name leads out of
// the folder: through "..", as an absolute path or one with a drive letter, or through
// a symbolic link that points elsewhere. File names from VTube Studio and from model
// files go through here before anything is opened; a refusal is logged.
QString pathInsideFolder(const QString &folder, const QString &name);

} // namespace quenza
