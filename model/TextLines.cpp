#include "model/TextLines.h"

#include "platform/Exceptions.h"
#include "platform/Numbers.h"
#include "platform/Strings.h"
#include "platform/TextFile.h"

double ReadNumberLine(CTextReader& file, bool* pIsNumber)
{
    std::string line;
    if (!file.ReadLine(line, 179))
        AfxThrowUserException("unexpected end of file");
    double value = 0;
    bool ok = ScanDouble(line, value);
    if (pIsNumber)
        *pIsNumber = ok;
    return ok ? value : 0.0;
}

bool ReadWholeLine(CTextReader& file, std::string& line, std::size_t pieceChars)
{
    if (!file.ReadLine(line, pieceChars))
        return false;
    std::string piece;
    while (!line.empty() && line.back() != '\n' && file.ReadLine(piece, pieceChars))
        line += piece;
    StripTrailingNewline(line);
    return true;
}

bool ReadWholeLineView(CTextReader& file, std::string_view& line, std::size_t pieceChars)
{
    bool ended = false;
    if (!file.ReadLineView(line, ended, pieceChars))
        return false;
    // The pieces of a line lie one after the other in the file.
    std::string_view piece;
    while (!ended && file.ReadLineView(piece, ended, pieceChars))
        line = std::string_view(line.data(), static_cast<std::size_t>(piece.data() + piece.size() - line.data()));
    return true;
}

double ReadNextIesNumber(CTextReader& file, CPendingText& pending, bool* pIsNumber)
{
    // A blank line holds no number: read on rather than invent a 0.
    while (pending.IsEmpty()) {
        std::string_view line;
        bool ended = false;
        pending.text = {};
        pending.pos = 0;
        if (!file.ReadLineView(line, ended, 5000))
            break;
        // A line longer than the limit comes in pieces. A number cut at the
        // end of a piece goes back to the file to be read whole with the
        // next piece.
        if (!ended) {
            std::size_t cut = line.find_last_of(" \t,");
            if (cut != std::string_view::npos && cut + 1 < line.size()) {
                file.UnreadBytes(line.size() - (cut + 1));
                line = line.substr(0, cut + 1);
            }
        }
        std::size_t end = line.size();
        while (end > 0 && IsDataSeparator(line[end - 1]))
            --end;
        pending.text = line.substr(0, end);
        while (pending.pos < end && IsDataSeparator(line[pending.pos]))
            ++pending.pos;
    }

    // The item runs to the next blank, tab or comma; its leading number
    // counts. The number is read in place: it cannot reach past the item's
    // end, as no blank, tab or comma belongs to a number (and the item
    // starts with none).
    const char* const begin = pending.text.data();
    const char* const end = begin + pending.text.size();
    const char* p = begin + pending.pos;
    double value = 0;
    const bool ok = ParseDouble(p, end, value);
    while (p < end && *p != ' ' && *p != '\t' && *p != ',')
        ++p;
    while (p < end && IsDataSeparator(*p))
        ++p;
    pending.pos = static_cast<std::size_t>(p - begin);

    if (pIsNumber)
        *pIsNumber = ok;
    return ok ? value : 0.0;
}

bool SplitKeyValue(const std::string& line, std::string& key, std::string& value)
{
    std::size_t eq = line.find('=');
    if (line.empty() || eq == std::string::npos)
        return false;
    key = line.substr(0, eq);
    value = Trim(line.substr(eq + 1));
    return true;
}

bool SplitKeyword(const std::string& line, std::string& keyword, std::string& value)
{
    std::string text = Trim(line);
    std::size_t close = text.find(']');
    if (text.empty() || close == std::string::npos || text[0] != '[')
        return false;
    keyword = Trim(text.substr(0, close + 1));
    value = Trim(text.substr(close + 1));
    return true;
}

std::string StripTrailingNewline(std::string& line)
{
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

int ReplaceCommasWithBlanks(std::string& text)
{
    // find() looks for the rare comma far faster than a test of each
    // character: readers pass every line of data through here.
    int n = 0;
    for (std::size_t at = text.find(','); at != std::string::npos; at = text.find(',', at + 1)) {
        text[at] = ' ';
        ++n;
    }
    return n;
}
