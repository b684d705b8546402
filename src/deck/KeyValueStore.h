#pragma once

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
class KeyValueStore : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    std::optional<QString> get(const QString &key) const;
    QString value(const QString &key, const QString &fallback = {}) const;
    bool contains(const QString &key) const { return m_values.contains(key); }
    const QStringList &keys() const { return m_keys; }
    int size() const { return int(m_keys.size()); }
    std::vector<std::pair<QString, QString>> entries() const;

    void set(const QString &key, const QString &value);
    void remove(const QString &key);
    void clear();

signals:
    // After every operation that changed the contents; setting a key to the value it
    // holds, removing a missing key or clearing an empty store changes nothing.
    void changed();

private:
    QStringList m_keys;
    QHash<QString, QString> m_values;
};

} // namespace quenza
