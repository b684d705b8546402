#pragma once

#include <QtGlobal>

#include <cstring>

namespace quenza {

// Where the run of UTF-8 starting at `p` that a JSON string holds as it is ends: at the
// first quote, backslash or control character, or at `end`. The data file's strings are
// long runs of base64, so they are stepped over eight bytes at a time; this is the hot
// loop of every check, restore and save of the file.
inline const char *jsonPlainRunEnd(const char *p, const char *end)
{
    constexpr quint64 ones = 0x0101010101010101ULL;
    constexpr quint64 highs = 0x8080808080808080ULL;
    for (; end - p >= 8; p += 8) {
        quint64 word;
        std::memcpy(&word, p, sizeof word);
        // (x - ones * n) & ~x has a high bit set exactly when some byte of x is below n
        // (a borrow only reaches past a byte that is itself below n); bytes of 0x80 and
        // above never set it. Xored with a quote or a backslash, the word has a zero byte
        // where that character stands.
        const quint64 quote = word ^ (ones * '"');
        const quint64 backslash = word ^ (ones * '\\');
        const quint64 special = ((quote - ones) & ~quote) | ((backslash - ones) & ~backslash)
            | ((word - ones * 0x20) & ~word);
        if (special & highs)
            break;
    }
    while (p != end && static_cast<unsigned char>(*p) >= 0x20 && *p != '"' && *p != '\\')
        ++p;
    return p;
}

} // namespace quenza
