#pragma once
// Text between our UTF-8 strings and wxString, and numbered texts as
// wxString.

#include <string>

#include <wx/string.h>

#include "platform/Encoding.h"
#include "platform/StringTable.h"

inline wxString ToWx(const std::string& text)
{
    wxString wx = wxString::FromUTF8(text.data(), text.size());
    // Not UTF-8 (a file name in another system's encoding): its stray bytes
    // show as replacement characters rather than the whole text vanishing.
    if (wx.empty() && !text.empty())
        wx = wxString::FromUTF8(ValidUtf8(text));
    return wx;
}

inline std::string FromWx(const wxString& text)
{
    const wxScopedCharBuffer utf8 = text.utf8_str();
    return std::string(utf8.data(), utf8.length());
}

// The name under which the language pack holds resource `id` (a layout,
// menu, toolbar, image or control): its number.
inline wxString ResName(int id)
{
    return wxString::Format("%d", id);
}

// The text of `id` from the language pack, empty when it has none.
inline wxString ResString(unsigned id)
{
    return ToWx(LoadResString(id));
}

// A filter list of the language pack ("text|pattern|...||") as the file
// dialogs take it; every file when the pack has none.
inline wxString ResFilter(unsigned id)
{
    std::string filter = LoadResString(id);
    while (!filter.empty() && filter.back() == '|')
        filter.pop_back();
    return filter.empty() ? wxString("*") : ToWx(filter);
}
