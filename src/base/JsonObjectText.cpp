#include "JsonObjectText.h"

#include "base/AsciiBlock.h"
#include "base/JsonPlainRun.h"

#include <QStringDecoder>

#include <cstring>
#include <vector>

namespace quenza {

namespace {

// An iterative validator: nesting depth costs heap, never stack.
class Validator {
public:
    // members, when given, receives the top-level object's members.
    Validator(const char *begin, const char *end, std::vector<JsonObjectText::Member> *members)
        : m_p(begin), m_end(end), m_members(members)
    {
    }

    bool run(char &firstToken)
    {
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        skipSpace();
        if (m_p == m_end)
            return false;
        firstToken = *m_p;
        if (!value())
            return false;
        skipSpace();
        return m_p == m_end;
    }

private:
    enum class Frame : char { Object, Array };

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    bool literal(const char *word, size_t length)
    {
        if (size_t(m_end - m_p) < length || std::memcmp(m_p, word, length) != 0)
            return false;
        m_p += length;
        return true;
    }

    bool digits()
    {
        const char *start = m_p;
        while (m_p != m_end && *m_p >= '0' && *m_p <= '9')
            ++m_p;
        return m_p != start;
    }

    bool number()
    {
        if (m_p != m_end && *m_p == '-')
            ++m_p;
        if (m_p == m_end)
            return false;
        if (*m_p == '0')
            ++m_p;
        else if (!digits())
            return false;
        if (m_p != m_end && *m_p == '.') {
            ++m_p;
            if (!digits())
                return false;
        }
        if (m_p != m_end && (*m_p == 'e' || *m_p == 'E')) {
            ++m_p;
            if (m_p != m_end && (*m_p == '+' || *m_p == '-'))
                ++m_p;
            if (!digits())
                return false;
        }
        return true;
    }

    int hex4()
    {
        if (m_end - m_p < 4)
            return -1;
        int code = 0;
        for (int i = 0; i < 4; ++i) {
            const char c = *m_p++;
            code <<= 4;
            if (c >= '0' && c <= '9')
                code |= c - '0';
            else if (c >= 'a' && c <= 'f')
                code |= c - 'a' + 10;
            else if (c >= 'A' && c <= 'F')
                code |= c - 'A' + 10;
            else
                return -1;
        }
        return code;
    }

    // After the opening quote.
    bool string()
    {
        for (;;) {
            m_p = jsonPlainRunEnd(m_p, m_end);
            if (m_p == m_end || static_cast<unsigned char>(*m_p) < 0x20)
                return false;
            if (*m_p++ == '"')
                return true;
            if (m_p == m_end)
                return false;
            switch (*m_p++) {
            case '"':
            case '\\':
            case '/':
            case 'b':
            case 'f':
            case 'n':
            case 'r':
            case 't': break;
            case 'u': {
                const int code = hex4();
                if (code < 0 || (code >= 0xDC00 && code <= 0xDFFF))
                    return false;
                if (code >= 0xD800 && code <= 0xDBFF) {
                    if (!literal("\\u", 2))
                        return false;
                    const int low = hex4();
                    if (low < 0xDC00 || low > 0xDFFF)
                        return false;
                }
                break;
            }
            default: return false;
            }
        }
    }

    bool scalar()
    {
        switch (*m_p) {
        case '"': ++m_p; return string();
        case 't': return literal("true", 4);
        case 'f': return literal("false", 5);
        case 'n': return literal("null", 4);
        default: return number();
        }
    }

