/*
 * Checks JSON in one forward pass over the bytes. check() runs a Validator over the buffer and
 * turns its result and first token into a Verdict. run() deals with what surrounds the document,
 * and value() walks the nesting with a stack of its own, calling the smaller methods for scalars
 * and member names. Each of those consumes what it recognises; a false from one of them ends the
 * whole check, so the position is never rewound.
 */
#include "JsonObjectText.h"

#include <cstring>
#include <vector>

namespace quenza {

namespace {

// An iterative validator: nesting depth costs heap, never stack.
class Validator {
public:
    Validator(const char *begin, const char *end) : m_p(begin), m_end(end) {}

    bool run(char &firstToken)
    {
        if (m_end - m_p >= 3 && std::memcmp(m_p, "\xEF\xBB\xBF", 3) == 0)
            m_p += 3;
        skipSpace();
        if (m_p == m_end)
            return false;
        // Set before the rest is checked, so it means something only when run() returns true.
        firstToken = *m_p;
        if (!value())
            return false;
        skipSpace();
        // Anything after the document makes it invalid: "{} x" stops at the x.
        return m_p == m_end;
    }

private:
    enum class Frame : char { Object, Array };

    void skipSpace()
    {
        while (m_p != m_end && (*m_p == ' ' || *m_p == '\n' || *m_p == '\r' || *m_p == '\t'))
            ++m_p;
    }

    // What follows the word is not looked at: "trueish" passes here as true, and the caller then
    // fails on the i.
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
        // No digit may follow a leading zero: for "01" the number ends after the 0 and the caller
        // rejects the 1.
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

    // Reads four hex digits into 0 to 0xFFFF, four bits at a time, so "00e9" gives 0xE9. Returns
    // -1 when fewer than four bytes are left or one is not a hex digit.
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
            // Plain runs (base64 images, mostly) go by quickly.
            while (m_p != m_end && *m_p != '"' && *m_p != '\\' && static_cast<unsigned char>(*m_p) >= 0x20)
                ++m_p;
            // Raw control characters are not allowed in a string, nor is a missing closing quote.
            // The cast keeps UTF-8 bytes from 0x80 up from comparing as negative where char is
            // signed.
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

    // Needs at least one byte left, which value() has made sure of. Whatever starts no string or
    // word goes to number(), which refuses it unless it is one.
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

    // The stack holds the containers still open. For {"a":[1]} the brace pushes Object and its
    // name is read, the bracket pushes Array, 1 completes a value, ] pops Array, } pops Object,
    // and the empty stack ends the walk.
    bool value()
    {
        std::vector<Frame> stack;
        for (;;) {
            // Here a value must start.
            skipSpace();
            if (m_p == m_end)
                return false;
            // With only the outer object open, this is the value of a top-level member. Deeper
            // values need no test, as the container around them has already cleared the flag here.
            if (stack.size() == 1 && stack.front() == Frame::Object && *m_p != '"')
                m_onlyTextMembers = false;
            if (*m_p == '{' || *m_p == '[') {
                const bool isObject = *m_p == '{';
                ++m_p;
                skipSpace();
                if (m_p != m_end && *m_p == (isObject ? '}' : ']')) {
                    ++m_p; // empty container: a complete value
                } else {
                    stack.push_back(isObject ? Frame::Object : Frame::Array);
                    if (isObject && !memberName())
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
                skipSpace();
                if (m_p == m_end)
                    return false;
                const char c = *m_p++;
                if (c == ',') {
                    if (stack.back() == Frame::Object && !memberName())
                        return false;
                    // Back to the outer loop, where a value must start; that is why [1,] fails. In
                    // an object memberName() has already refused the closing brace after a comma.
                    break;
                }
                if (c != (stack.back() == Frame::Object ? '}' : ']'))
                    return false;
                stack.pop_back();
            }
        }
    }

    // `"name" :` inside an object.
    bool memberName()
    {
        skipSpace();
        if (m_p == m_end || *m_p != '"')
            return false;
        ++m_p;
        if (!string())
            return false;
        skipSpace();
        if (m_p == m_end || *m_p != ':')
            return false;
        ++m_p;
        return true;
    }

public:
    bool onlyTextMembers() const { return m_onlyTextMembers; }

private:
    // Both point into the caller's buffer, which must outlive the validator.
    const char *m_p;
    const char *m_end;
    bool m_onlyTextMembers = true;
};

} // namespace

JsonObjectText::Verdict JsonObjectText::check(const QByteArray &utf8, bool *onlyTextMembers)
{
    char first = 0;
    Validator validator(utf8.constData(), utf8.constData() + utf8.size());
    const bool valid = validator.run(first);
    // An empty object counts as having only text members; invalid text and other JSON give false.
    if (onlyTextMembers)
        *onlyTextMembers = valid && first == '{' && validator.onlyTextMembers();
    if (!valid)
        return Verdict::NotJson;
    return first == '{' ? Verdict::Object : Verdict::NotObject;
}

} // namespace quenza
