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

double ReadNextIesNumber(CTextReader& file, std::string& pending, bool* pIsNumber)
{
    // A blank line holds no number: read on rather than invent a 0.
    while (pending.empty()) {
        std::string line;
        if (!file.ReadLine(line, 5000))
            break;
        // A line longer than the limit comes in pieces; join them so that a
        // number is never cut in two.
        while (!line.empty() && line.back() != '\n') {
            std::string more;
            if (!file.ReadLine(more, 5000))
                break;
            line += more;
        }
        pending = Trim(line);
        ReplaceCommasWithBlanks(pending);
        pending = Trim(pending);
    }

    std::size_t blank = 0;
    while (blank < pending.size() && pending[blank] != ' ' && pending[blank] != '\t')
        ++blank;
    std::string number = pending.substr(0, blank);
    pending = blank < pending.size() ? Trim(pending.substr(blank)) : std::string();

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
