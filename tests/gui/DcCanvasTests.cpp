// The canvas on a real device context: where aligned text lands, fonts of
// either height sign, pies, clipping, broken pens and bitmaps, measured on
// the pixels of a memory bitmap.
#include <gtest/gtest.h>

#include <cstdlib>

#include <wx/bitmap.h>
#include <wx/dcmemory.h>
#include <wx/image.h>

#include "views/DcCanvas.h"

namespace {

// A white bitmap drawn on through a canvas.
struct Surface
{
    explicit Surface(int w = 200, int h = 100) : bitmap(w, h, 24)
    {
        dc.SelectObject(bitmap);
        dc.SetBackground(*wxWHITE_BRUSH);
        dc.Clear();
    }
    wxImage Image()
    {
        dc.SelectObject(wxNullBitmap);
        return bitmap.ConvertToImage();
    }
    wxBitmap bitmap;
    wxMemoryDC dc;
};

bool Dark(const wxImage& img, int x, int y)
{
    return img.GetRed(x, y) < 128 && img.GetGreen(x, y) < 128 && img.GetBlue(x, y) < 128;
}

// The bounding box of the dark pixels.
wxRect Ink(const wxImage& img)
{
    int l = img.GetWidth(), t = img.GetHeight(), r = -1, b = -1;
    for (int y = 0; y < img.GetHeight(); ++y)
        for (int x = 0; x < img.GetWidth(); ++x)
            if (Dark(img, x, y)) {
                l = std::min(l, x);
                r = std::max(r, x);
                t = std::min(t, y);
                b = std::max(b, y);
            }
    return r < 0 ? wxRect() : wxRect(wxPoint(l, t), wxPoint(r, b));
}

DrawFont Font(int height)
{
    DrawFont f;
    f.height = height;
    return f;
}

} // namespace

TEST(DcCanvas, TextLandsWhereItsAlignmentSays)
{
    struct Case
    {
        TextHAlign h;
        TextVAlign v;
    } cases[] = {
        {TextHAlign::Left, TextVAlign::Top},   {TextHAlign::Centre, TextVAlign::Baseline},
        {TextHAlign::Right, TextVAlign::Bottom}, {TextHAlign::Centre, TextVAlign::Top},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.h) * 10 + int(c.v));
        Surface s;
        CDcCanvas canvas(s.dc, CanvasKind::Screen);
        canvas.SetFont(Font(-20));
        const DrawSize ext = canvas.GetTextExtent("HHH");
        const FontMetrics m = canvas.GetFontMetrics();
        canvas.SetTextAlign(c.h, c.v);
        canvas.DrawText(100, 50, "HHH");
        const wxRect ink = Ink(s.Image());
        ASSERT_FALSE(ink.IsEmpty());
        // Capitals stand on the baseline and reach most of the ascent.
        int baseline = 50;
        if (c.v == TextVAlign::Top)
            baseline = 50 + m.ascent;
        else if (c.v == TextVAlign::Bottom)
            baseline = 50 - m.descent;
        EXPECT_NEAR(ink.GetBottom(), baseline - 1, 1.5);
        EXPECT_GT(ink.GetHeight(), 11);   // a capital of a 20-unit font
        const double middle = ink.GetLeft() + ink.GetWidth() / 2.0;
        if (c.h == TextHAlign::Left)
            EXPECT_NEAR(ink.GetLeft(), 100, 3);
        else if (c.h == TextHAlign::Right)
            EXPECT_NEAR(ink.GetRight(), 100, 3);
        else
            EXPECT_NEAR(middle, 100, 2);
        EXPECT_NEAR(ink.GetWidth(), ext.cx, 5);
    }
}

TEST(DcCanvas, FontHeightsOfEitherSign)
{
    Surface s;
    CDcCanvas canvas(s.dc, CanvasKind::Screen);
    // Negative: the character height; positive: the whole line.
    canvas.SetFont(Font(-20));
    const FontMetrics chars = canvas.GetFontMetrics();
    canvas.SetFont(Font(20));
    const FontMetrics cell = canvas.GetFontMetrics();
    EXPECT_NEAR(cell.height, 20, 1);
    EXPECT_NEAR(chars.height, 23, 1);
    EXPECT_EQ(canvas.GetTextExtent("x").cy, cell.height);
    DrawFont bold = Font(20);
    bold.weight = 700;
    canvas.SetFont(bold);
    EXPECT_GT(canvas.GetTextExtent("HHHHHHHH").cx, 0);
}

TEST(DcCanvas, PiesClipsAndPens)
{
    Surface s(200, 100);
    {
        CDcCanvas canvas(s.dc, CanvasKind::Picture);
        canvas.SetPen(DrawPen{PenStyle::None, 1, kBlack});
        canvas.SetBrush(DrawBrush{BrushStyle::Solid, {255, 0, 0}});
        // From straight down, 30 degrees counter-clockwise on the page.
        canvas.DrawPie({50, 0, 150, 100}, -90, 30);
        canvas.SetClipRect({0, 0, 40, 100});
        canvas.FillRect({0, 0, 200, 20}, kBlack);
        canvas.ResetClip();
        canvas.SetPen(DrawPen{PenStyle::Dot, 1, kBlack});
        canvas.DrawLine(0, 90, 200, 90);
    }
    const wxImage img = s.Image();
    auto red = [&](int x, int y) { return img.GetRed(x, y) > 200 && img.GetGreen(x, y) < 60; };
    EXPECT_TRUE(red(108, 85));    // inside, below and right of the centre
    EXPECT_FALSE(red(92, 85));    // left of straight down
    EXPECT_FALSE(red(140, 50));   // at 0 degrees
    EXPECT_TRUE(Dark(img, 10, 10));
    EXPECT_FALSE(Dark(img, 60, 10));   // clipped away
    int dots = 0;
    for (int x = 0; x < 200; ++x)
        dots += Dark(img, x, 90);
    EXPECT_GT(dots, 40);
    EXPECT_LT(dots, 160);
}

TEST(DcCanvas, BitmapsAreScaledIntoTheirRectangle)
{
    RgbaImage image;
    // Five blue pixels, then five red ones, from an image as the pack's
    // images come.
    wxImage source(10, 1);
    for (int i = 0; i < 10; ++i)
        source.SetRGB(i, 0, i < 5 ? 0 : 255, 0, i < 5 ? 255 : 0);
    image = ToRgbaImage(source);
    ASSERT_EQ(image.pixels.size(), 40u);
    EXPECT_EQ(image.pixels[3], 255);   // opaque
    Surface s(100, 50);
    {
        CDcCanvas canvas(s.dc, CanvasKind::Printer);
        canvas.DrawBitmap(image, {10, 10, 90, 40});
    }
    const wxImage img = s.Image();
    EXPECT_GT(img.GetBlue(20, 25), 200);
    EXPECT_LT(img.GetRed(20, 25), 60);
    EXPECT_GT(img.GetRed(80, 25), 200);
    EXPECT_GT(img.GetRed(5, 5), 200);   // outside: still white
    EXPECT_GT(img.GetBlue(5, 5), 200);
}
