/*
 * Holds numbered texts in a map filled from tab-separated lines and publishes one table for the
 * whole process behind a mutex. Messages are built by filling %1 to %9 with text arguments. A
 * missing table or number gives empty text, and FormatResText then shows the number and the
 * arguments instead.
 */
#include "platform/StringTable.h"

#include <cstdlib>
#include <mutex>
#include <sstream>

#include "platform/Strings.h"

std::string CMapStringTable::Get(unsigned id) const
{
    auto it = m_texts.find(id);
    return it == m_texts.end() ? std::string() : it->second;
}

namespace {
std::string Unescape(const std::string& s)
{
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] == '\\' && i + 1 < s.size()) {
            char c = s[++i];
            // Adds tab to the escapes; any other escaped character stands for itself, so a doubled
            // backslash gives one.
            out += c == 'n' ? '\n' : c == 't' ? '\t' : c == 'r' ? '\r' : c;
        } else {
            out += s[i];
        }
    }
    return out;
}
} // namespace

bool CMapStringTable::Parse(const std::string& content, std::string* error)
{
    std::istringstream in(content);
    std::string line;
    int lineNo = 0;
    while (std::getline(in, line)) {
        ++lineNo;
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (line.empty() || line[0] == '#')
            continue;
        std::size_t tab = line.find('\t');
        std::string number = line.substr(0, tab);
        char* stop = nullptr;
        // The number must be all decimal digits up to the tab and at most 0xFFFF, so "12<TAB>Open
        // %1" stores "Open %1" under 12. Texts are added to what the table already holds, and a
        // repeated number keeps the last text.
        unsigned long id = std::strtoul(number.c_str(), &stop, 10);
        if (tab == std::string::npos || number.empty() || *stop != '\0' || id > 0xFFFFu) {
            if (error)
                *error = "line " + std::to_string(lineNo) + ": expected a number, a tab and a text";
            return false;
        }
        m_texts[static_cast<unsigned>(id)] = Unescape(line.substr(tab + 1));
    }
    return true;
}

namespace {
std::mutex g_tableMutex;
std::shared_ptr<const CStringTable> g_table;
} // namespace

void SetStringTable(std::shared_ptr<const CStringTable> table)
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    g_table = std::move(table);
}

std::shared_ptr<const CStringTable> GetStringTable()
{
    std::lock_guard<std::mutex> lock(g_tableMutex);
    // Returns a copy of the pointer, so the caller keeps its table alive even if SetStringTable
    // replaces it meanwhile.
    return g_table;
}

std::string LoadResString(unsigned id)
{
    auto table = GetStringTable();
    return table ? table->Get(id) : std::string();
}

std::string FormatResString(unsigned id, const std::string& arg)
{
    std::string text = LoadResString(id);
    ReplaceAll(text, "%1", arg);
    return text;
}

std::string FillPlaceholders(std::string_view text, const std::string_view* args,
                             std::size_t count)
{
    std::string out;
    out.reserve(text.size() + 16 * count);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A non-digit, or a digit past count, gives n == count, and the '%' is copied as it is.
        // With args {"a","b"}, "%1 of %2" becomes "a of b"; with count 1 it becomes "a of %2".
        const std::size_t n =
            next >= '1' && next <= '9' ? static_cast<std::size_t>(next - '1') : count;
        if (text[i] == '%' && n < count) {
            out += args[n];
            ++i;
        } else {
            out += text[i];
        }
    }
    return out;
}

bool HoldsPlaceholders(std::string_view text, int count)
{
    unsigned seen = 0;
    for (std::size_t i = 0; i + 1 < text.size(); ++i)
        if (text[i] == '%' && text[i + 1] >= '1' && text[i + 1] <= '9')
            seen |= 1u << (text[i + 1] - '1');
    // One bit per digit seen: "%1 %3" with count 3 gives 0b101, not 0b111, so false, and "%1 %2"
    // with count 1 also fails.
    return seen == (1u << count) - 1;
}

std::string FormatResText(unsigned id, const std::string_view* args, std::size_t count)
{
    const std::string text = LoadResString(id);
    if (!text.empty())
        return FillPlaceholders(text, args, count);
    // An empty text counts as missing: id 42 with arguments a and b gives "[42] a | b".
    std::string shown = "[" + std::to_string(id) + "]";
    for (std::size_t i = 0; i < count; ++i)
        shown.append(i == 0 ? " " : " | ").append(args[i]);
    return shown;
}
