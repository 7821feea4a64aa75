/*
 * Turns a toolbar layout into the profile's text and back, and finds a free id for a user toolbar.
 * FormatToolbar writes the name, a '|' and the command ids joined by commas. ParseToolbar splits
 * at the last '|' and cleans the list. It writes the layout only once the whole text has parsed.
 */
#include "workspace/ToolbarLayout.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

std::string FormatToolbar(const ToolbarLayout& layout)
{
    std::string text = layout.name + "|";
    for (std::size_t i = 0; i < layout.items.size(); ++i) {
        if (i > 0)
            text += ",";
        text += std::to_string(layout.items[i]);
    }
    return text;
}

bool ParseToolbar(const std::string& text, const std::set<int>& known, ToolbarLayout& layout)
{
    // The name may hold any character but the last '|'.
    const std::size_t bar = text.rfind('|');
    if (bar == std::string::npos)
        return false;
    std::vector<int> items;
    const std::string list = text.substr(bar + 1);
    std::size_t at = 0;
    while (at < list.size()) {
        std::size_t comma = list.find(',', at);
        if (comma == std::string::npos)
            comma = list.size();
        const std::string field = list.substr(at, comma - at);
        char* end = nullptr;
        const long id = std::strtol(field.c_str(), &end, 10);
        // A field that is empty, has trailing characters, is negative or is beyond int fails the
        // whole text, so "a|1,,2" gives false.
        if (field.empty() || *end != '\0' || id < 0 || id > INT_MAX)
            return false;
        const int command = static_cast<int>(id);
        if (command == ToolbarLayout::kSeparator) {
            // A separator is kept only after a command, so "0,5,0,0,6" gives 5,0,6 when 5 and 6
            // are known.
            if (!items.empty() && items.back() != ToolbarLayout::kSeparator)
                items.push_back(command);
        } else if (known.count(command) &&
                   std::find(items.begin(), items.end(), command) == items.end()) {
            items.push_back(command);
        }
        at = comma + 1;
    }
    // A separator left last, for example after a dropped command, is removed here.
    while (!items.empty() && items.back() == ToolbarLayout::kSeparator)
        items.pop_back();
    layout.name = text.substr(0, bar);
    layout.items = std::move(items);
    return true;
}

int FreeUserToolbarId(const std::vector<ToolbarLayout>& toolbars)
{
    // Ids are tried in rising order, so the lowest unused one is returned.
    for (int id = ToolbarLayout::kFirstUser; id <= ToolbarLayout::kLastUser; ++id)
        if (std::none_of(toolbars.begin(), toolbars.end(),
                         [id](const ToolbarLayout& t) { return t.id == id; }))
            return id;
    return 0;
}
