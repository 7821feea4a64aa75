#pragma once
// Windows-1252 on disk, UTF-8 inside.

#include <cstddef>
#include <string>
#include <string_view>

// Each byte one character; the five bytes 1252 leaves undefined map to the
// C1 control of the same code, as the Windows conversion does.
std::string Cp1252ToUtf8(std::string_view bytes);
// The same into `out`, whose storage is reused: readers converting line
// after line allocate nothing once it is large enough.
void Cp1252ToUtf8(std::string_view bytes, std::string& out);

// Characters 1252 cannot hold become '?'. Malformed UTF-8 bytes are taken
// as 1252 bytes themselves, so text never silently disappears.
std::string Utf8ToCp1252(std::string_view utf8);

// True when the bytes are well-formed UTF-8 holding at least one multi-byte
// sequence: such a file was written as UTF-8, not as 1252 (a 1252 text that
// happens to form valid UTF-8 sequences is vanishingly rare).
bool LooksLikeUtf8(std::string_view bytes);

// True when every byte is below 0x80: such a text reads alike as 1252 and
// as UTF-8.
bool IsAscii(std::string_view bytes);

// The characters of a UTF-8 text (its bytes that do not continue one).
std::size_t CountCharacters(std::string_view utf8);

// The first `count` characters of a UTF-8 text (never a split character).
std::string LeftChars(std::string_view text, std::size_t count);
// The text whole while it has at most `most` characters; else its first
// and last characters with "..." between them, `most` in all: how a long
// text a message quotes keeps both its ends.
std::string MiddleShortened(std::string_view text, std::size_t most);

// A message as a box that fits on any screen shows it: at most `rows` rows
// of `width` characters, a line taking as many rows as it fills. A line of
// more than three rows keeps its ends (MiddleShortened); when the rows are
// still too many, the lines in the middle give way to one "...".
std::string FittedText(std::string_view text, std::size_t rows, std::size_t width);

// True when the bytes are well-formed UTF-8 (plain ASCII included).
bool IsValidUtf8(std::string_view bytes);

// The text with every byte that is not part of well-formed UTF-8 replaced
// by U+FFFD: how a name of bytes (a path, which on this system need not be
// UTF-8) is shown.
std::string ValidUtf8(std::string_view bytes);
