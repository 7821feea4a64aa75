// The toolbars as the profile keeps them: written and read back, and what
// reading does with text a user (or an older pack) left there.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "workspace/ToolbarLayout.h"

TEST(ToolbarLayout, ReadsBackWhatItWrote)
{
    const std::set<int> known = {57600, 57601, 57603, 32782};
    ToolbarLayout mine{59433, "Mine | with a bar", {57601, 0, 32782}};
    ToolbarLayout read{59433, "", {}};
    ASSERT_TRUE(ParseToolbar(FormatToolbar(mine), known, read));
    EXPECT_EQ(read, mine);
    ToolbarLayout empty{ToolbarLayout::kStandard, "", {}};
    ASSERT_TRUE(ParseToolbar(FormatToolbar(empty), known, read));
    EXPECT_TRUE(read.items.empty());
}

TEST(ToolbarLayout, ReadingKeepsOnlyWhatTheProgramStillHas)
{
    const std::set<int> known = {57600, 57601, 57603};
    struct Case
    {
        const char* text;
        std::vector<int> items;
    };
    const Case cases[] = {
        {"|57600,99999,57601", {57600, 57601}},           // a command no pack has
        {"|0,57600,0,0,57601,0", {57600, 0, 57601}},     // separators at the ends, doubled
        {"|57600,57600,57603", {57600, 57603}},           // a button twice
        {"|99999,0,57603", {57603}},                      // a separator left first
    };
    for (const Case& c : cases) {
        ToolbarLayout layout;
        ASSERT_TRUE(ParseToolbar(c.text, known, layout)) << c.text;
        EXPECT_EQ(layout.items, c.items) << c.text;
    }
    // Text that is no toolbar leaves the layout as it was.
    for (const char* bad : {"57600,57601", "|57600,,57601", "|57600,x", "|-5", "|57600;57601"}) {
        ToolbarLayout layout{ToolbarLayout::kStandard, "kept", {57603}};
        EXPECT_FALSE(ParseToolbar(bad, known, layout)) << bad;
        EXPECT_EQ(layout.name, "kept");
        EXPECT_EQ(layout.items, std::vector<int>{57603});
    }
}

TEST(ToolbarLayout, AtMostTenToolbarsOfTheUsersOwn)
{
    std::vector<ToolbarLayout> bars = {{ToolbarLayout::kStandard, "", {}}};
    for (int n = 0; n < 10; ++n) {
        const int id = FreeUserToolbarId(bars);
        EXPECT_EQ(id, ToolbarLayout::kFirstUser + n);
        bars.push_back({id, "u", {}});
    }
    EXPECT_EQ(FreeUserToolbarId(bars), 0);
    bars.erase(bars.begin() + 3);   // 59434 deleted: its id is free again
    EXPECT_EQ(FreeUserToolbarId(bars), 59434);
}
