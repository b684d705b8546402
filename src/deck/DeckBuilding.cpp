/*
 * Builds the deck's cards from the parsed hotkey list and reconciles stored orders, pins and tabs
 * with what that list holds now. Categories come from bracketed name prefixes, and the same prefix
 * text serves as category id and as a card's category, which is how the two find each other. The
 * functions keep no state between calls: they return new values, except moveOnto, which edits the
 * list it is given.
 */
#include "DeckBuilding.h"

#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace quenza::deck {

namespace {

QString hotkeyId(const Json &vtsHotkey)
{
    const Json *id = json::member(vtsHotkey, "hotkeyID");
    return id ? json::asText(*id) : QString();
}

} // namespace

namespace {
const QString NoKeysText = QStringLiteral("\u2014");
} // namespace

// Each element gives its keyString, or the text of its keyID when that is empty. An element with
// neither still adds an empty part, so its separator shows.
QString keyComboText(const Json &vtsHotkey)
{
    const Json *combination = json::member(vtsHotkey, "keyCombination");
    if (!combination || !combination->is_array() || combination->empty())
        return NoKeysText;
    QStringList parts;
    for (const Json &element : *combination) {
        const QString keyString = json::textOr(element, "keyString");
        const Json *keyId = json::member(element, "keyID");
        parts.append(!keyString.isEmpty() ? keyString : keyId ? json::asText(*keyId) : QString());
    }
    return parts.join(QLatin1String(" + "));
}

QString spokenHotkeyName(const QString &name, const QString &keyText)
{
    if (!name.isEmpty())
        return name;
    return keyText == NoKeysText ? QString() : keyText;
}

