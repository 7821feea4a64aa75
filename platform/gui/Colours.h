#pragma once
// Colours that read: text on its ground at 4.5:1 or more, the contrast that
// text of the usual sizes needs to be read by people of weaker sight.

#include <wx/colour.h>
#include <wx/gdicmn.h>

constexpr double kLegibleContrast = 4.5;

// How far apart two colours read, by their relative luminance in sRGB:
// 1 (alike) to 21 (black on white).
double ContrastRatio(const wxColour& a, const wxColour& b);

// Text on a ground shaded from `from` to `to` (the same colour twice for a
// flat one) made to read at kLegibleContrast or more all along, by the least
// change: the colours as they are where they read; else the text kept, or
// made white or black, and each end of the ground that still does not read
// darkened under light text or lightened under dark text, step by step.
void MakeLegible(wxColour& text, wxColour& from, wxColour& to);
