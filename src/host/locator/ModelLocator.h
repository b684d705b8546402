#pragma once

#include "host/ModelLookupResult.h"
#include "host/locator/ModelSearchRoots.h"

#include <QStringList>

namespace quenza {

// Finds a model's VTube Studio settings file in the usual install and model
// folders and reads it together with the model's icon. Blocking; keeps no
// state between calls, so several searches may run at once on worker threads.
class ModelLocator {
public:
    static constexpr int SearchDepth = 3;

    explicit ModelLocator(ModelSearchRoots roots) : m_roots(std::move(roots)) {}

    // Every folder the search looks in, in order (duplicates kept). Reads Steam's library lists.
    QStringList candidateFolders(const QString &hint) const;
    ModelLookupResult locate(const QString &vtsModelName, const QString &vtsModelIconName, const QString &hint) const;

    // The file named fileName in folder or in a folder up to depth levels below it,
    // in the order the file system lists entries; empty when there is none.
    static QString findFile(const QString &folder, const QString &fileName, int depth);
    // "data:<type>;base64,<bytes>" of the icon; empty when it is missing, unreadable or empty.
    static QString iconDataUrl(const QString &iconPath);
    static QString iconContentType(const QString &iconName);

private:
    ModelSearchRoots m_roots;
};

} // namespace quenza
