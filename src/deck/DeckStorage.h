#pragma once

#include "deck/ControllerConfig.h"
#include "deck/ModelAvatar.h"
#include "deck/ProfileSaveText.h"

#include <optional>

namespace quenza {

class KeyValueStore;

// Reads and writes the deck's records in the KeyValueStore. Every write replaces one
// whole value; every read goes back to the stored text.
class DeckStorage {
public:
    static inline const QString ConfigKey = QStringLiteral("vts-multi-controller-config");
    // Where a stored configuration that does not read as an object, or holds top-level
    // members of a type it cannot use, is kept before it is replaced: this key, then with
    // "-2", "-3", ... appended.
    static inline const QString UnreadableConfigKey = QStringLiteral("vts-multi-controller-config.unreadable");
    static inline const QString AvatarPrefix = QStringLiteral("vts-avatar:");
    static inline const QString IconPrefix = QStringLiteral("vts-model-icon:");
    static inline const QString CustomAccentsKey = QStringLiteral("vts-custom-accents");
    static constexpr int MaxCustomAccents = 10;

    explicit DeckStorage(KeyValueStore &store) : m_store(store) {}
    KeyValueStore &store() const { return m_store; }

    // Defaults when nothing is stored or the text does not parse.
    ControllerConfig loadConfig() const;
    void storeConfig(const ControllerConfig &config);
    // Lays the fields over the loaded config (with its fix-ups) and stores the result.
    void patchConfig(const Json &fields);

    std::optional<ModelProfile> readModelProfile(const QString &modelId) const;
    // Replaces the model's profile; members of the stored profile this version does not know stay.
    void storeModelProfile(const QString &modelId, const ModelProfile &profile);

    QString readModelIconCache(const QString &modelId) const;
    void writeModelIconCache(const QString &modelId, const QString &dataUrl);

    ModelAvatar readModelAvatar(const QString &modelId) const;
    void storeModelAvatar(const QString &modelId, const ModelAvatar &avatar);

    // Colors #rrggbb, newest first.
    QStringList readCustomAccents() const;
    // Puts the color first, drops its older copy, keeps at most ten.
    void rememberCustomAccent(const QString &color);
    // Drops the color from the saved list.
    void forgetCustomAccent(const QString &color);

    // Removes the model's profile and avatar; keeps everything else, the cached icon included.
    void clearModelSettings(const QString &modelId);

private:
    // The configuration as a read of the stored text gives it; from the cache while the
    // stored text is still the one it was read from or written as.
    const ControllerConfig &currentConfig() const;
    // The same, except that a profile saved as text only is not laid into the record yet.
    void refreshCache() const;
    // Lays the profile saved as text only into the cached record.
    void applyPendingProfile() const;
    // Stores the cached configuration as it is (it already holds the read's fix-ups).
    void storeCachedConfig();
    void storeText(const std::string &utf8);
    // Keeps the stored configuration under the first free unreadable key when it does not
    // read as a usable object, so that writing a new one does not destroy it.
    void keepUnreadableTextAside();

    KeyValueStore &m_store;
    // The last configuration read or written with the exact text it belongs to, so that
    // every save after the first skips the parse and patches the record in place. Any
    // other stored text (an import, a clear, a write from elsewhere) is read afresh.
    mutable QByteArray m_cachedText;
    mutable std::optional<ControllerConfig> m_cachedConfig;
    // The cached text did not read as a usable object (the record holds defaults in its place).
    mutable bool m_cachedTextUnreadable = false;
    // Saves of one model's profile in a row write their text by splicing and leave the
    // record alone; the last of them is laid into the record when something reads it.
    mutable std::optional<std::pair<QString, ModelProfile>> m_pendingProfile;
    mutable ProfileSaveText m_profileText;
};

} // namespace quenza
