#pragma once
// Skipping the runs of blanks between the numbers of the line-oriented
// formats: files written in fixed-width columns hold more blanks than
// digits, and a reader passes each of them.

#include <cstdint>
#include <cstring>

// The first byte from `p` on that is not a space, `end` when there is none.
// Eight bytes at a time where the byte order allows.
inline const char* SkipSpaces(const char* p, const char* end)
{
#if defined(__BYTE_ORDER__) && __BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__
    while (end - p >= 8) {
        std::uint64_t v;
        std::memcpy(&v, p, 8);
        // A byte that is a space becomes 0; the first other one is the
        // lowest byte that does not.
        const std::uint64_t other = v ^ 0x2020202020202020ull;
        if (other != 0)
            return p + (__builtin_ctzll(other) >> 3);
        p += 8;
    }
#endif
    while (p < end && *p == ' ')
        ++p;
    return p;
}
