/*
 * Holds the text entries in two containers that must contain the same keys: m_values for lookup
 * and m_keys for insertion order. Each mutator updates both before it emits changed(), so a
 * connected slot sees a consistent store. Calls that alter nothing return early without the
 * signal.
 */
#include "KeyValueStore.h"

namespace quenza {

std::optional<QString> KeyValueStore::get(const QString &key) const
{
    // Tells a missing key from one that holds empty text, which value() with its default fallback
    // cannot.
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

QString KeyValueStore::value(const QString &key, const QString &fallback) const
{
    return m_values.value(key, fallback);
}

std::vector<std::pair<QString, QString>> KeyValueStore::entries() const
{
    std::vector<std::pair<QString, QString>> out;
    out.reserve(m_keys.size());
    for (const QString &key : m_keys)
        out.emplace_back(key, m_values.value(key));
    return out;
}

void KeyValueStore::set(const QString &key, const QString &value)
{
    auto it = m_values.find(key);
    if (it == m_values.end()) {
        m_keys.append(key);
        m_values.insert(key, value);
    } else {
        // Shared text is the same text; otherwise compare the characters.
        if ((it->constData() == value.constData() && it->size() == value.size()) || *it == value)
            return;
        *it = value;
    }
    emit changed();
}

void KeyValueStore::remove(const QString &key)
{
    if (!m_values.remove(key))
        return;
    // Searches the key list from the front, so the cost grows with the number of keys.
    m_keys.removeOne(key);
    emit changed();
}

void KeyValueStore::clear()
{
    if (m_keys.isEmpty())
        return;
    m_keys.clear();
    m_values.clear();
    emit changed();
}

} // namespace quenza
