#pragma once

#include "base/Result.h"

#include <QString>

#include <functional>

namespace quenza {

// The Host's copy of the deck's key-value store: "local-storage.json" in the first
// writable data folder, chosen anew on every call.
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

    // "load_quenza_local_data"
    Result<QString> load();
    // "save_quenza_local_data"
    Result<void> save(const QString &contents);

    // The first writable candidate folder, created if missing.
    Result<QString> chooseFolder() const;

    // Name under which an unreadable data file is kept before a save replaces it:
    // the first of local-storage.unreadable.json, local-storage.unreadable-2.json, ... not yet taken.
    static QString keptAsidePath(const QString &folder);

private:
    Result<void> keepUnreadableFileAside(const QString &dataFile);

    Locations m_locations;
    // The data file whose content failed to load (not UTF-8, not JSON, not an object).
    // Its first replacement copies it aside, so a save never silently destroys it.
    QString m_unreadableFile;
};

} // namespace quenza
