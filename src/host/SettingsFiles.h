#pragma once

#include "base/Result.h"

#include <QString>

namespace quenza {

// HostServices::writeTextFile and readTextFile: the settings export and import files
// the user picks in a file dialog. Only JSON files are touched.
class SettingsFiles {
public:
    static const QString &onlyJsonMessage();

    // True when the file name's extension (text after its last ".", where a name whose
    // only "." is its first character has none) is "json" in any A-Z letter case.
    static bool isJsonFileName(const QString &path);

    static Result<void> writeTextFile(const QString &path, const QString &contents);
    static Result<QString> readTextFile(const QString &path);
};

} // namespace quenza
