#include "views/dialogs/FileDialogRequest.h"

#include <QDir>

namespace quenza {

std::optional<QUrl> chosenLocalFile(const QList<QUrl> &chosen)
{
    if (chosen.isEmpty())
        return std::nullopt;
    const QUrl &first = chosen.front();
    // A desktop dialog may answer with a bare path instead of a file URL.
    const QString path = first.isLocalFile() ? first.toLocalFile()
        : first.scheme().isEmpty()           ? first.path()
                                             : QString();
    // A relative path would be taken from wherever the process happens to run.
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return std::nullopt;
    return QUrl::fromLocalFile(path);
}

} // namespace quenza
