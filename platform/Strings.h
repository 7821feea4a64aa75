#pragma once
// Small text helpers in the spirit of the framework's string class.

#include <string>
#include <string_view>

// White space as the framework's Trim sees it: blank, tab, CR, LF, VT, FF.
// Inline: readers test every character of a file with it.
inline bool IsBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f';
}
std::string Trim(std::string_view s);
// The same without a copy: the part of `s` between its white space.
std::string_view TrimmedView(std::string_view s);
std::string TrimLeft(std::string_view s);
std::string TrimRight(std::string_view s);

// ASCII case folding; other characters compare as they are.
std::string ToUpperAscii(std::string_view s);
std::string ToLowerAscii(std::string_view s);
bool EqualsNoCase(std::string_view a, std::string_view b);
bool StartsWithNoCase(std::string_view s, std::string_view prefix);

// Replaces every occurrence of `from` (not empty) by `to`; returns the count.
int ReplaceAll(std::string& s, std::string_view from, std::string_view to);

// `text` (UTF-8) as it can be shown to a user: every control character and
// every byte that is no part of a UTF-8 character becomes '?'; line feeds
// stay. A reason that quotes a line of a file of random bytes then prints
// no raw bytes.
std::string PrintableText(std::string_view text);
