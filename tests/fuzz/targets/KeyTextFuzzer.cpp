// Feeds arbitrary text as the key fields of a model settings file's hotkey entry: as a
// whole entry when it is JSON, else as the text of each field that may hold key names.
// A card's key text is parts joined by " + ", each part a key name shown trimmed and
// never empty, and a key name never grows into a longer text than it came as.
#include "deck/ModelKeyText.h"

#include <cstdint>
#include <cstdlib>

using namespace quenza;

namespace {

// The longest name a key code stands for ("RightControl").
constexpr qsizetype LongestCodeName = 12;

void checkKeyText(const QString &keyText)
{
    // Each part is a shown key name, trimmed and not empty, so the whole is trimmed too.
    if (keyText != keyText.trimmed())
        std::abort();
}

void checkKey(const Json &key)
{
    const QString shown = keyDisplayName(key);
    if (shown != shown.trimmed())
        std::abort();
    const qsizetype sourceLength = key.is_string() ? json::text(key.get_ref<const std::string &>()).size() : 0;
    if (shown.size() > std::max(sourceLength, LongestCodeName))
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(reinterpret_cast<const char *>(data), qsizetype(size));
    if (const std::optional<Json> entry = json::parse(text)) {
        checkKeyText(modelKeyText(*entry));
        checkKey(*entry);
        if (entry->is_array()) {
            for (const Json &key : *entry)
                checkKey(key);
        }
        return 0;
    }
    const Json key(json::utf8(text));
    checkKey(key);
    checkKeyText(modelKeyText(Json{{"Triggers", {{"Trigger1", key}, {"Trigger2", "LeftControl"}}}}));
    checkKeyText(modelKeyText(Json{{"KeyCombination", key}}));
    checkKeyText(modelKeyText(Json{{"KeyCodes", Json::array({key, Json{{"keyID", key}}})}}));
    return 0;
}
