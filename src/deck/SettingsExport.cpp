/*
 * Turns the store's configuration and pictures into one JSON text and reads such a text back.
 * write() collects the parts and blanks the tokens, and writeImportable() holds the result to the
 * length limit that apply() checks first. apply() tells an export from a bare configuration by the
 * __vtsExport mark, checks the shape, and only then writes through DeckStorage and the store. The
 * picture key prefixes decide on both ways which store entries count as pictures.
 */
#include "SettingsExport.h"

#include "base/Logging.h"
#include "deck/DeckStorage.h"
#include "deck/KeyValueStore.h"
#include "pictures/PictureDataUrl.h"

#include <QDateTime>

namespace quenza {

namespace {

// Used on export to pick the entries and on import to turn away others, so the avatars object of a
// file cannot write a key without one of these prefixes.
bool isPictureKey(const QString &key)
{
    return key.startsWith(DeckStorage::AvatarPrefix) || key.startsWith(DeckStorage::IconPrefix);
}

// The file marks itself as an export with a value a script would call true.
bool isTruthy(const Json &value)
{
    if (value.is_boolean())
        return value.get<bool>();
    if (value.is_number())
        return value.get<double>() != 0;
    if (value.is_string())
        return !value.get_ref<const std::string &>().empty();
    // Empty objects and arrays count as true, as in a script; null, which stands for a missing
    // mark, ends up false.
    return value.is_object() || value.is_array();
}

// An imported avatar record or model icon, its picture no larger than it is drawn.
QString withStoredSizePicture(const QString &key, const QString &value)
{
    // An icon's value is the picture itself, while an avatar's is a JSON record with the picture
    // under "src".
    if (key.startsWith(DeckStorage::IconPrefix))
        return picturedataurl::shrunk(value);
    std::optional<Json> avatar = json::parse(value);
    // Points into the parsed record, so assigning through it later changes what is dumped.
    Json *src = avatar && avatar->is_object() && avatar->contains("src") ? &(*avatar)["src"] : nullptr;
    if (!src || !src->is_string())
        return value;
    const QString picture = json::text(src->get_ref<const std::string &>());
    const QString small = picturedataurl::shrunk(picture);
    // A picture that needed no scaling keeps the record's original text instead of a newly dumped
    // one. The lengths are compared first because they settle most differences cheaply.
    if (small.size() == picture.size() && small == picture)
        return value;
    *src = json::utf8(small);
    return json::dump(*avatar);
}

// Returns the message of the first wrong member, or nothing. An absent or null "instances" passes.
std::optional<QString> shapeError(const Json &config)
{
    if (const Json *instances = json::member(config, "instances");
        instances && !instances->is_null() && !instances->is_array())
        return SettingsExport::InstancesNotArray;
    if (const Json *profiles = json::member(config, "modelProfiles"); profiles && !profiles->is_object())
        return SettingsExport::ProfilesNotObject;
    return std::nullopt;
}

} // namespace

QString SettingsExport::write(const KeyValueStore &store, qint64 nowEpochMs)
{
    Json config = Json::object();
    if (const std::optional<QString> stored = store.get(DeckStorage::ConfigKey)) {
        if (std::optional<Json> parsed = json::parse(*stored); parsed && parsed->is_object())
            config = std::move(*parsed);
        else
            qCWarning(lcDeck) << "[export] the stored configuration does not parse; exported as empty";
    }
    // The contains() test comes first because operator[] on a JSON object would add a missing
    // member as null.
    if (Json *instances = config.contains("instances") ? &config["instances"] : nullptr;
        instances && instances->is_array()) {
        for (Json &entry : *instances) {
            // Set on each instance object, so one that had no authToken gets a null one in the
            // file.
            if (entry.is_object())
                entry["authToken"] = nullptr;
        }
    }
    // The control API's token goes with its VTube Studio counterparts: the API makes a
    // new one when it starts with an imported setting that is on.
    if (Json *controlApi = config.contains("controlApi") ? &config["controlApi"] : nullptr;
        controlApi && controlApi->is_object() && controlApi->contains("token"))
        (*controlApi)["token"] = nullptr;
    Json avatars = Json::object();
    // Entries with an empty value are left out, so importing the file does not touch their keys.
    for (const auto &[key, value] : store.utf8Entries()) {
        if (isPictureKey(key) && !value.isEmpty())
            avatars[json::utf8(key)] = value.toStdString();
    }
    Json file = Json::object();
    file["__vtsExport"] = 1;
    // The time comes from the caller; 0 would give 1970-01-01T00:00:00.000Z.
    file["exportedAt"] = json::utf8(QDateTime::fromMSecsSinceEpoch(nowEpochMs, Qt::UTC).toString(Qt::ISODateWithMs));
    file["config"] = std::move(config);
    file["avatars"] = std::move(avatars);
    return json::dumpIndented(file);
}

Result<QString> SettingsExport::writeImportable(const KeyValueStore &store, qint64 nowEpochMs)
{
    QString text = write(store, nowEpochMs);
    // The same comparison as in apply(): a text of exactly MaxTextLength passes both.
    if (text.size() > MaxTextLength) {
        qCWarning(lcDeck) << "[export] the settings take" << text.size() << "characters, more than an import reads";
        return Result<QString>::failure(TooLarge);
    }
    return Result<QString>::success(std::move(text));
}

Result<void> SettingsExport::apply(KeyValueStore &store, const QString &text)
{
    if (text.size() > MaxTextLength)
        return Result<void>::failure(TooLarge);
    const std::optional<Json> parsed = json::parse(text);
    if (!parsed || !parsed->is_object())
        return Result<void>::failure(InvalidJson);
    DeckStorage storage(store);

    // A missing mark reads as null, which is not truthy, so the whole text is then taken as a bare
    // configuration.
    if (!isTruthy(parsed->value("__vtsExport", Json()))) {
        if (const std::optional<QString> error = shapeError(*parsed))
            return Result<void>::failure(*error);
        // A bare configuration is set on top of the one loaded from the store, whereas an export's
        // is set on a fresh ControllerConfig.
        ControllerConfig config = storage.loadConfig();
        config.set(*parsed);
        storage.storeConfig(config);
        return Result<void>::success();
    }

    const Json *config = json::member(*parsed, "config");
    // An export without a configuration object still brings in its pictures and leaves the stored
    // configuration alone.
    const bool replacesConfig = config && config->is_object();
    if (replacesConfig) {
        if (const std::optional<QString> error = shapeError(*config))
            return Result<void>::failure(*error);
    }
    if (replacesConfig) {
        ControllerConfig fresh;
        fresh.set(*config);
        storage.storeConfig(fresh);
    }
    if (const Json *avatars = json::member(*parsed, "avatars"); avatars && avatars->is_object()) {
        // Pictures are set key by key; stored ones that the file does not list stay.
        for (auto it = avatars->begin(); it != avatars->end(); ++it) {
            const QString key = json::text(it.key());
            if (isPictureKey(key) && it.value().is_string())
                store.set(key, withStoredSizePicture(key, json::text(it.value().get_ref<const std::string &>())));
        }
    }
    return Result<void>::success();
}

} // namespace quenza