std::optional<QString> categoryPrefix(const QString &name)
{
    // The brackets need not be of one kind: "【Face] Smile" gives "Face" as "[Face] Smile" does.
    // The Unicode option lets \s also skip white space such as the ideographic space before the
    // bracket.
    static const QRegularExpression prefix(QStringLiteral("^\\s*[\u3010\\[]([^\u3011\\]]+)[\u3011\\]]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch match = prefix.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    const QString category = match.captured(1).trimmed();
    // A name such as "[ ] Wave" matches the pattern but trims to nothing, so it counts as having
    // no prefix.
    if (category.isEmpty())
        return std::nullopt;
    return category;
}

std::vector<HotkeyCategory> prefixCategories(const Json &vtsHotkeys)
{
    std::vector<HotkeyCategory> out;
    if (!vtsHotkeys.is_array())
        return out;
    QSet<QString> seen;
    for (const Json &hotkey : vtsHotkeys) {
        const std::optional<QString> category = categoryPrefix(json::textOr(hotkey, "name"));
        if (!category || seen.contains(*category))
            continue;
        seen.insert(*category);
        HotkeyCategory c;
        c.id = *category;
        c.name = *category;
        out.push_back(std::move(c));
    }
    return out;
}

// Entries that are not objects get no card, so a card's place can differ from its entry's place in
// the input. The pin comes from pinnedIds, not from the stored settings.
std::vector<DeckHotkey> buildDeckHotkeys(const Json &vtsHotkeys, const QHash<QString, HotkeyMeta> &meta,
                                         const QStringList &pinnedIds)
{
    std::vector<DeckHotkey> out;
    if (!vtsHotkeys.is_array())
        return out;
    out.reserve(vtsHotkeys.size());
    const QSet<QString> pinned(pinnedIds.begin(), pinnedIds.end());
    static const HotkeyMeta noMeta;
    for (const Json &entry : vtsHotkeys) {
        if (!entry.is_object())
            continue;
        DeckHotkey h;
        h.id = hotkeyId(entry);
        h.name = json::textOr(entry, "name");
        h.type = json::textOr(entry, "type");
        h.file = json::optionalText(entry, "file");
        h.key = keyComboText(entry);
        auto it = meta.constFind(h.id);
        const HotkeyMeta &m = it == meta.constEnd() ? noMeta : *it;
        h.enabled = m.enabled;
        h.locked = m.locked;
        h.cooldown = m.cooldown;
        h.autorevert = m.autorevert;
        h.conditions = m.conditions;
        h.icon = m.icon;
        h.pinned = pinned.contains(h.id);
        h.categoryOverride = m.categoryOverride;
        // With the override set, the stored category wins even when it is empty, so a card named
        // "[Face] Smile" can stay without one.
        h.cat = m.categoryOverride ? m.cat : categoryPrefix(h.name);
        h.metaSource = m.source;
        out.push_back(std::move(h));
    }
    return out;
}

// Skips the same entries as buildDeckHotkeys, so ids and cards match place by place; repeated and
// empty ids stay.
QStringList hotkeyIds(const Json &vtsHotkeys)
{
    QStringList ids;
    if (!vtsHotkeys.is_array())
        return ids;
    for (const Json &entry : vtsHotkeys) {
        if (entry.is_object())
            ids.append(hotkeyId(entry));
    }
    return ids;
}

// Stored c, x, a with current a, b, c gives c, a, b: x is gone from the model and b is new.
// Without a stored order, current is returned as it is, repeats included.
QStringList mergeOrder(const std::optional<QStringList> &stored, const QStringList &current)
{
    if (!stored)
        return current;
    const QSet<QString> currentIds(current.begin(), current.end());
    QSet<QString> placed;
    QStringList out;
    out.reserve(current.size());
    for (const QString &id : *stored) {
        if (currentIds.contains(id) && !placed.contains(id)) {
            placed.insert(id);
            out.append(id);
        }
    }
    for (const QString &id : current) {
        if (!placed.contains(id)) {
            placed.insert(id);
            out.append(id);
        }
    }
    return out;
}

// Stored a, x, b with x unlisted and deck pins b, a, c gives b, x, a, c: the listed places are
// refilled in deck order around x, and c is left over for the end.
QStringList mergePins(const QStringList &stored, const QStringList &deckPins,
                      const std::function<bool(const QString &)> &isListed)
{
    QStringList listedPins;
    QSet<QString> seen;
    for (const QString &id : deckPins) {
        if (isListed(id) && !seen.contains(id)) {
            seen.insert(id);
            listedPins.append(id);
        }
    }
    QStringList out;
    out.reserve(stored.size() + listedPins.size());
    qsizetype next = 0;
    for (const QString &id : stored) {
        if (isListed(id)) {
            // With fewer deck pins than listed places, the surplus places close up, which is how
            // an unpinned hotkey leaves the stored list.
            if (next < listedPins.size())
                out.append(listedPins[next++]);
        } else if (!seen.contains(id)) {
            seen.insert(id);
            out.append(id);
        }
    }
    while (next < listedPins.size())
        out.append(listedPins[next++]);
    return out;
}

bool moveOnto(QStringList &ids, const QString &moved, const QString &target)
{
    const qsizetype from = ids.indexOf(moved);
    const qsizetype to = ids.indexOf(target);
    if (from < 0 || to < 0)
        return false;
    ids.removeAt(from);
    // The target's place was taken before the removal, so a move down lands after the target and a
    // move up before it. In a, b, c, d, a onto c gives b, c, a, d, while d onto b gives a, d, b,
    // c.
    ids.insert(to, moved);
    return true;
}

// Must agree with moveOnto. For from 0 and to 2, places 0, 1, 2, 3 become 2, 0, 1, 3; for from 3
// and to 1 they become 0, 2, 3, 1.
int placeAfterMove(int index, int from, int to)
{
    if (from < 0 || to < 0 || index == from)
        return index == from && to >= 0 ? to : index;
    if (from < to && index > from && index <= to)
        return index - 1;
    if (to < from && index >= to && index < from)
        return index + 1;
    return index;
}

QString listedTab(const QString &activeTab, const std::vector<DeckHotkey> &hotkeys,
                  const std::vector<HotkeyCategory> &categories)
{
    const QString all = QStringLiteral("all");
    if (activeTab == all)
        return all;
    // An empty category text counts as no category, just like a missing one.
    const auto uncategorized = [](const DeckHotkey &h) { return !h.cat || h.cat->isEmpty(); };
    const auto isActive = [&](const HotkeyCategory &c) { return c.id == activeTab; };
    const bool listed = activeTab == QLatin1String("uncat")
        ? std::any_of(hotkeys.begin(), hotkeys.end(), uncategorized)
        : std::any_of(categories.begin(), categories.end(), isActive);
    return listed ? activeTab : all;
}

} // namespace quenza::deck
