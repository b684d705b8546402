// Feeds arbitrary bytes as the data file: the Host's UTF-8 test and check of the file,
// the restore of the store from it, then the stored configuration inside it as the deck
// reads and rewrites it at start. The restore must read what nlohmann::json reads, and
// the check agree with it on every text; a restored store writes out and reads back the
// same; a stored configuration that does not read is kept under its own key by the
// first write, never lost.
#include "deck/ControllerConfig.h"
#include "deck/DataFileText.h"
#include "deck/DeckStorage.h"
#include "deck/KeyValueStore.h"
#include "base/JsonObjectText.h"
#include "host/DataFileContents.h"
#include "host/locator/Utf8TextFile.h"

#include <QByteArray>
#include <QHash>
#include <QStringDecoder>

#include <nlohmann/json.hpp>

#include <QLoggingCategory>

#include <cstdint>
#include <cstdlib>

using namespace quenza;

namespace {

// UTF-8 as text, a leading byte-order mark kept (QString::fromStdString drops it).
QString utf8Text(const std::string &utf8)
{
    return QStringDecoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom)
        .decode(QByteArrayView(utf8.data(), qsizetype(utf8.size())));
}

// The reference: nlohmann::json's reading of the top-level members, in document order,
// a repeated name keeping its first place and taking the later value.
class TopLevelStrings final : public nlohmann::json::json_sax_t {
public:
    bool topLevelIsObject = false;
    // The text failed only on a number too large for a double.
    bool numberOverflow = false;
    std::vector<std::pair<QString, std::optional<QByteArray>>> members;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t &) override { return scalar(); }
    bool binary(binary_t &) override { return scalar(); }
    bool string(string_t &value) override
    {
        if (m_depth == 1)
            assign(QByteArray::fromStdString(value));
        return true;
    }
    bool start_object(std::size_t) override
    {
        if (m_depth == 0)
            topLevelIsObject = true;
        else if (m_depth == 1)
            assign(std::nullopt);
        ++m_depth;
        return true;
    }
    bool key(string_t &name) override
    {
        if (m_depth == 1)
            m_key = utf8Text(name);
        return true;
    }
    bool end_object() override
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (m_depth == 1)
            assign(std::nullopt);
        ++m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &error) override
    {
        numberOverflow = error.id == 406;
        return false;
    }

private:
    bool scalar()
    {
        if (m_depth == 1)
            assign(std::nullopt);
        return true;
    }
    void assign(std::optional<QByteArray> value)
    {
        const auto it = m_index.constFind(m_key);
        if (it != m_index.constEnd()) {
            members[*it].second = std::move(value);
            return;
        }
        m_index.insert(m_key, members.size());
        members.emplace_back(m_key, std::move(value));
    }

    int m_depth = 0;
    QString m_key;
    QHash<QString, std::size_t> m_index;
};

bool sameEntries(const DataFileText::Entries &a, const KeyValueStore &store)
{
    qsizetype restored = 0;
    for (const auto &[key, value] : a.members) {
        if (!value)
            continue;
        if (store.getUtf8(key) != value)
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
    // The Host's own UTF-8 test takes exactly what Qt's strict decoder takes.
    QStringDecoder strict(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
    // The decode is lazy: it runs only once its result is taken as a QString.
    const QString decoded = strict.decode(bytes);
    if (Utf8TextFile::isValidUtf8(bytes) == strict.hasError())
        std::abort();
    // Anything else never reaches the check.
    if (strict.hasError())
        return 0;

    bool onlyText = false;
    const JsonObjectText::Verdict verdict = JsonObjectText::check(bytes, &onlyText);
    const DataFileText::Entries entries = DataFileText::read(bytes);
    // The restore reads what nlohmann::json reads, save a NUL byte, which it takes for
    // the end of the text where JSON allows none, and a number too large for a double,
    // which it refuses where JavaScript reads Infinity (so does the restore).
    if (!bytes.contains('\0')) {
        TopLevelStrings reference;
        const bool isJson = nlohmann::json::sax_parse(bytes.constData(), bytes.constData() + bytes.size(), &reference);
        const bool comparable = !reference.numberOverflow;
        if (comparable && (isJson != entries.isJson || (isJson && reference.topLevelIsObject != entries.isObject)))
            std::abort();
        if (comparable && entries.isObject && reference.members != entries.members)
            std::abort();
    } else if (entries.isJson) {
        std::abort();
    }
    // The Host's check accepts exactly what the restore reads.
    if ((verdict == JsonObjectText::Verdict::NotJson) != !entries.isJson)
        std::abort();
    if ((verdict == JsonObjectText::Verdict::Object) != entries.isObject)
        std::abort();
    if (!entries.isObject)
        return 0;
    // Every member as written counts, a repeated name each time: a value that is not
    // text keeps the file aside even where a later text under its name wins the restore.
    std::vector<JsonObjectText::Member> asWritten;
    JsonObjectText::members(bytes, asWritten);
    bool allText = true;
    for (const auto &member : asWritten)
        allText = allText && member.valueIsString;
    if (onlyText != allText)
        std::abort();

    KeyValueStore store;
    for (const auto &[key, value] : entries.members) {
        if (value)
            store.setUtf8(key, *value);
    }
    if (!sameEntries(entries, store))
        std::abort();
    // What the mirror writes passes the Host's check and restores the same store.
    const QByteArray written = DataFileContents(store.utf8Entries()).toJson();
    bool writtenOnlyText = false;
    if (JsonObjectText::check(written, &writtenOnlyText) != JsonObjectText::Verdict::Object || !writtenOnlyText)
        std::abort();
    const DataFileText::Entries restored = DataFileText::read(written);
    if (!sameEntries(restored, store) || !restored.onlyDistinctTextMembers)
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
        // Unreadable as a whole, or a member of a type that cannot be used: the next write
        // would lose it, so the stored text is kept first.
        if (!parsed || !parsed->is_object() || !ControllerConfig::unusableMembers(*parsed).isEmpty()) {
            // Kept, word for word, under the first free unreadable key.
            bool kept = false;
            for (const QString &key : store.keys()) {
                if (key.startsWith(DeckStorage::UnreadableConfigKey) && store.value(key) == *storedConfig)
                    kept = true;
            }
            if (!kept)
                std::abort();
        } else if (!hadAside && store.contains(DeckStorage::UnreadableConfigKey)) {
            std::abort(); // a usable configuration is never set aside
        }
    }
    return 0;
}
