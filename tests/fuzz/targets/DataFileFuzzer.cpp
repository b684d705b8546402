// Feeds arbitrary bytes as the data file: the Host's check of the file, the restore of
// the store from it, then the stored configuration inside it as the deck reads and
// rewrites it at start. The check and the restore must agree on every text; a restored
// store writes out and reads back the same; a stored configuration that does not read
// is kept under its own key by the first write, never lost.
#include "deck/DataFileText.h"
#include "deck/DeckStorage.h"
#include "deck/KeyValueStore.h"
#include "host/JsonObjectText.h"

#include <QByteArray>

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

using namespace quenza;

namespace {

bool sameEntries(const DataFileText::Entries &a, const KeyValueStore &store)
{
    qsizetype restored = 0;
    for (const auto &[key, value] : a.members) {
        if (!value)
            continue;
        if (store.get(key) != value)
            return false;
        ++restored;
    }
    return restored == store.size();
}

} // namespace

// The warnings of every refused input would cost more than the input itself.
extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    QLoggingCategory::setFilterRules(QStringLiteral("quenza.*=false"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString text = QString::fromUtf8(bytes);
    // The Host reads the file strictly as UTF-8; anything else never reaches the check.
    if (text.toUtf8() != bytes)
        return 0;

    bool onlyText = false;
    const JsonObjectText::Verdict verdict = JsonObjectText::check(bytes, &onlyText);
    const DataFileText::Entries entries = DataFileText::read(text);
    // The Host's check accepts exactly what the restore reads.
    if ((verdict == JsonObjectText::Verdict::NotJson) != !entries.isJson)
        std::abort();
    if ((verdict == JsonObjectText::Verdict::Object) != entries.isObject)
        std::abort();
    if (!entries.isObject)
        return 0;
    bool allText = true;
    for (const auto &member : entries.members)
        allText = allText && member.second.has_value();
    if (onlyText != allText)
        std::abort();

    KeyValueStore store;
    for (const auto &[key, value] : entries.members) {
        if (value)
            store.set(key, *value);
    }
    if (!sameEntries(entries, store))
        std::abort();
    // What the mirror writes passes the Host's check and restores the same store.
    const QString written = DataFileText::write(store);
    bool writtenOnlyText = false;
    if (JsonObjectText::check(written.toUtf8(), &writtenOnlyText) != JsonObjectText::Verdict::Object
        || !writtenOnlyText)
        std::abort();
    if (!sameEntries(DataFileText::read(written), store))
        std::abort();

    // The deck's start: read the configuration, then the first write over it.
    const std::optional<QString> storedConfig = store.get(DeckStorage::ConfigKey);
    const bool hadAside = store.contains(DeckStorage::UnreadableConfigKey);
    DeckStorage storage(store);
    (void)storage.loadConfig();
    storage.patchConfig(Json{{"theme", "dark"}});
    if (storage.loadConfig().theme() != QStringLiteral("dark"))
        std::abort();
    const std::optional<Json> reread = json::parse(store.value(DeckStorage::ConfigKey));
    if (!reread || !reread->is_object())
        std::abort();
    if (storedConfig && !storedConfig->trimmed().isEmpty()) {
        const std::optional<Json> parsed = json::parse(*storedConfig);
        if (!parsed || !parsed->is_object()) {
            // Kept, word for word, under the first free unreadable key.
            bool kept = false;
            for (const QString &key : store.keys()) {
                if (key.startsWith(DeckStorage::UnreadableConfigKey) && store.value(key) == *storedConfig)
                    kept = true;
            }
            if (!kept)
                std::abort();
        } else if (!hadAside && store.contains(DeckStorage::UnreadableConfigKey)) {
            std::abort(); // a readable configuration is never set aside
        }
    }
    return 0;
}
