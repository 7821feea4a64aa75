/*
 * Converts text between Windows-1252 bytes and UTF-8, checks and repairs UTF-8, and shortens UTF-8
 * text for display by characters rather than bytes. Three helpers do the byte work: AsciiPrefix
 * skips runs of plain bytes eight at a time, DecodeUtf8 checks one sequence and gives its code
 * point, and AppendUtf8 writes a code point back. ClassifyUtf8 combines the first two for
 * IsValidUtf8 and LooksLikeUtf8. The display functions count a character at each byte that does
 * not have the form 10xxxxxx, and no function keeps state between calls.
 */
#include "platform/Encoding.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace {
// Code points of the bytes 0x80..0x9F in Windows-1252.
const char32_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

// Picks 1 to 4 bytes by the range of cp; for example, U+00E9 is below 0x800 and gives 0xC0|0x03 =
// 0xC3, then 0x80|0x29 = 0xA9.
void AppendUtf8(std::string& out, char32_t cp)
{
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Decodes one UTF-8 sequence at s[i]; returns its length, 0 when malformed.
std::size_t DecodeUtf8(std::string_view s, std::size_t i, char32_t& cp)
{
    auto b = static_cast<unsigned char>(s[i]);
    std::size_t len = 0;
    // Lead bytes 0x80..0xC1 and above 0xF4 are refused here, because 0xC0 and 0xC1 could only
    // start overlong two-byte forms; that is why the overlong test below needs no two-byte case.
    if (b < 0x80) { cp = b; return 1; }
    if (b >= 0xC2 && b <= 0xDF) { len = 2; cp = b & 0x1F; }
    else if (b >= 0xE0 && b <= 0xEF) { len = 3; cp = b & 0x0F; }
    else if (b >= 0xF0 && b <= 0xF4) { len = 4; cp = b & 0x07; }
    else return 0;
    // A sequence cut short by the end of the text is malformed, so the reads of s[i + k] below
    // stay inside the text.
    if (i + len > s.size())
        return 0;
    for (std::size_t k = 1; k < len; ++k) {
        auto c = static_cast<unsigned char>(s[i + k]);
        if ((c & 0xC0) != 0x80)
            return 0;
        cp = (cp << 6) | (c & 0x3F);
    }
    // Overlong forms, surrogates and values past U+10FFFF are not UTF-8.
    if ((len == 3 && cp < 0x800) || (len == 4 && (cp < 0x10000 || cp > 0x10FFFF)) ||
        (cp >= 0xD800 && cp <= 0xDFFF))
        return 0;
    return len;
}

// ASCII and U+00A0..U+00FF have the same numbers in 1252; anything else is looked up in the table,
// where the index found gives the byte 0x80 + k.
char ToCp1252(char32_t cp)
{
    if (cp < 0x80 || (cp >= 0xA0 && cp <= 0xFF))
        return static_cast<char>(cp);
    for (int k = 0; k < 32; ++k)
        if (kHigh[k] == cp)
            return static_cast<char>(0x80 + k);
    return '?';
}
// Length of the leading run of ASCII bytes, eight at a time.
std::size_t AsciiPrefix(std::string_view bytes, std::size_t from)
{
    std::size_t i = from;
    // memcpy reads eight bytes without an aligned load. A high bit set in any byte ends the fast
    // loop, and the byte loop then stops at the exact byte; the result is that index, or the size.
    while (i + 8 <= bytes.size()) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + i, 8);
        if (word & 0x8080808080808080ull)
            break;
        i += 8;
    }
    while (i < bytes.size() && static_cast<unsigned char>(bytes[i]) < 0x80)
        ++i;
    return i;
}

} // namespace

std::string Cp1252ToUtf8(std::string_view bytes)
{
    std::string out;
    Cp1252ToUtf8(bytes, out);
    return out;
}

void Cp1252ToUtf8(std::string_view bytes, std::string& out)
{
    // Text that is all ASCII is identical in both encodings, so it is copied in one assign.
    if (AsciiPrefix(bytes, 0) == bytes.size()) {
        out.assign(bytes);
        return;
    }
    out.clear();
    // Bytes from 0x80 up grow to two or three bytes, so the reserve is only a first guess and the
    // string may still grow.
    out.reserve(bytes.size() + bytes.size() / 8);
    // Bytes 0x80..0x9F go through the table, and 0xA0..0xFF are their own code points; for
    // example, 0xE9 becomes C3 A9.
    for (char ch : bytes) {
        auto b = static_cast<unsigned char>(ch);
        if (b < 0x80)
            out += ch;
        else if (b < 0xA0)
            AppendUtf8(out, kHigh[b - 0x80]);
        else
            AppendUtf8(out, b);
    }
}

std::string Utf8ToCp1252(std::string_view utf8)
{
    std::string out;
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();) {
        char32_t cp = 0;
        std::size_t len = DecodeUtf8(utf8, i, cp);
        // An undecodable byte is copied as it is, and decoding resumes at the next byte.
        if (len == 0) {
            out += utf8[i];
            ++i;
        } else {
            out += ToCp1252(cp);
            i += len;
        }
    }
    return out;
}

