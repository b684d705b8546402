/*
 * Turns the flat member list from JsonObjectText into the store's names and text values, in a
 * single pass. An index from name to place lets a repeated name update its first entry, and the
 * flags record how much of the text the entries stand for.
 */
#include "DataFileText.h"

#include "base/JsonObjectText.h"

#include <QHash>

namespace quenza {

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
    // Starts true only for an object, and the loop can only clear it: one non-text value or one
    // repeated name is enough.
    entries.onlyDistinctTextMembers = entries.isObject;
    for (const JsonObjectText::Member &member : members) {
        QString name = JsonObjectText::unescape(member.name);
        std::optional<QByteArray> value;
        if (member.valueIsString)
            value = JsonObjectText::unescapeUtf8(member.value);
        else
            entries.onlyDistinctTextMembers = false;
        const auto it = index.constFind(name);
        if (it != index.constEnd()) {
            entries.onlyDistinctTextMembers = false;
            // A later value that is not text leaves no value here, even when the first was text.
            entries.members[*it].second = std::move(value);
            continue;
        }
        index.insert(name, entries.members.size());
        entries.members.emplace_back(std::move(name), std::move(value));
    }
    return entries;
}

} // namespace quenza
