#include "DeckStorage.h"

#include "base/Logging.h"
#include "deck/ImageDataUrl.h"
#include "deck/KeyValueStore.h"

namespace quenza {

ControllerConfig DeckStorage::loadConfig() const
{
    const std::optional<QString> text = m_store.get(ConfigKey);
    if (!text)
        return ControllerConfig();
    if (m_cachedConfig && *text == m_cachedText)
        return *m_cachedConfig;
    const std::optional<Json> stored = json::parse(*text);
    if (!stored || !stored->is_object()) {
        qCWarning(lcStorage) << "stored configuration does not parse; using the defaults";
        return ControllerConfig();
    }
    m_cachedConfig = ControllerConfig::fromStored(*stored);
    m_cachedText = *text;
    return *m_cachedConfig;
}

void DeckStorage::storeConfig(const ControllerConfig &config)
{
    const QString text = json::dump(config.json());
    m_store.set(ConfigKey, text);
    // As the next read would see it, fix-ups included.
    m_cachedConfig = ControllerConfig::fromStored(config.json());
    m_cachedText = text;
}

void DeckStorage::patchConfig(const Json &fields)
{
    ControllerConfig config = loadConfig();
    config.set(fields);
    storeConfig(config);
}

std::optional<ModelProfile> DeckStorage::readModelProfile(const QString &modelId) const
{
    return loadConfig().modelProfile(modelId);
}

void DeckStorage::storeModelProfile(const QString &modelId, const ModelProfile &profile)
{
    ControllerConfig config = loadConfig();
    config.setModelProfile(modelId, profile);
    storeConfig(config);
}

QString DeckStorage::readModelIconCache(const QString &modelId) const
{
    if (modelId.isEmpty())
        return {};
    const QString value = m_store.value(IconPrefix + modelId);
    return isImageDataUrl(value) ? value : QString();
}

void DeckStorage::writeModelIconCache(const QString &modelId, const QString &dataUrl)
{
    if (modelId.isEmpty() || !isImageDataUrl(dataUrl))
        return;
    m_store.set(IconPrefix + modelId, dataUrl);
}

ModelAvatar DeckStorage::readModelAvatar(const QString &modelId) const
{
    return ModelAvatar::fromText(m_store.value(AvatarPrefix + modelId));
}

void DeckStorage::storeModelAvatar(const QString &modelId, const ModelAvatar &avatar)
{
    m_store.set(AvatarPrefix + modelId, avatar.toText());
}

QStringList DeckStorage::readCustomAccents() const
{
    const std::optional<Json> value = json::parse(m_store.value(CustomAccentsKey));
    QStringList out;
    if (!value || !value->is_array())
        return out;
    for (const Json &item : *value) {
        if (item.is_string() && out.size() < MaxCustomAccents)
            out.append(json::text(item.get_ref<const std::string &>()));
    }
    return out;
}

void DeckStorage::rememberCustomAccent(const QString &color)
{
    QStringList list = readCustomAccents();
    list.removeAll(color);
    list.prepend(color);
    while (list.size() > MaxCustomAccents)
        list.removeLast();
    m_store.set(CustomAccentsKey, json::dump(json::textArray(list)));
}

void DeckStorage::clearModelSettings(const QString &modelId)
{
    if (modelId.isEmpty())
        return;
    ControllerConfig config = loadConfig();
    if (config.removeModelProfile(modelId))
        storeConfig(config);
    m_store.remove(AvatarPrefix + modelId);
}

} // namespace quenza
