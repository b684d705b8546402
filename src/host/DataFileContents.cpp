#include "DataFileContents.h"

#include "base/JsonPlainRun.h"

namespace quenza {

namespace {

// Appends UTF-8 text as a JSON string. Runs of plain bytes are copied in one piece.
void appendJsonString(QByteArray &out, const char *p, const char *end)
{
    static constexpr char hex[] = "0123456789abcdef";
    out += '"';
    for (;;) {
        const char *run = jsonPlainRunEnd(p, end);
        out.append(p, run - p);
        if (run == end)
            break;
        const char c = *run;
        p = run + 1;
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            out += "\\u00";
            out += hex[(c >> 4) & 0xF];
            out += hex[c & 0xF];
        }
    }
    out += '"';
}

} // namespace

QByteArray DataFileContents::toJson() const
{
    // Escapes are rare outside the configuration record: a sixteenth more room covers
    // them, and the buffer grows should a store of many quotes need more.
    qsizetype size = 2;
    for (const auto &[key, value] : m_entries)
        size += key.size() * 3 + value.size() + 6;
    QByteArray out;
    out.reserve(size + size / 16);
    out += '{';
    bool first = true;
    for (const auto &[key, value] : m_entries) {
        if (!first)
            out += ',';
        first = false;
        const QByteArray name = key.toUtf8();
        appendJsonString(out, name.constData(), name.constData() + name.size());
        out += ':';
        appendJsonString(out, value.constData(), value.constData() + value.size());
    }
    out += '}';
    return out;
}

} // namespace quenza
