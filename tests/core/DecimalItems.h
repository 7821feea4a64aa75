#pragma once
// Files whose numbers are printed otherwise, made from real ones for the
// tests and benchmarks of the readers.

#include <cmath>
#include <cstdlib>
#include <string>

// The text with every item (what lies between blanks, commas, '=' and line
// ends) that is a decimal fraction and nothing else replaced by what
// `print` makes of its value; every other byte stays as it is.
template <class Print>
std::string WithDecimalItemsPrinted(const std::string& text, Print print)
{
    const auto separator = [](char c) {
        return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == ',' || c == '=';
    };
    std::string out;
    out.reserve(text.size() * 2);
    for (std::size_t i = 0; i < text.size();) {
        std::size_t j = i;
        while (j < text.size() && !separator(text[j]))
            ++j;
        if (j == i) {
            out += text[i++];
            continue;
        }
        const std::string item = text.substr(i, j - i);
        char* stop = nullptr;
        const double value = std::strtod(item.c_str(), &stop);
        if (item.find('.') != std::string::npos && stop == item.c_str() + item.size() &&
            std::isfinite(value))
            out += print(value);
        else
            out += item;
        i = j;
    }
    return out;
}
