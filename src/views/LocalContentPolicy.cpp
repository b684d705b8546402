/*
 * Restricts what the QML engine loads: intercept() returns a URL unchanged when allows() accepts
 * it and an empty one otherwise, judging local files by the folder prefix fixed at construction.
 */
#include "LocalContentPolicy.h"

#include "base/Logging.h"

#include <QDir>
#include <QLibraryInfo>

namespace quenza {

LocalContentPolicy::LocalContentPolicy() : LocalContentPolicy(QLibraryInfo::path(QLibraryInfo::QmlImportsPath))
{
}

LocalContentPolicy::LocalContentPolicy(const QString &qtQmlFolder)
    : m_qtQmlFolder(QDir::cleanPath(qtQmlFolder) + QLatin1Char('/'))
{
}

bool LocalContentPolicy::allows(const QUrl &url) const
{
    if (url.isEmpty())
        return true;
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("qrc") || scheme == QLatin1String("data") || scheme == QLatin1String("image"))
        return true;
    // cleanPath() resolves ".." before the comparison, and the prefix's trailing slash keeps a
    // sibling out: "/qt/qml-extra/a.qml" does not start with "/qt/qml/".
    return url.isLocalFile() && QDir::cleanPath(url.toLocalFile()).startsWith(m_qtQmlFolder);
}

QUrl LocalContentPolicy::intercept(const QUrl &url, DataType)
{
    if (allows(url))
        return url;
    // The engine also probes module folders beside the executable; those refusals are routine.
    qCDebug(lcViews) << "refused to load content from" << url.scheme() << "outside the program";
    return QUrl();
}

} // namespace quenza
