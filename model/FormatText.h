#pragma once
// Text limits shared by the writers of the line-oriented formats.

#include <cstddef>
#include <string>
#include <string_view>

// The first `count` characters of a UTF-8 text (never a split character).
std::string LeftChars(std::string_view text, std::size_t count);

// A text that a reader taking at most `maxChars` characters per line reads
// back as the same single line: line feeds become blanks and the text is
// cut to `maxChars` characters.
std::string SingleLine(std::string_view text, std::size_t maxChars);
