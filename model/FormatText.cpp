#include "model/FormatText.h"

std::string LeftChars(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    std::size_t chars = 0;
    while (i < text.size()) {
        // A UTF-8 continuation byte belongs to the character before it.
        if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
            if (chars == count)
                break;
            ++chars;
        }
        ++i;
    }
    return std::string(text.substr(0, i));
}

std::string SingleLine(std::string_view text, std::size_t maxChars)
{
    std::string line = LeftChars(text, maxChars);
    for (char& c : line)
        if (c == '\n')
            c = ' ';
    return line;
}
