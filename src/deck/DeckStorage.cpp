#include "DeckStorage.h"

#include "base/Logging.h"
#include "deck/ImageDataUrl.h"
#include "deck/KeyValueStore.h"

namespace quenza {

namespace {

// Shared text is the same text; otherwise compare the bytes.
bool sameText(const QByteArray &a, const QByteArray &b)
{
    return (a.constData() == b.constData() && a.size() == b.size()) || a == b;
}

std::optional<Json> parsed(const QByteArray &utf8)
{
    return json::parse(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// Nothing but white space, Unicode's included, as the text of the store reads it.
bool isBlank(const QByteArray &utf8)
{
    return QString::fromUtf8(utf8).trimmed().isEmpty();
}

// An object whose top-level members all have a type the configuration can use.
bool readsAsUsableConfig(const QByteArray &text)
{
    const std::optional<Json> value = parsed(text);
    return value && value->is_object() && ControllerConfig::unusableMembers(*value).isEmpty();
}

} // namespace

void DeckStorage::refreshCache() const
{
    const std::optional<QByteArray> text = m_store.getUtf8(ConfigKey);
    if (text && m_cachedConfig && sameText(*text, m_cachedText))
        return;
    m_pendingProfile.reset();
    m_profileText.clear();
    m_cachedConfig = ControllerConfig();
    m_cachedText.clear();
    m_cachedTextUnreadable = false;
    if (!text)
        return; // later matches only an empty text, which reads as the defaults too
    const std::optional<Json> stored = parsed(*text);
    if (stored && stored->is_object()) {
        m_cachedConfig = ControllerConfig::fromStored(*stored);
        if (const QStringList unusable = ControllerConfig::unusableMembers(*stored); !unusable.isEmpty()) {
            qCWarning(lcStorage) << "stored configuration members of the wrong type" << unusable
                                 << "are read as their defaults; keeping the stored text under" << UnreadableConfigKey
                                 << "before it is replaced";
            m_cachedTextUnreadable = true;
        }
    } else {
        qCWarning(lcStorage) << "stored configuration is not a readable object; using the defaults, and keeping"
                                " it under"
                             << UnreadableConfigKey << "before it is replaced";
        m_cachedTextUnreadable = !isBlank(*text);
    }
    m_cachedText = *text;
}

void DeckStorage::applyPendingProfile() const
{
    if (!m_pendingProfile)
        return;
    // The profile's layout matches the entry's, so the record and its text stay in step.
    m_cachedConfig->setModelProfile(m_pendingProfile->first, m_pendingProfile->second);
    m_pendingProfile.reset();
}

const ControllerConfig &DeckStorage::currentConfig() const
{
    refreshCache();
    applyPendingProfile();
    return *m_cachedConfig;
}

ControllerConfig DeckStorage::loadConfig() const
{
    return currentConfig();
}

void DeckStorage::storeConfig(const ControllerConfig &config)
{
    m_pendingProfile.reset();
    m_profileText.clear();
    // As the next read would see it, fix-ups included.
    m_cachedConfig = ControllerConfig::fromStored(config.json());
    storeCachedConfig();
}

void DeckStorage::storeCachedConfig()
{
    storeText(json::compact(m_cachedConfig->json()));
}

void DeckStorage::storeText(const std::string &utf8)
{
    keepUnreadableTextAside();
    // The cache's text is set before the store so that listeners reading it meet a match.
    m_cachedText = QByteArray(utf8.data(), qsizetype(utf8.size()));
    m_cachedTextUnreadable = false;
    m_store.setUtf8(ConfigKey, m_cachedText);
}

void DeckStorage::keepUnreadableTextAside()
{
    const std::optional<QByteArray> current = m_store.getUtf8(ConfigKey);
    if (!current)
        return;
    // The cache says how the text it belongs to read; any other text is read now. A blank
    // text holds no configuration to keep.
    const bool unreadable = sameText(*current, m_cachedText) ? m_cachedTextUnreadable
                                                             : !readsAsUsableConfig(*current) && !isBlank(*current);
    if (!unreadable)
        return;
    QString key = UnreadableConfigKey;
    for (int n = 2; m_store.contains(key); ++n)
        key = UnreadableConfigKey + QStringLiteral("-%1").arg(n);
    m_store.setUtf8(key, *current);
    qCWarning(lcStorage) << "kept the unreadable stored configuration as" << key;
}

void DeckStorage::patchConfig(const Json &fields)
{
    ControllerConfig config = currentConfig();
    config.set(fields);
    storeConfig(config);
}

std::optional<ModelProfile> DeckStorage::readModelProfile(const QString &modelId) const
{
    return currentConfig().modelProfile(modelId);
}

void DeckStorage::storeModelProfile(const QString &modelId, const ModelProfile &profile)
{
    refreshCache();
    if (m_profileText.fits(modelId, profile)) {
        // The entry keeps its members and their order: only the text is written now.
        m_pendingProfile.emplace(modelId, profile);
        storeText(m_profileText.text(profile));
        return;
    }
    // Only the model's profile changes, so the cached record is patched in place; the
    // read's fix-ups it holds stay as they are.
    applyPendingProfile();
    m_cachedConfig->setModelProfile(modelId, profile);
    storeCachedConfig();
    // The next saves of this profile splice their text around the entry laid out now.
    m_profileText.layOut(m_cachedConfig->json(), modelId, profile);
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

void DeckStorage::forgetCustomAccent(const QString &color)
{
    QStringList list = readCustomAccents();
    if (list.removeAll(color) > 0)
        m_store.set(CustomAccentsKey, json::dump(json::textArray(list)));
}

void DeckStorage::clearModelSettings(const QString &modelId)
{
    if (modelId.isEmpty())
        return;
    currentConfig();
    m_profileText.clear();
    if (m_cachedConfig->removeModelProfile(modelId))
        storeCachedConfig();
    m_store.remove(AvatarPrefix + modelId);
}

} // namespace quenza
