/*
 * Provides ASCII-only text helpers: trimming by IsBlank, case folding that leaves bytes from 0x80
 * up untouched, counted replacement, and a filter that turns control characters and broken UTF-8
 * into '?'.
 */
#include "platform/Strings.h"

std::string TrimLeft(std::string_view s)
{
    std::size_t i = 0;
    while (i < s.size() && IsBlank(s[i]))
        ++i;
    return std::string(s.substr(i));
}

std::string TrimRight(std::string_view s)
{
    std::size_t n = s.size();
    while (n > 0 && IsBlank(s[n - 1]))
        --n;
    return std::string(s.substr(0, n));
}

std::string_view TrimmedView(std::string_view s)
{
    std::size_t i = 0;
    std::size_t n = s.size();
    while (i < n && IsBlank(s[i]))
        ++i;
    // Bounded by i, so an all-blank string yields an empty view rather than a negative length.
    while (n > i && IsBlank(s[n - 1]))
        --n;
    return s.substr(i, n - i);
}

std::string Trim(std::string_view s)
{
    return std::string(TrimmedView(s));
}

std::string ToUpperAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return out;
}

std::string ToLowerAscii(std::string_view s)
{
    std::string out(s);
    for (char& c : out)
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    return out;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    // Lengths are compared first, so strings of different lengths are rejected without making the
    // upper-case copies.
    return a.size() == b.size() && ToUpperAscii(a) == ToUpperAscii(b);
}

bool StartsWithNoCase(std::string_view s, std::string_view prefix)
{
    return s.size() >= prefix.size() && EqualsNoCase(s.substr(0, prefix.size()), prefix);
}

int ReplaceAll(std::string& s, std::string_view from, std::string_view to)
{
    if (from.empty())
        return 0;
    int n = 0;
    for (std::size_t pos = s.find(from); pos != std::string::npos;
         pos = s.find(from, pos + to.size())) {
        s.replace(pos, from.size(), to);
        ++n;
    }
    return n;
}

std::string PrintableText(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = static_cast<unsigned char>(text[i]);
        // Sequence length from the lead byte. A continuation byte, or a byte of 0xF8 or above, in
        // the lead position gives 0 and is replaced on its own.
        const std::size_t n = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
        bool whole = n > 0 && i + n <= text.size();
        for (std::size_t k = 1; whole && k < n; ++k)
            whole = (static_cast<unsigned char>(text[i + k]) & 0xC0) == 0x80;
        // C0 controls, DEL, and the C1 controls U+0080 to U+009F.
        const bool control = n == 1 ? (c < 0x20 && c != '\n') || c == 0x7F
                                    : n == 2 && c == 0xC2 && static_cast<unsigned char>(text[i + 1]) < 0xA0;
        if (!whole || control) {
            out += '?';
            i += whole ? n : 1;
        } else {
            out.append(text.substr(i, n));
            i += n;
        }
    }
    return out;
}
