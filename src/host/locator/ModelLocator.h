#pragma once

#include "host/ModelLookupResult.h"
#include "host/locator/ModelSearchRoots.h"

#include <QByteArray>
#include <QStringList>

#include <optional>

namespace quenza {

// Finds a model's VTube Studio settings file in the usual install and model
// folders and reads it together with the model's icon. Blocking; keeps no
// state between calls, so several searches may run at once on worker threads.
class ModelLocator {
public:
    static constexpr int SearchDepth = 3;
    // Larger files are treated as unreadable. Settings files rarely pass a few hundred
    // kilobytes. Icons are scaled down before they are kept, so a large picture costs only
    // this one read: the limit admits a print-size PNG and still stops a runaway file.
    static constexpr qsizetype MaxSettingsFileBytes = 16 * 1024 * 1024;
    static constexpr qsizetype MaxIconBytes = 32 * 1024 * 1024;

    explicit ModelLocator(ModelSearchRoots roots) : m_roots(std::move(roots)) {}

    // Every folder the search looks in, in order (duplicates kept). Reads Steam's library lists.
    QStringList candidateFolders(const QString &hint) const;
    ModelLookupResult locate(const QString &vtsModelName, const QString &vtsModelIconName, const QString &hint) const;

    // The file named fileName in folder or in a folder up to depth levels below it,
    // in the order the file system lists entries; empty when there is none. A name
    // that leads out of the folder it is looked for in finds nothing.
    static QString findFile(const QString &folder, const QString &fileName, int depth);
    // "data:<type>;base64,<bytes>" of the icon, its type from the name VTube Studio gave;
    // empty when it is missing, unreadable, empty or too large.
    static QString iconDataUrl(const QString &iconPath, const QString &iconName);
    static QString iconContentType(const QString &iconName);

private:
    // The file's bytes when it is a regular file of at most maxBytes. A pipe, a device or a
    // folder is never read, so no read waits on one; failures are logged.
    static std::optional<QByteArray> readModelFile(const QString &path, qsizetype maxBytes);

    ModelSearchRoots m_roots;
};

} // namespace quenza
