/*
 * Fits UTF-8 text to a width reported by a measure function the caller supplies. WrapText wraps
 * each of the text's own lines at blanks, and cuts inside a word only when that word alone is too
 * wide. KeepLines stops the wrapped text after a number of lines and ends the last kept line
 * through WithEllipsis. FitLines runs the two in that order and splits the result at its line
 * breaks. Wrapping steps over whole UTF-8 sequences, and shortening drops continuation bytes
 * together with their lead byte.
 */
#include "diagrams/TextFit.h"

#include <algorithm>

namespace {

const char* const kEllipsis = "\xE2\x80\xA6";

// Length of the UTF-8 sequence starting with byte c (1 for a stray byte).
std::size_t SequenceLength(unsigned char c)
{
    return c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : c >= 0xC0 ? 2 : 1;
}

// One line wrapped: words as long as they fit, a word alone too wide cut
// between its characters.
void WrapLine(const std::string& line, int width, const TextMeasure& measure,
              std::string& out)
{
    std::string current;
    // Ends the line being built with a break; the line still open at the end is added without one.
    auto flush = [&] {
        out += current;
        out += '\n';
        current.clear();
    };
    std::size_t i = 0;
    while (i < line.size()) {
        // The next word with the blanks before it.
        std::size_t end = line.find_first_not_of(' ', i);
        end = end == std::string::npos ? line.size() : line.find(' ', end);
        if (end == std::string::npos)
            end = line.size();
        const std::string piece = line.substr(i, end - i);
        i = end;
        // A piece that fits joins the line along with its leading blanks. Example with a
        // character-count measure and width 10: in "aaaa bbbbbbb", "aaaa" fits, then " bbbbbbb"
        // would make 12, so "aaaa" is flushed and the word starts the next line.
        if (measure(current + piece) <= width) {
            current += piece;
            continue;
        }
        if (!current.empty())
            flush();
        // Blanks before a word that starts a new line are dropped, and an all-blank piece leaves
        // an empty word.
        const std::string word = piece.substr(std::min(piece.find_first_not_of(' '), piece.size()));
        for (std::size_t k = 0; k < word.size();) {
            const std::size_t n = std::min(SequenceLength(static_cast<unsigned char>(word[k])), word.size() - k);
            const std::string ch = word.substr(k, n);
            // Only a line that has content is flushed, so a single character wider than width
            // still gets a line to itself.
            if (!current.empty() && measure(current + ch) > width)
                flush();
            current += ch;
            k += n;
        }
    }
    out += current;
}

} // namespace

std::string WrapText(const std::string& text, int width,
                     const TextMeasure& measure)
{
    std::string out;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = text.find('\n', start);
        WrapLine(text.substr(start, nl == std::string::npos ? std::string::npos : nl - start), width,
                 measure, out);
        if (nl == std::string::npos)
            break;
        out += '\n';
        start = nl + 1;
    }
    return out;
}

std::string KeepLines(const std::string& text, std::size_t most, int width,
                      const TextMeasure& measure)
{
    std::size_t end = 0;
    // Example: for "a\nb\nc" with most 2, end stops at 4, just past the second break, so "a\n"
    // stays and "b" gets the ellipsis. A text with fewer breaks than most comes back unchanged.
    for (std::size_t kept = 0; kept < std::max<std::size_t>(most, 1); ++kept) {
        end = text.find('\n', end);
        if (end == std::string::npos)
            return text;
        ++end;
    }
    if (end == text.size())
        return text;
    // The last line kept ends in an ellipsis, within the width.
    const std::string kept = text.substr(0, end - 1);
    const std::size_t lineStart = kept.rfind('\n') == std::string::npos ? 0 : kept.rfind('\n') + 1;
    return kept.substr(0, lineStart) + WithEllipsis(kept.substr(lineStart), width, measure);
}

std::string WithEllipsis(const std::string& line, int width, const TextMeasure& measure)
{
    std::string out = line;
    // Once the line is empty the loop stops, so the ellipsis alone is returned even when it is
    // wider than width.
    while (!out.empty() && measure(out + kEllipsis) > width) {
        std::size_t cut = out.size() - 1;
        while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80)
            --cut;   // a whole UTF-8 character at a time
        out.erase(cut);
    }
    // The ellipsis goes after the last word, not after a blank.
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out + kEllipsis;
}

std::string ShortenedToWidth(const std::string& line, int width, const TextMeasure& measure)
{
    return measure(line) <= width ? line : WithEllipsis(line, width, measure);
}

std::vector<std::string> FitLines(const std::string& text, int width, std::size_t most,
                                  const TextMeasure& measure)
{
    const std::string kept = KeepLines(WrapText(text, width, measure), std::max<std::size_t>(most, 1), width, measure);
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (true) {
        const std::size_t nl = kept.find('\n', start);
        lines.push_back(kept.substr(start, nl == std::string::npos ? std::string::npos : nl - start));
        if (nl == std::string::npos)
            return lines;
        start = nl + 1;
    }
}
