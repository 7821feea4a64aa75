#pragma once
// Line and number helpers shared by the readers of the photometric formats
// and by the header editors.

#include <string>
#include <string_view>

#include "platform/Strings.h"

class CTextReader;

// Reads one line (at most 179 characters) and returns its leading number,
// 0 when it holds none. Throws CUserException when no line is left.
// `pIsNumber`, when given, tells whether a number was there, so that a
// reader can refuse a damaged file instead of taking 0.
double ReadNumberLine(CTextReader& file, bool* pIsNumber = nullptr);

// One whole line without its line feed: a line longer than `pieceChars`
// characters comes from the file in pieces, which are joined. False at end
// of file.
bool ReadWholeLine(CTextReader& file, std::string& line, std::size_t pieceChars);

// The same whole line as a view of the file's bytes
// (CTextReader::ReadLineView), valid while the file is open.
bool ReadWholeLineView(CTextReader& file, std::string_view& line, std::size_t pieceChars);

// What is left of the current line of data between calls of
// ReadNextIesNumber; the caller keeps it while the file is open. Numbers
// are taken from the front by moving a position, so a file written on one
// long line reads in linear time.
struct CPendingText
{
    std::string_view text;   // the file's bytes, trimmed; commas separate like blanks
    std::size_t pos = 0;
    bool IsEmpty() const { return pos >= text.size(); }
};

// Blanks and commas both separate the numbers of data lines.
inline bool IsDataSeparator(char c) { return IsBlank(c) || c == ','; }

// The next number of blank- or comma-separated data that may run across
// lines. Blank lines are skipped; at end of file the result is 0 with
// *pIsNumber false. The numbers are read from the file's bytes as they
// stand: no line is copied or converted.
double ReadNextIesNumber(CTextReader& file, CPendingText& pending, bool* pIsNumber = nullptr);

// "KEY=value": key before the first '=' as it stands, value after it
// trimmed. False for an empty line or one without '='.
bool SplitKeyValue(const std::string& line, std::string& key, std::string& value);

// "[KEYWORD] value" after trimming: keyword up to and including the first
// ']', value the trimmed rest. False when the line is empty, does not begin
// with '[' or holds no ']'.
bool SplitKeyword(const std::string& line, std::string& keyword, std::string& value);

// Removes one trailing line feed; returns a copy of the result.
std::string StripTrailingNewline(std::string& line);

// Turns every ',' into ' '; returns how many there were.
int ReplaceCommasWithBlanks(std::string& text);
