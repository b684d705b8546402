#include "DataFileText.h"

#include "deck/KeyValueStore.h"

#include <nlohmann/json.hpp>

#include <QHash>

namespace quenza {

namespace {

// Collects the top-level members of a JSON object in document order without building
// the document. A repeated name keeps its first place and takes the later value, as
// a JavaScript parser would; members whose value is not a string are left out.
class TopLevelStrings final : public nlohmann::json::json_sax_t {
public:
    bool topLevelIsObject = false;
    std::vector<std::pair<QString, std::optional<QString>>> members;

    bool null() override { return scalar(); }
    bool boolean(bool) override { return scalar(); }
    bool number_integer(number_integer_t) override { return scalar(); }
    bool number_unsigned(number_unsigned_t) override { return scalar(); }
    bool number_float(number_float_t, const string_t &) override { return scalar(); }
    bool binary(binary_t &) override { return scalar(); }
    bool string(string_t &value) override
    {
        if (m_depth == 1)
            assign(QString::fromStdString(value));
        return true;
    }
    bool start_object(std::size_t) override
    {
        if (m_depth == 0)
            topLevelIsObject = true;
        else if (m_depth == 1)
            assign(std::nullopt);
        ++m_depth;
        return true;
    }
    bool key(string_t &name) override
    {
        if (m_depth == 1)
            m_key = QString::fromStdString(name);
        return true;
    }
    bool end_object() override
    {
        --m_depth;
        return true;
    }
    bool start_array(std::size_t) override
    {
        if (m_depth == 1)
            assign(std::nullopt);
        ++m_depth;
        return true;
    }
    bool end_array() override
    {
        --m_depth;
        return true;
    }
    bool parse_error(std::size_t, const std::string &, const nlohmann::json::exception &) override { return false; }

private:
    bool scalar()
    {
        if (m_depth == 1)
            assign(std::nullopt);
        return true;
    }
    void assign(std::optional<QString> value)
    {
        const auto it = m_index.constFind(m_key);
        if (it != m_index.constEnd()) {
            members[*it].second = std::move(value);
            return;
        }
        m_index.insert(m_key, members.size());
        members.emplace_back(m_key, std::move(value));
    }

    int m_depth = 0;
    QString m_key;
    QHash<QString, std::size_t> m_index;
};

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

DataFileText::Entries DataFileText::read(const QString &text)
{
    TopLevelStrings parsed;
    Entries entries;
    // The reader below takes a NUL byte for the end of the text, where JSON allows
    // none: such a text is not JSON, as the Host's check says.
    if (text.contains(QChar(u'\0')))
        return entries;
    entries.isJson = nlohmann::json::sax_parse(text.toStdString(), &parsed);
    entries.isObject = entries.isJson && parsed.topLevelIsObject;
    if (entries.isObject)
        entries.members = std::move(parsed.members);
    return entries;
}

QString DataFileText::write(const KeyValueStore &store)
{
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
