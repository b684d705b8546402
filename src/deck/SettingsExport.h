#pragma once

#include "base/Result.h"

#include <QString>

namespace quenza {

class KeyValueStore;

// The settings file: the stored configuration (tokens blanked) with every model's
// avatar and cached icon, and the rules for reading such a file, or a bare
// configuration, back into the store.
class SettingsExport {
public:
    static inline const QString InvalidJson = QStringLiteral("Invalid config JSON");
    static inline const QString InstancesNotArray = QStringLiteral("Invalid config: instances must be an array");
    static inline const QString ProfilesNotObject = QStringLiteral("Invalid config: modelProfiles must be an object");
    static inline const QString TooLarge = QStringLiteral("Invalid config: the file is too large");
    // The longest settings text an import reads and an export writes, so that every file
    // exported can be imported again: far more than every model's avatar and icon take,
    // even pictures stored at full size by earlier versions, and a bound on the memory a
    // chosen file can make the import use.
    static constexpr qsizetype MaxTextLength = 128 * 1024 * 1024;

    // Two-space indented JSON: __vtsExport, exportedAt (UTC with milliseconds), config, avatars.
    static QString write(const KeyValueStore &store, qint64 nowEpochMs);
    // write(), or TooLarge when the text would be longer than an import reads.
    static Result<QString> writeImportable(const KeyValueStore &store, qint64 nowEpochMs);
    // Applies an export file or a bare configuration. Every check runs before the
    // first write, so a failure leaves the store as it was. Avatar pictures and model
    // icons larger than they are drawn are stored scaled down.
    static Result<void> apply(KeyValueStore &store, const QString &text);
};

} // namespace quenza
