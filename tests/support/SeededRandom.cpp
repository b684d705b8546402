/*
 * Builds version 4 UUID text from the seeded engine, taking one draw for each hex digit.
 */
#include "SeededRandom.h"

namespace quenza::testing {

QString SeededRandom::uuid4()
{
    static const char hex[] = "0123456789abcdef";
    QString out;
    out.reserve(36);
    for (int i = 0; i < 32; ++i) {
        if (i == 8 || i == 12 || i == 16 || i == 20)
            out += QLatin1Char('-');
        int nibble = int(m_engine() & 0xF);
        // Overwrites the drawn digit, keeping 32 draws per UUID.
        if (i == 12)
            nibble = 4; // version
        else if (i == 16)
            nibble = 8 | (nibble & 3); // variant
        out += QLatin1Char(hex[nibble]);
    }
    return out;
}

} // namespace quenza::testing