    bool value()
    {
        std::vector<Frame> stack;
        for (;;) {
            // Here a value must start.
            skipSpace();
            if (m_p == m_end)
                return false;
            if (stack.size() == 1 && stack.front() == Frame::Object) {
                if (*m_p != '"')
                    m_onlyTextMembers = false;
                m_memberValue = m_p;
            }
            if (*m_p == '{' || *m_p == '[') {
                const bool isObject = *m_p == '{';
                ++m_p;
                skipSpace();
                if (m_p != m_end && *m_p == (isObject ? '}' : ']')) {
                    ++m_p; // empty container: a complete value
                } else {
                    stack.push_back(isObject ? Frame::Object : Frame::Array);
                    if (isObject && !memberName(stack.size() == 1))
                        return false;
                    continue;
                }
            } else if (!scalar()) {
                return false;
            }
            // A value is complete: close containers or move to the next element.
            for (;;) {
                if (stack.empty())
                    return true;
                if (stack.size() == 1 && m_memberValue)
                    endMember();
                skipSpace();
                if (m_p == m_end)
                    return false;
                const char c = *m_p++;
                if (c == ',') {
                    if (stack.back() == Frame::Object && !memberName(stack.size() == 1))
                        return false;
                    break;
                }
                if (c != (stack.back() == Frame::Object ? '}' : ']'))
                    return false;
                stack.pop_back();
            }
        }
    }

    // The top-level member whose value ends here.
    void endMember()
    {
        if (m_members) {
            const bool isString = *m_memberValue == '"';
            const char *begin = isString ? m_memberValue + 1 : m_memberValue;
            const char *end = isString ? m_p - 1 : m_p;
            m_members->push_back({m_memberName, QByteArrayView(begin, end), isString});
        }
        m_memberValue = nullptr;
    }

