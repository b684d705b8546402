/*
 * Translates between the data file's text and the store's keys and values. Reading leaves the JSON
 * scan to JsonObjectText, then unescapes names and text values and folds repeated names together.
 * Writing goes through the store twice, first to estimate the length and then to append, escaping
 * as it copies.
 */
#include "DataFileText.h"

#include "deck/KeyValueStore.h"

#include "base/JsonObjectText.h"

#include <QHash>

namespace quenza {

namespace {

// Appends text as a JSON string: quotes, backslashes and control characters escaped,
// everything else (non-ASCII included) as it is. Runs of plain characters are copied
// in one piece; this is the hot loop of every save.
void appendJsonString(QString &out, QStringView text)
{
    static constexpr char16_t hex[] = u"0123456789abcdef";
    out += QLatin1Char('"');
    const char16_t *const begin = text.utf16();
    const char16_t *const end = begin + text.size();
    const char16_t *runStart = begin;
    for (const char16_t *p = begin; p != end; ++p) {
        const char16_t c = *p;
        // Both halves of a surrogate pair are above 0x20 and count as plain, so the pair is copied
        // unchanged.
        if (c >= 0x20 && c != u'"' && c != u'\\')
            continue;
        out += QStringView(runStart, p);
        runStart = p + 1;
        switch (c) {
        case u'"': out += QLatin1String("\\\""); break;
        case u'\\': out += QLatin1String("\\\\"); break;
        case u'\b': out += QLatin1String("\\b"); break;
        case u'\f': out += QLatin1String("\\f"); break;
        case u'\n': out += QLatin1String("\\n"); break;
        case u'\r': out += QLatin1String("\\r"); break;
        case u'\t': out += QLatin1String("\\t"); break;
        default:
            out += QLatin1String("\\u00");
            out += QChar(hex[c >> 4]);
            out += QChar(hex[c & 0xF]);
        }
    }
    out += QStringView(runStart, end);
    out += QLatin1Char('"');
}

} // namespace

DataFileText::Entries DataFileText::read(QByteArrayView utf8)
{
    Entries entries;
    std::vector<JsonObjectText::Member> members;
    const JsonObjectText::Verdict verdict = JsonObjectText::members(utf8, members);
    entries.isJson = verdict != JsonObjectText::Verdict::NotJson;
    entries.isObject = verdict == JsonObjectText::Verdict::Object;
    // A repeated name keeps its first place and takes the later value, as a JavaScript
    // parser would.
    QHash<QString, std::size_t> index;
    entries.members.reserve(members.size());
    for (const JsonObjectText::Member &member : members) {
        QString name = JsonObjectText::unescape(member.name);
        std::optional<QString> value;
        if (member.valueIsString)
            value = JsonObjectText::unescape(member.value);
        const auto it = index.constFind(name);
        if (it != index.constEnd()) {
            // A later value that is not text clears the earlier one: {"a":"1","b":"2","a":3}
            // yields a without a value, then b with 2.
            entries.members[*it].second = std::move(value);
            continue;
        }
        // Must come before the emplace: the size is still the new member's place, and name has not
        // been moved from yet.
        index.insert(name, entries.members.size());
        entries.members.emplace_back(std::move(name), std::move(value));
    }
    return entries;
}

QString DataFileText::write(const KeyValueStore &store)
{
    // Two for the braces, then six per member for four quotes, a colon and a comma. Escapes are
    // not counted; the extra sixteenth reserved below leaves some room for them, and the string
    // grows if that is too little.
    qsizetype size = 2;
    for (const QString &key : store.keys())
        size += key.size() + store.value(key).size() + 6;
    QString out;
    out.reserve(size + size / 16);
    out += QLatin1Char('{');
    bool first = true;
    for (const QString &key : store.keys()) {
        if (!first)
            out += QLatin1Char(',');
        first = false;
        appendJsonString(out, key);
        out += QLatin1Char(':');
        appendJsonString(out, store.value(key));
    }
    out += QLatin1Char('}');
    return out;
}

} // namespace quenza
