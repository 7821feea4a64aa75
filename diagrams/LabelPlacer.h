#pragma once
// Labels of a diagram placed one after another so that none is printed
// over another or runs out of the drawing: a label that would is left out.
// What a label covers is its ink, the text without the blanks it is padded
// with; side by side, two labels keep a blank between them, so that two
// numbers never read as one.

#include <string>
#include <vector>

#include "diagrams/Canvas.h"

// A label placed but not drawn yet: drawn after what it names (curves) on a
// clear ground, so that nothing drawn later runs through it.
struct DeferredLabel
{
    int x = 0, y = 0;
    TextHAlign h = TextHAlign::Left;
    TextVAlign v = TextVAlign::Top;
    std::string text;
    Rgb colour;
    DrawFont font;
    DrawRect ink;
};

class CLabelPlacer
{
public:
    // Labels must stay inside `area`, in the canvas's current font. With
    // `deferred`, a label placed goes there instead of onto the canvas.
    CLabelPlacer(CCanvas& dc, const DrawRect& area, std::vector<DeferredLabel>* deferred = nullptr);

    // What `text` would cover when drawn at (x, y) in that alignment.
    DrawRect InkBox(int x, int y, TextHAlign h, TextVAlign v, const std::string& text);
    // Whether a label covering `ink` has room.
    bool HasRoom(const DrawRect& ink) const;
    // Keeps `ink` free for a label drawn later.
    void Reserve(const DrawRect& ink) { m_placed.push_back(ink); }
    // From now on, labels placed go to `deferred` (null: onto the canvas).
    void SetDeferred(std::vector<DeferredLabel>* deferred) { m_pDeferred = deferred; }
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
    std::vector<DeferredLabel>* m_pDeferred;
};

// Draws the labels, each first clearing the part of its ink (and a little
// around it) that lies inside `ground` (the grid the curves are drawn in)
// to white; transparent text in the label's colour and font.
void DrawDeferredLabels(CCanvas& dc, const std::vector<DeferredLabel>& labels, const DrawRect& ground);

// Whether the segment from a to b touches the box (edges included), and
// from where to where along it, as fractions of its length (Liang and
// Barsky's clipping).
bool SegmentMeetsBox(DrawPoint a, DrawPoint b, const DrawRect& box, double& t0, double& t1);

// Whether two labels' ink clashes: they overlap, or stand side by side
// closer than `gap`.
bool LabelsClash(const DrawRect& a, const DrawRect& b, int gap);
// Whether `label`, inside the grid, and `outside`, a label beyond one of
// its edges, stand in one row (beside a side edge) or one column (over the
// top or bottom edge), within `gap` of it, less than `near` apart: they
// read as one label across the edge.
bool LabelsInLine(const DrawRect& label, const DrawRect& outside, const DrawRect& grid, int gap, int near);