    // `"name" :` inside an object.
    bool memberName(bool topLevel)
    {
        skipSpace();
        if (m_p == m_end || *m_p != '"')
            return false;
        const char *name = ++m_p;
        if (!string())
            return false;
        if (topLevel)
            m_memberName = QByteArrayView(name, m_p - 1);
        skipSpace();
        if (m_p == m_end || *m_p != ':')
            return false;
        ++m_p;
        return true;
    }

public:
    bool onlyTextMembers() const { return m_onlyTextMembers; }

private:
    const char *m_p;
    const char *m_end;
    std::vector<JsonObjectText::Member> *m_members;
    // The top-level member being read: its name, and where its value starts.
    QByteArrayView m_memberName;
    const char *m_memberValue = nullptr;
    bool m_onlyTextMembers = true;
};

// The text of one JSON escape after its backslash; \u escapes are handled by the caller.
char16_t simpleEscape(char c)
{
    switch (c) {
    case 'b': return u'\b';
    case 'f': return u'\f';
    case 'n': return u'\n';
    case 'r': return u'\r';
    case 't': return u'\t';
    default: return char16_t(c); // '"', '\\' and '/' stand for themselves
    }
}

// Appends valid UTF-8 to `out`. Stored texts are mostly ASCII (pictures in base64),
// widened here 32 bytes at a time in a loop the compiler turns into vector code. The
// rest goes through Qt's decoder, told to keep a byte-order mark that opens a run
// (QString::fromUtf8 would drop it: it is text here like any other character).
QChar *appendUtf8(QChar *out, const char *p, const char *end)
{
    while (p != end) {
        for (; end - p >= AsciiBlock::Size && AsciiBlock::at(p); p += AsciiBlock::Size, out += AsciiBlock::Size) {
            for (qsizetype i = 0; i < AsciiBlock::Size; ++i)
                out[i] = QChar(char16_t(p[i]));
        }
        const char *ascii = p;
        while (ascii != end && static_cast<unsigned char>(*ascii) < 0x80)
            ++ascii;
        for (; p != ascii; ++p)
            *out++ = QChar(char16_t(*p));
        // Up to the next ASCII byte, which never stands inside a character.
        const char *other = p;
        while (other != end && static_cast<unsigned char>(*other) >= 0x80)
            ++other;
        if (other != p) {
            QStringDecoder decoder(QStringDecoder::Utf8,
                                   QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
            out = decoder.appendToBuffer(out, QByteArrayView(p, other));
            p = other;
        }
    }
    return out;
}

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    return (c | 0x20) - 'a' + 10;
}

// Four hex digits that check() accepted.
char32_t hex4At(const char *h)
{
    return char32_t((hexDigit(h[0]) << 12) | (hexDigit(h[1]) << 8) | (hexDigit(h[2]) << 4) | hexDigit(h[3]));
}

char *appendCodePoint(char *out, char32_t code)
{
    if (code < 0x80) {
        *out++ = char(code);
    } else if (code < 0x800) {
        *out++ = char(0xC0 | (code >> 6));
        *out++ = char(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out++ = char(0xE0 | (code >> 12));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    } else {
        *out++ = char(0xF0 | (code >> 18));
        *out++ = char(0x80 | ((code >> 12) & 0x3F));
        *out++ = char(0x80 | ((code >> 6) & 0x3F));
        *out++ = char(0x80 | (code & 0x3F));
    }
    return out;
}

} // namespace

JsonObjectText::Verdict JsonObjectText::check(QByteArrayView utf8, bool *onlyTextMembers)
{
    char first = 0;
    Validator validator(utf8.data(), utf8.data() + utf8.size(), nullptr);
    const bool valid = validator.run(first);
    if (onlyTextMembers)
        *onlyTextMembers = valid && first == '{' && validator.onlyTextMembers();
    if (!valid)
        return Verdict::NotJson;
    return first == '{' ? Verdict::Object : Verdict::NotObject;
}

JsonObjectText::Verdict JsonObjectText::members(QByteArrayView utf8, std::vector<Member> &members)
{
    members.clear();
    char first = 0;
    Validator validator(utf8.data(), utf8.data() + utf8.size(), &members);
    if (!validator.run(first)) {
        members.clear();
        return Verdict::NotJson;
    }
    return first == '{' ? Verdict::Object : Verdict::NotObject;
}

QString JsonObjectText::unescape(QByteArrayView written)
{
    if (written.isEmpty()) // an empty view may have no data at all, which memchr must not see
        return QString();
    const char *p = written.data();
    const char *const end = p + written.size();
    // Never longer in UTF-16 than in UTF-8: each byte gives at most one code unit.
    QString text(written.size(), Qt::Uninitialized);
    QChar *out = text.data();
    // The runs between escapes end before an ASCII backslash, so none splits a character.
    for (const char *backslash; (backslash = static_cast<const char *>(std::memchr(p, '\\', size_t(end - p))));) {
        out = appendUtf8(out, p, backslash);
        const char c = backslash[1];
        if (c == 'u') {
            // Checked: four hex digits; a surrogate pair comes as two escapes, one unit each.
            const char *h = backslash + 2;
            *out++ = QChar(
                char16_t((hexDigit(h[0]) << 12) | (hexDigit(h[1]) << 8) | (hexDigit(h[2]) << 4) | hexDigit(h[3])));
            p = backslash + 6;
        } else {
            *out++ = QChar(simpleEscape(c));
            p = backslash + 2;
        }
    }
    out = appendUtf8(out, p, end);
    text.truncate(out - text.constData());
    return text;
}

QByteArray JsonObjectText::unescapeUtf8(QByteArrayView written)
{
    const char *p = written.data();
    const char *const end = p + written.size();
    const char *backslash = written.isEmpty() ? nullptr
                                              : static_cast<const char *>(std::memchr(p, '\\', size_t(end - p)));
    if (!backslash)
        return written.toByteArray();
    // Never longer than written: an escape of two, six or twelve bytes gives at most one,
    // three or four.
    QByteArray text(written.size(), Qt::Uninitialized);
    char *out = text.data();
    do {
        std::memcpy(out, p, size_t(backslash - p));
        out += backslash - p;
        const char c = backslash[1];
        if (c == 'u') {
            // Checked: a high surrogate is always followed by the escape of a low one.
            char32_t code = hex4At(backslash + 2);
            p = backslash + 6;
            if (code >= 0xD800 && code <= 0xDBFF) {
                code = 0x10000 + ((code - 0xD800) << 10) + (hex4At(p + 2) - 0xDC00);
                p += 6;
            }
            out = appendCodePoint(out, code);
        } else {
            *out++ = char(simpleEscape(c));
            p = backslash + 2;
        }
    } while ((backslash = static_cast<const char *>(std::memchr(p, '\\', size_t(end - p)))));
    std::memcpy(out, p, size_t(end - p));
    out += end - p;
    text.truncate(out - text.constData());
    return text;
}

} // namespace quenza
