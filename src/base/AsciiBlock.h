#pragma once

#include <QtGlobal>

#include <cstring>

namespace quenza {

// Text from outside is mostly ASCII (pictures in base64), so its scanners step over it
// a block at a time: one test of 32 bytes instead of 32 tests of one.
struct AsciiBlock {
    static constexpr qsizetype Size = 32;

    // Whether the Size bytes at `p` are all ASCII.
    static bool at(const void *p)
    {
        quint64 words[Size / 8];
        std::memcpy(words, p, sizeof words);
        return ((words[0] | words[1] | words[2] | words[3]) & 0x8080808080808080ULL) == 0;
    }
};

} // namespace quenza
