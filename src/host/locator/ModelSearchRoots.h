#pragma once

#include <QChar>
#include <QHash>
#include <QString>
#include <QStringList>

namespace quenza {

// Where the model locator looks: drive letters mapped to root folders (real drives
// on Windows, temporary folders in tests), the user's home folder, and Steam
// installations searched after everything else (Steam for Linux).
struct ModelSearchRoots {
    QHash<QChar, QString> drives; // 'C'…'Z' → root folder; letters without an entry are skipped
    QString home;                 // empty: the home folders are skipped
    QStringList extraSteamRoots;

    // The machine's own roots: the drives of C: to Z: that exist, on Windows; the home folder from
    // USERPROFILE, else HOME; elsewhere the default Steam for Linux folders.
    static ModelSearchRoots system();
};

} // namespace quenza
