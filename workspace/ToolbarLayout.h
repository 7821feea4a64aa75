#pragma once
// The toolbars as the user arranged them: the standard toolbar's buttons in
// their order, and up to ten toolbars of the user's own (ids 59432 to
// 59441), each with a name. A toolbar is a list of command ids, 0 standing
// for a separator; the profile keeps each as text between sessions.

#include <set>
#include <string>
#include <vector>

struct ToolbarLayout
{
    static constexpr int kStandard = 119;     // the standard toolbar
    static constexpr int kFirstUser = 59432;  // the user's own ones
    static constexpr int kLastUser = 59441;
    static constexpr int kSeparator = 0;

    int id = kStandard;
    std::string name;          // of a user toolbar; the pack names the standard one
    std::vector<int> items;    // command ids in order; kSeparator between groups

    bool IsUser() const { return id >= kFirstUser && id <= kLastUser; }
    bool operator==(const ToolbarLayout& o) const
    {
        return id == o.id && name == o.name && items == o.items;
    }
};

// "name|57600,57601,0,57603": the toolbar as the profile keeps it.
std::string FormatToolbar(const ToolbarLayout& layout);
// Reads what FormatToolbar wrote into `layout` (whose id the caller sets).
// Commands that are not in `known` (a pack that no longer has them) are
// left out, and so are separators that would then open or close the bar or
// follow one another. False, with `layout` untouched, for text that is not
// a toolbar.
bool ParseToolbar(const std::string& text, const std::set<int>& known, ToolbarLayout& layout);
// The first user toolbar id that `toolbars` does not use; 0 when all ten are.
int FreeUserToolbarId(const std::vector<ToolbarLayout>& toolbars);
