#pragma once

#include "base/Result.h"

#include <QByteArray>
#include <QMutex>
#include <QString>

#include <functional>

namespace quenza {

// The Host's copy of the deck's key-value store: "local-storage.json" in the first
// writable data folder, chosen anew on every call. Calls may come from any thread;
// they run one at a time.
class LocalDataStore {
public:
    // Where the candidate folders come from. Each lookup yields a path or the system's error text.
    struct Locations {
        std::function<Result<QString>()> roamingAppDataFolder;
        std::function<Result<QString>()> executablePath;
    };

    static constexpr auto DataFileName = "local-storage.json";
    static constexpr auto TemporaryFileName = "local-storage.json.tmp";
    static constexpr auto ProbeFileName = ".quenza-write-probe";

    explicit LocalDataStore(Locations locations);

    // The production locations: the platform's roaming folder and this executable.
    static Locations systemLocations();

    // The first writable candidate folder, created if missing.
    Result<QString> chooseFolder() const;

    // HostServices::loadQuenzaLocalData.
    Result<QByteArray> load();
    // HostServices::saveQuenzaLocalData, given the text in UTF-8. Content identical to
    // what the data file is known to hold is not written again. When the save kept a file
    // it had not loaded whole aside, keptAsidePath (if given) is set to where, in native
    // separators.
    Result<void> save(const QByteArray &utf8, QString *keptAsidePath = nullptr);

private:
    // What this store knows the data file to hold: the file it loaded whole or wrote
    // last, as it was then. Any other file found in its place was never read by us.
    struct KnownFile {
        QString path;
        qint64 size = -1;
        qint64 modifiedNs = 0;
        size_t digest = 0;
        bool matches(const QString &path) const;
    };
    static KnownFile knownFile(const QString &path, const QByteArray &bytes);

    // Name under which an unreadable data file is kept before a save replaces it:
    // the first of local-storage.unreadable.json, local-storage.unreadable-2.json, ... not yet taken.
    static QString keptAsidePath(const QString &folder);
    // Keeps a data file that was not loaded whole (unreadable, not UTF-8, not JSON, not an
    // object, members that are not text, or never read) beside the new one and gives its
    // new path; a save that cannot keep it fails and leaves it in place.
    static Result<QString> keepFileAside(const QString &dataFile);

    Result<void> saveLocked(const QByteArray &bytes, QString *keptAsidePath);

    Locations m_locations;
    QMutex m_mutex;
    KnownFile m_known;
};

} // namespace quenza