namespace {
// 1 when valid with a multi-byte sequence, 0 when valid ASCII, -1 when not UTF-8.
int ClassifyUtf8(std::string_view bytes)
{
    int result = 0;
    // The increment also skips ASCII runs, so DecodeUtf8 only sees bytes from 0x80 up. One decoded
    // sequence sets the result to 1, a malformed one returns -1 at once, and empty or all-ASCII
    // text gives 0.
    for (std::size_t i = AsciiPrefix(bytes, 0); i < bytes.size(); i = AsciiPrefix(bytes, i)) {
        char32_t cp = 0;
        std::size_t len = DecodeUtf8(bytes, i, cp);
        if (len == 0)
            return -1;
        result = 1;
        i += len;
    }
    return result;
}
} // namespace

bool IsAscii(std::string_view bytes)
{
    // All words are or-ed together without a test on the way: the compiler
    // makes one wide pass of it.
    std::uint64_t any = 0;
    const std::size_t words = bytes.size() / 8;
    for (std::size_t k = 0; k < words; ++k) {
        std::uint64_t word;
        std::memcpy(&word, bytes.data() + 8 * k, 8);
        any |= word;
    }
    for (std::size_t i = 8 * words; i < bytes.size(); ++i)
        any |= static_cast<unsigned char>(bytes[i]);
    // The tail bytes were or-ed into the low byte of `any`, so this one mask tests the high bit of
    // every byte.
    return (any & 0x8080808080808080ull) == 0;
}

bool LooksLikeUtf8(std::string_view bytes) { return ClassifyUtf8(bytes) == 1; }

std::size_t CountCharacters(std::string_view utf8)
{
    std::size_t n = 0;
    // For example, "é" (C3 A9) counts as one character.
    for (unsigned char c : utf8)
        if ((c & 0xC0) != 0x80)
            ++n;
    return n;
}

std::string LeftChars(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    std::size_t chars = 0;
    while (i < text.size()) {
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            // The loop stops at the first byte of character count + 1, so the last kept character
            // keeps its continuation bytes; a count of 0 gives an empty string.
            if (chars == count)
                break;
            ++chars;
        }
        ++i;
    }
    return std::string(text.substr(0, i));
}

std::string MiddleShortened(std::string_view text, std::size_t most)
{
    const std::size_t chars = CountCharacters(text);
    constexpr std::string_view kGap = "...";
    if (chars <= most)
        return std::string(text);
    if (most <= kGap.size())
        return LeftChars(text, most);
    // For example, 10 characters with most 7 give kept 4 and head 2, and the tail starts at
    // character 8, so the text keeps 2 characters, then "...", then the last 2. An odd kept gives
    // head the extra character.
    const std::size_t kept = most - kGap.size();
    const std::size_t head = kept - kept / 2;
    // The tail: its first character is the one `chars - kept / 2` from the start.
    const std::size_t tailStart = LeftChars(text, chars - kept / 2).size();
    return LeftChars(text, head) + std::string(kGap) + std::string(text.substr(tailStart));
}

std::string FittedText(std::string_view text, std::size_t rows, std::size_t width)
{
    std::vector<std::string> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        // When `end` is npos, substr takes the rest of the text, and that piece is the last line.
        lines.push_back(MiddleShortened(text.substr(start, end - start), 3 * width));
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    auto rowsOf = [width](const std::string& line) {
        // This is the ceiling of characters / width, with at least one row even for an empty line;
        // for example, 85 characters at width 40 take 3 rows.
        return std::max<std::size_t>(1, (CountCharacters(line) + width - 1) / width);
    };
    std::size_t total = 0;
    for (const std::string& line : lines)
        total += rowsOf(line);
    // The first lines and the last ones, each within half of what is left
    // once "..." has its row.
    std::size_t head = 0, tail = lines.size(), used = 0;
    if (total > rows) {
        const std::size_t room = rows > 1 ? rows - 1 : 0;
        // The head takes up to room - room / 2 rows (the larger half), and the tail then takes
        // what the head left of room. For example, rows 10 gives room 9, at most 5 rows for the
        // head, and at least 4 for the tail.
        while (head < tail && used + rowsOf(lines[head]) <= room - room / 2)
            used += rowsOf(lines[head++]);
        while (tail > head && used + rowsOf(lines[tail - 1]) <= room)
            used += rowsOf(lines[--tail]);
    }
    std::string fitted;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        // One "..." stands for lines head..tail-1, and the loop's ++i then resumes at lines[tail].
        if (total > rows && i == head) {
            fitted += "...\n";
            i = tail - 1;
            continue;
        }
        fitted += lines[i];
        if (i + 1 < lines.size())
            fitted += '\n';
    }
    return fitted;
}

bool IsValidUtf8(std::string_view bytes) { return ClassifyUtf8(bytes) >= 0; }

std::string ValidUtf8(std::string_view bytes)
{
    std::string out;
    out.reserve(bytes.size());
    for (std::size_t i = 0; i < bytes.size();) {
        char32_t cp = 0;
        const std::size_t len = DecodeUtf8(bytes, i, cp);
        // Each bad byte becomes its own U+FFFD; for example, E2 82 cut short becomes two, because
        // 0x82 is refused as a lead byte.
        if (len == 0) {
            AppendUtf8(out, 0xFFFD);
            ++i;
        } else {
            out.append(bytes.substr(i, len));
            i += len;
        }
    }
    return out;
}
