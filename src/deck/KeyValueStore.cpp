/*
 * Keeps each value as UTF-8 bytes in a hash and the order of the keys in a separate list, so
 * inserting, removing and clearing must touch both. Text goes through toUtf8() on the way in and
 * decoded() on the way out, while the Utf8 methods pass the stored byte arrays along. The mutators
 * return early when nothing would differ, and emit changed() only after both containers agree
 * again, so a slot may read the store.
 */
#include "KeyValueStore.h"

#include <QStringDecoder>

namespace quenza {

namespace {

// A byte-order mark that opens a value is text like any other character here
// (QString::fromUtf8 would drop it).
QString decoded(const QByteArray &utf8)
{
    // Stateless fits a decoder made for one complete value: nothing is held back for a later call.
    return QStringDecoder(QStringDecoder::Utf8,
                          QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom)
        .decode(utf8);
}

} // namespace

std::optional<QString> KeyValueStore::get(const QString &key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return decoded(*it);
}

QString KeyValueStore::value(const QString &key, const QString &fallback) const
{
    auto it = m_values.constFind(key);
    return it == m_values.constEnd() ? fallback : decoded(*it);
}

std::optional<QByteArray> KeyValueStore::getUtf8(const QString &key) const
{
    auto it = m_values.constFind(key);
    if (it == m_values.constEnd())
        return std::nullopt;
    return *it;
}

std::vector<std::pair<QString, QString>> KeyValueStore::entries() const
{
    std::vector<std::pair<QString, QString>> out;
    out.reserve(m_keys.size());
    // The list drives the loop because QHash iterates in no useful order.
    for (const QString &key : m_keys)
        out.emplace_back(key, decoded(m_values.value(key)));
    return out;
}

std::vector<std::pair<QString, QByteArray>> KeyValueStore::utf8Entries() const
{
    std::vector<std::pair<QString, QByteArray>> out;
    out.reserve(m_keys.size());
    for (const QString &key : m_keys)
        out.emplace_back(key, m_values.value(key));
    return out;
}

void KeyValueStore::set(const QString &key, const QString &value)
{
    setUtf8(key, value.toUtf8());
}

void KeyValueStore::setUtf8(const QString &key, QByteArray value)
{
    auto it = m_values.find(key);
    // Only a key the hash lacks is appended, which keeps m_keys free of duplicates.
    if (it == m_values.end()) {
        m_keys.append(key);
        m_values.insert(key, std::move(value));
    } else {
        // Shared text is the same text; otherwise compare the bytes.
        if ((it->constData() == value.constData() && it->size() == value.size()) || *it == value)
            return;
        *it = std::move(value);
    }
    emit changed();
}

void KeyValueStore::remove(const QString &key)
{
    if (!m_values.remove(key))
        return;
    // One removal is enough, since a key is listed at most once.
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
