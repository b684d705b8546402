// Feeds arbitrary text to the settings import, then reads back what it stored as the
// deck would at start. A text that imports must export and import again.
#include "deck/DeckStorage.h"
#include "deck/KeyValueStore.h"
#include "deck/SettingsExport.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    quenza::KeyValueStore store;
    store.set(QStringLiteral("vts-custom-accents"), QStringLiteral("[\"#123456\"]"));
    const QString accents = store.value(QStringLiteral("vts-custom-accents"));
    if (!quenza::SettingsExport::apply(store, text)) {
        // A refused import writes nothing.
        if (store.size() != 1 || store.value(QStringLiteral("vts-custom-accents")) != accents)
            std::abort();
        return 0;
    }
    // Custom accents are never imported, also when the file names them.
    if (store.value(QStringLiteral("vts-custom-accents")) != accents)
        std::abort();
    // What was stored reads back, and goes out and in again.
    quenza::DeckStorage storage(store);
    (void)storage.loadConfig();
    const QString exported = quenza::SettingsExport::write(store, 0);
    quenza::KeyValueStore again;
    if (!quenza::SettingsExport::apply(again, exported))
        std::abort();
    return 0;
}
