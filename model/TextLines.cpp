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

double ReadNextIesNumber(CTextReader& file, CPendingText& pending, bool* pIsNumber)
{
    // A blank line holds no number: read on rather than invent a 0.
    while (pending.IsEmpty()) {
        std::string line;
        if (!file.ReadLine(line, 5000))
            break;
        // A line longer than the limit comes in pieces. A number cut at the
        // end of a piece goes back to the file to be read whole with the
        // next piece.
        if (!line.empty() && line.back() != '\n') {
            std::size_t cut = line.find_last_of(" \t,");
            if (cut != std::string::npos && cut + 1 < line.size()) {
                std::size_t chars = 0;
                for (std::size_t i = cut + 1; i < line.size(); ++i)
                    if ((static_cast<unsigned char>(line[i]) & 0xC0) != 0x80)
                        ++chars;
                file.Unread(chars);
                line.erase(cut + 1);
            }
        }
        ReplaceCommasWithBlanks(line);
        pending.text = Trim(line);
        pending.pos = 0;
    }

    const std::string& text = pending.text;
    std::size_t end = pending.pos;
    while (end < text.size() && text[end] != ' ' && text[end] != '\t')
        ++end;
    std::string_view number(text.data() + pending.pos, end - pending.pos);
    while (end < text.size() && IsBlank(text[end]))
        ++end;
    pending.pos = end;

    double value = 0;
    bool ok = ScanDouble(number, value);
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
    int n = 0;
    for (char& c : text)
        if (c == ',') {
            c = ' ';
            ++n;
        }
    return n;
}
