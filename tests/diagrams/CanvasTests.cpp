// The recording canvas: its fixed metrics and where an aligned text lies,
// which every diagram test relies on.
#include <gtest/gtest.h>

#include "diagrams/RecordingCanvas.h"

TEST(RecordingCanvas, MeasuresWithFixedMetricsPerCodePoint)
{
    CRecordingCanvas dc;
    DrawFont font;
    // A negative height is taken by its size: every figure below comes out as 20.
    font.height = -20;
    dc.SetFont(font);
    // Each code point is half the font height wide, so three letters at 10 units give 30.
    EXPECT_EQ(dc.GetTextExtent("abc").cx, 30);
    EXPECT_EQ(dc.GetTextExtent("abc").cy, 20);
    // One character however many bytes it takes.
    EXPECT_EQ(dc.GetTextExtent("\xC2\xBA").cx, 10);
    const FontMetrics m = dc.GetFontMetrics();
    EXPECT_EQ(m.height, 20);
    // The ascent and descent split the height four fifths to one fifth: 16 and 4 of 20.
    EXPECT_EQ(m.ascent, 16);
    EXPECT_EQ(m.descent, 4);
    font.height = 0;
    dc.SetFont(font);
    EXPECT_EQ(dc.GetTextExtent("x").cy, 13);
}

TEST(RecordingCanvas, TextBoxFollowsAlignment)
{
    struct Case
    {
        TextHAlign h;
        TextVAlign v;
        // Where a 30-by-10 text drawn at (100, 50) must lie: six characters 5 wide under a font 10
        // high. A baseline at 50 with an ascent of 8 puts the top at 42.
        DrawRect box;
    } cases[] = {
        {TextHAlign::Left, TextVAlign::Top, {100, 50, 130, 60}},
        {TextHAlign::Centre, TextVAlign::Baseline, {85, 42, 115, 52}},
        {TextHAlign::Right, TextVAlign::Bottom, {70, 40, 100, 50}},
    };
    for (const Case& c : cases) {
        CRecordingCanvas dc;
        DrawFont font;
        font.height = 10;
        dc.SetFont(font);
        dc.SetTextAlign(c.h, c.v);
        dc.DrawText(100, 50, "abcdef");
        // The text just drawn is the last primitive recorded.
        EXPECT_EQ(CRecordingCanvas::TextBox(dc.Primitives().back()), c.box);
    }
}

TEST(RecordingCanvas, RecordsStateAndScopesRestoreIt)
{
    CRecordingCanvas dc(CanvasKind::Printer);
    EXPECT_TRUE(dc.IsPrinting());
    const DrawPen red{PenStyle::Dot, 2, {255, 0, 0}};
    {
        // The scope puts back the pen it replaced when it ends, so the second line gets the
        // default solid, 1-wide black pen.
        CPenScope pen(dc, red);
        dc.SetClipRect({0, 0, 10, 10});
        dc.DrawLine(1, 2, 3, 4);
        dc.ResetClip();
    }
    dc.DrawLine(5, 6, 7, 8);
    auto lines = dc.OfKind(RecordedPrimitive::Line);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->pen.style, PenStyle::Dot);
    EXPECT_TRUE(lines[0]->clipped);
    EXPECT_EQ(lines[1]->pen.style, PenStyle::Solid);
    EXPECT_FALSE(lines[1]->clipped);
    // The dump writes one line per recorded call, and a pen as style/width/#RRGGBB.
    EXPECT_EQ(dc.Dump(),
              "clip 0,0,10,10\n"
              "line 1,2 3,4 pen=dot/2/#FF0000\n"
              "noclip\n"
              "line 5,6 7,8 pen=solid/1/#000000\n");
}
