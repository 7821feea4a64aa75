#pragma once
// Labels of a diagram placed one after another so that none is printed
// over another or runs out of the drawing: a label that would is left out.
// What a label covers is its ink, the text without the blanks it is padded
// with; side by side, two labels keep a blank between them, so that two
// numbers never read as one.

#include <string>
#include <vector>

#include "diagrams/Canvas.h"

class CLabelPlacer
{
public:
    // Labels must stay inside `area`, in the canvas's current font.
    CLabelPlacer(CCanvas& dc, const DrawRect& area);

    // What `text` would cover when drawn at (x, y) in that alignment.
    DrawRect InkBox(int x, int y, TextHAlign h, TextVAlign v, const std::string& text);
    // Whether a label covering `ink` has room.
    bool HasRoom(const DrawRect& ink) const;
    // Keeps `ink` free for a label drawn later.
    void Reserve(const DrawRect& ink) { m_placed.push_back(ink); }
    // Draws the text (setting the alignment) when it has room, and keeps
    // its place; false when it was left out.
    bool Place(int x, int y, TextHAlign h, TextVAlign v, const std::string& text);
    // As Place, but a label that runs over the area's left or right edge
    // is first moved back inside it.
    bool PlaceInside(int x, int y, TextHAlign h, TextVAlign v, const std::string& text);

private:
    CCanvas& m_dc;
    DrawRect m_area;
    int m_nGap;
    std::vector<DrawRect> m_placed;
};

// Whether two labels' ink clashes: they overlap, or stand side by side
// closer than `gap`.
bool LabelsClash(const DrawRect& a, const DrawRect& b, int gap);
