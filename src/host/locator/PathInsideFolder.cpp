#include "PathInsideFolder.h"

#include "base/Logging.h"

#include <QDir>
#include <QFileInfo>

namespace quenza {

namespace {

#ifdef Q_OS_WIN
constexpr Qt::CaseSensitivity PathCase = Qt::CaseInsensitive;
#else
constexpr Qt::CaseSensitivity PathCase = Qt::CaseSensitive;
#endif

} // namespace

QString pathInsideFolder(const QString &folder, const QString &name)
{
    if (name.isEmpty())
        return {};
    const QString root = QFileInfo(folder).canonicalFilePath();
    if (root.isEmpty())
        return {};
    // Both sides canonical: links resolved, "." and ".." gone, the separators Qt's own. An
    // entry that cannot be reached (a link loop) has a canonical path of sorts, not a real one.
    const QFileInfo entry(QDir(root).filePath(name));
    if (!entry.exists())
        return {};
    const QString path = entry.canonicalFilePath();
    if (path.isEmpty())
        return {};
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    if (path.size() <= prefix.size() || !path.startsWith(prefix, PathCase)) {
        qCDebug(lcHost) << "a file name leads out of its folder, refused:" << name << "in" << folder;
        return {};
    }
    return path;
}

} // namespace quenza
