#pragma once

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace quenza {

// The flat text key → text value map in which everything persistent lives.
// Keys enumerate in insertion order; replacing a value keeps the key's place.
// Values are held in UTF-8, as the data file holds them: they are mostly pictures in
// base64, one byte a character, and a save writes them out as they are.
class KeyValueStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<QString> get(const QString &key) const;
    QString value(const QString &key, const QString &fallback = {}) const;
    // The value as stored, shared rather than copied.
    std::optional<QByteArray> getUtf8(const QString &key) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    const QStringList &keys() const { return m_keys; }
    int size() const { return int(m_keys.size()); }
    std::vector<std::pair<QString, QString>> entries() const;
    // Every entry as stored, in key order. The values share the store's buffers: taking
    // them copies no text, and later changes to the store leave them as they were.
    std::vector<std::pair<QString, QByteArray>> utf8Entries() const;

    void set(const QString &key, const QString &value);
    // The value must be valid UTF-8.
    void setUtf8(const QString &key, QByteArray value);
    void remove(const QString &key);
    void clear();

signals:
    // After every operation that changed the contents; setting a key to the value it
    // holds, removing a missing key or clearing an empty store changes nothing.
    void changed();

private:
    QStringList m_keys;
    QHash<QString, QByteArray> m_values;
};

} // namespace quenza
