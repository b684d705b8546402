#pragma once

#include <QtGlobal>

#include <bit>
#include <cstring>

#if defined(__SSE2__) || defined(_M_X64) || defined(_M_AMD64)
#include <emmintrin.h>
#define QUENZA_JSON_RUN_SSE2 1
#endif

namespace quenza {

// Where the run of UTF-8 starting at `p` that a JSON string holds as it is ends: at the
// first quote, backslash or control character, or at `end`. The data file's strings are
// long runs of base64, so they are stepped over sixteen bytes at a time where the
// processor has SSE2 (every x86-64 one), eight elsewhere and for what is left; this is
// the hot loop of every check, restore and save of the file.
inline const char *jsonPlainRunEnd(const char *p, const char *end)
{
#ifdef QUENZA_JSON_RUN_SSE2
    const __m128i quotes = _mm_set1_epi8('"');
    const __m128i backslashes = _mm_set1_epi8('\\');
    const __m128i lastControl = _mm_set1_epi8(0x1f);
    for (; end - p >= 16; p += 16) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i *>(p));
        // A byte of 0x1f or less is what saturates to zero when 0x1f is taken from it.
        const __m128i control = _mm_cmpeq_epi8(_mm_subs_epu8(bytes, lastControl), _mm_setzero_si128());
        const __m128i special = _mm_or_si128(
            _mm_or_si128(_mm_cmpeq_epi8(bytes, quotes), _mm_cmpeq_epi8(bytes, backslashes)), control);
        if (const int found = _mm_movemask_epi8(special))
            return p + std::countr_zero(unsigned(found));
    }
#endif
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
