/*
 * Builds the short key text of a hotkey entry from a model file, such as "Ctrl + A". keyList
 * collects the raw keys from whichever field holds them, rawKeyName turns codes into key names,
 * and keyDisplayName shortens those names for display. Keys that mean "none" end up as empty text
 * and are left out by modelKeyText. The only shared state is constant tables and patterns, built
 * on first use.
 */
#include "ModelKeyText.h"

#include <QHash>
#include <QRegularExpression>

#include <cmath>

namespace quenza {

namespace {

// Windows virtual-key codes that model files may hold instead of key names.
QString keyCodeName(qint64 code)
{
    switch (code) {
    case 9: return QStringLiteral("Tab");
    case 27: return QStringLiteral("Escape");
    case 32: return QStringLiteral("Space");
    case 37: return QStringLiteral("Left");
    case 38: return QStringLiteral("Up");
    case 39: return QStringLiteral("Right");
    case 40: return QStringLiteral("Down");
    case 46: return QStringLiteral("Delete");
    case 160: return QStringLiteral("LeftShift");
    case 161: return QStringLiteral("RightShift");
    case 162: return QStringLiteral("LeftControl");
    case 163: return QStringLiteral("RightControl");
    case 164: return QStringLiteral("Alt");
    default: break;
    }
    // Digits and letters have the same codes as their characters, so 53 gives "5" and 65 gives
    // "A".
    if (code >= 48 && code <= 57)
        return QString(QChar(char16_t('0' + (code - 48))));
    if (code >= 65 && code <= 90)
        return QString(QChar(char16_t('A' + (code - 65))));
    // Code 112 gives F1 and 123 gives F12.
    if (code >= 112 && code <= 123)
        return QStringLiteral("F%1").arg(code - 111);
    // Empty text means an unknown code; callers decide what to show instead.
    return {};
}

const QHash<QString, QString> &shortNames()
{
    // The lookup is case-sensitive and matches whole names. The names that keyCodeName returns go
    // through it as well, so code 162 becomes "LeftControl" and then "Ctrl".
    static const QHash<QString, QString> table{
        {QStringLiteral("LeftControl"), QStringLiteral("Ctrl")},
        {QStringLiteral("RightControl"), QStringLiteral("Ctrl")},
        {QStringLiteral("LeftShift"), QStringLiteral("Shift")},
        {QStringLiteral("RightShift"), QStringLiteral("Shift")},
        {QStringLiteral("CharacterShift"), QStringLiteral("Shift")},
        {QStringLiteral("LeftAlt"), QStringLiteral("Alt")},
        {QStringLiteral("RightAlt"), QStringLiteral("Alt")},
        {QStringLiteral("Alt"), QStringLiteral("Alt")},
        {QStringLiteral("CharacterAlt"), QStringLiteral("Alt")},
        {QStringLiteral("LeftMeta"), QStringLiteral("Win")},
        {QStringLiteral("RightMeta"), QStringLiteral("Win")},
        {QStringLiteral("LeftWindows"), QStringLiteral("Win")},
        {QStringLiteral("RightWindows"), QStringLiteral("Win")},
        {QStringLiteral("LeftCommand"), QStringLiteral("Cmd")},
        {QStringLiteral("RightCommand"), QStringLiteral("Cmd")},
        {QStringLiteral("Return"), QStringLiteral("Enter")},
        {QStringLiteral("Escape"), QStringLiteral("Esc")},
        {QStringLiteral("Space"), QStringLiteral("Space")},
        {QStringLiteral("Tab"), QStringLiteral("Tab")},
        {QStringLiteral("Backspace"), QStringLiteral("Bksp")},
        {QStringLiteral("Delete"), QStringLiteral("Del")},
        {QStringLiteral("ArrowUp"), QStringLiteral("\u2191")},
        {QStringLiteral("Up"), QStringLiteral("\u2191")},
        {QStringLiteral("ArrowDown"), QStringLiteral("\u2193")},
        {QStringLiteral("Down"), QStringLiteral("\u2193")},
        {QStringLiteral("ArrowLeft"), QStringLiteral("\u2190")},
        {QStringLiteral("Left"), QStringLiteral("\u2190")},
        {QStringLiteral("ArrowRight"), QStringLiteral("\u2192")},
        {QStringLiteral("Right"), QStringLiteral("\u2192")},
        {QStringLiteral("LeftMouseButton"), QStringLiteral("MsL")},
        {QStringLiteral("RightMouseButton"), QStringLiteral("MsR")},
        {QStringLiteral("MiddleMouseButton"), QStringLiteral("MsM")},
    };
    return table;
}

bool isNoKey(const QString &trimmed)
{
    // Expects text without surrounding white space; " none " would not match.
    return trimmed.isEmpty() || trimmed.compare(QLatin1String("NONE"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("NULL"), Qt::CaseInsensitive) == 0
        || trimmed.compare(QLatin1String("NULLKEY"), Qt::CaseInsensitive) == 0;
}

QString rawKeyName(const Json &key)
{
    if (key.is_number()) {
        const double value = key.get<double>();
        // The range is checked before the cast, because converting a double too large for qint64
        // is undefined. 65.0 passes and gives "A"; 65.5 gives no key.
        if (std::trunc(value) != value || value < 0 || value > 1000)
            return {};
        return keyCodeName(qint64(value));
    }
    if (!key.is_string())
        return {};
    const QString text = json::text(key.get_ref<const std::string &>()).trimmed();
    static const QRegularExpression hex(QStringLiteral("^0[xX][0-9a-fA-F]+$"));
    static const QRegularExpression decimal(QStringLiteral("^[0-9]{1,4}$"));
    if (hex.match(text).hasMatch()) {
        bool ok = false;
        const qulonglong code = text.mid(2).toULongLong(&ok, 16);
        // A hex number too long for 64 bits clears ok. Such a text, like one with an unknown code,
        // is shown as written, while "0x41" becomes 65 and then "A".
        const QString name = ok && code <= 1000 ? keyCodeName(qint64(code)) : QString();
        return name.isEmpty() ? text : name;
    }
    // At most four digits, so the conversion cannot overflow. "65" gives "A"; "5" has no name as a
    // code and stays "5".
    if (decimal.match(text).hasMatch()) {
        const QString name = keyCodeName(text.toLongLong());
        if (!name.isEmpty())
            return name;
    }
    return text;
}

// The key list of an entry: its triggers, else the first usable alternative field.
std::vector<Json> keyList(const Json &entry)
{
    std::vector<Json> keys;
    if (const Json *triggers = json::member(entry, "Triggers"); triggers && triggers->is_object()) {
        for (const char *name : {"Trigger1", "Trigger2", "Trigger3"}) {
            const Json *t = json::member(*triggers, name);
            if (!t || !t->is_string())
                continue;
            const QString trimmed = json::text(t->get_ref<const std::string &>()).trimmed();
            // Unused triggers are dropped here, so that an entry with nothing but "None" in its
            // triggers falls through to the other fields.
            if (!isNoKey(trimmed.toUpper()))
                keys.emplace_back(json::utf8(trimmed));
        }
        if (!keys.empty())
            return keys;
    }
    // The order is the priority: the first field with a non-empty list or non-blank text wins, and
    // later ones are not read. An empty list or a value of another type moves on to the next
    // field.
    for (const char *field :
         {"KeyCodes", "KeyCombination", "KeyCombinations", "Keys", "Keybinding", "keyCombination", "keyCodes"}) {
        const Json *value = json::member(entry, field);
        if (!value)
            continue;
        if (value->is_array() && !value->empty()) {
            for (const Json &element : *value) {
                if (!element.is_object()) {
                    // Numbers and text are kept as they are, since rawKeyName handles both.
                    keys.push_back(element);
                    continue;
                }
                const Json *inner = nullptr;
                for (const char *k : {"keyID", "key", "Key"}) {
                    inner = json::member(element, k);
                    if (inner && !inner->is_null())
                        break;
                    // Without this reset, a null member found last would be taken for the key.
                    inner = nullptr;
                }
                // An object without a usable member adds empty text, which modelKeyText later
                // drops.
                keys.push_back(inner ? *inner : Json(""));
            }
            return keys;
        }
        if (value->is_string()) {
            const QString text = json::text(value->get_ref<const std::string &>());
            if (text.trimmed().isEmpty())
                continue;
            // "LeftControl + A" gives two keys. Empty parts, as in "A+", are added too and vanish
            // when the text is built.
            if (text.contains(QLatin1Char('+'))) {
                for (const QString &part : text.split(QLatin1Char('+')))
                    keys.emplace_back(json::utf8(part.trimmed()));
            } else {
                keys.emplace_back(json::utf8(text.trimmed()));
            }
            return keys;
        }
    }
    return keys;
}

} // namespace

QString keyDisplayName(const Json &key)
{
    const QString name = rawKeyName(key).trimmed();
    if (isNoKey(name))
        return {};
    // The table comes before the prefix rules, so an exact name takes precedence over them.
    if (auto it = shortNames().constFind(name); it != shortNames().constEnd())
        return *it;
    // "Numpad5" becomes "Num5", as the prefix is six characters long.
    if (name.startsWith(QLatin1String("Numpad")))
        return QStringLiteral("Num") + name.mid(6);
    // What follows the prefix is shown as trimmed as any other name.
    if (name.startsWith(QLatin1String("Key")))
        return name.mid(3).trimmed();
    if (name.size() == 1)
        return name.toUpper();
    return name;
}

QString modelKeyText(const Json &hotkeyEntry)
{
    QStringList parts;
    for (const Json &key : keyList(hotkeyEntry)) {
        const QString display = keyDisplayName(key);
        if (!display.isEmpty())
            parts.append(display);
    }
    // An entry with no usable key gives empty text. Triggers "LeftControl" and "KeyA" give "Ctrl +
    // A".
    return parts.join(QLatin1String(" + "));
}

} // namespace quenza
