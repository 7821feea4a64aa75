#pragma once
// Shorthands the characteristic sheets draw their pages with. Kept out of
// SheetBase.h, which the views include too, so that these short names stay
// with the sheets' own sources.

#include <string>

#include "diagrams/Canvas.h"

namespace sheetdraw {

constexpr double kPi = 3.14159265358979323846;
// The square of 2.5 degrees in radians: one cell of the flux sums over
// the C-planes and gamma angles.
constexpr double kCell25 = 0.0019038588736669285;
constexpr Rgb kGrey{128, 128, 128};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};

// Device coordinates are cut toward zero, as the page layouts expect, and
// kept within the range a canvas draws (a peak of 1e300 cd/klm).
inline int Trunc(double v)
{
    return CanvasCoord(v);
}

inline double Rad(double deg)
{
    return deg * kPi / 180.0;
}

inline DrawPen Pen(Rgb colour, int width = 1, PenStyle style = PenStyle::Solid)
{
    return DrawPen{style, width, colour};
}

// The text anchored at (x, y) by the alignment given.
inline void Text(CCanvas& dc, int x, int y, const std::string& text, TextHAlign h,
                 TextVAlign v = TextVAlign::Top)
{
    dc.SetTextAlign(h, v);
    dc.DrawText(x, y, text);
}

} // namespace sheetdraw
