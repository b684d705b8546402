// Feeds arbitrary text to the Steam library list reader.
#include "host/locator/SteamLibraryList.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    const QStringList libraries = quenza::steamLibraryPaths(text);
    // At most one library per line, each shorter than its line and free of quotes and line breaks.
    if (libraries.size() > text.count(QLatin1Char('\n')) + 1)
        std::abort();
    for (const QString &library : libraries) {
        if (library.size() >= text.size() || library.contains(QLatin1Char('"')) || library.contains(QLatin1Char('\n')))
            std::abort();
    }
    return 0;
}
