/*
 * Places text labels so that none leaves its area or crowds another, and paints deferred labels
 * later on cleared ground. A CLabelPlacer measures each label's ink box, its text extent without
 * leading or trailing blanks. It refuses a label outside the area or within a blank's width of one
 * already placed. An accepted label is either drawn at once or appended, with its colour and font,
 * to the caller's list, which DrawDeferredLabels paints once the curves are drawn.
 */
#include "diagrams/LabelPlacer.h"

#include <algorithm>

// Parametric clipping of a to b against the box: t0 and t1 narrow to the part of the segment
// inside it. Example: a=(0,0), b=(10,0), left 5, right 20 gives t0 = -5 / -10 = 0.5 and t1 = 1.
bool SegmentMeetsBox(DrawPoint a, DrawPoint b, const DrawRect& box, double& t0, double& t1)
{
    t0 = 0.0;
    t1 = 1.0;
    const double dx = b.x - a.x, dy = b.y - a.y;
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {double(a.x - box.left), double(box.right - a.x), double(a.y - box.top),
                         double(box.bottom - a.y)};
    for (int i = 0; i < 4; ++i) {
        // A segment parallel to an edge misses the box whenever its start lies beyond that edge.
        if (p[i] == 0.0) {
            if (q[i] < 0.0)
                return false;
            continue;
        }
        const double t = q[i] / p[i];
        if (p[i] < 0.0)
            t0 = std::max(t0, t);
        else
            t1 = std::min(t1, t);
        if (t0 > t1)
            return false;
    }
    return true;
}

// The gap widens the test sideways only; boxes whose edges merely touch vertically do not clash.
bool LabelsClash(const DrawRect& a, const DrawRect& b, int gap)
{
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom && b.top < a.bottom;
}

// True when `outside` lies beside the grid within the label's row, or above or below it within its
// column, and is nearer than `near`.
bool LabelsInLine(const DrawRect& label, const DrawRect& outside, const DrawRect& grid, int gap, int near)
{
    const DrawRect& a = label;
    const DrawRect& p = outside;
    const bool side = p.left >= grid.right || p.right <= grid.left;
    const bool over = p.top >= grid.bottom || p.bottom <= grid.top;
    const bool row = p.top < a.bottom + gap && a.top < p.bottom + gap;
    const bool column = p.left < a.right + gap && a.left < p.right + gap;
    const int across = std::max(p.left - a.right, a.left - p.right);
    const int down = std::max(p.top - a.bottom, a.top - p.bottom);
    return (side && row && across < near) || (over && column && down < near);
}

CLabelPlacer::CLabelPlacer(CCanvas& dc, const DrawRect& area, std::vector<DeferredLabel>* deferred)
    : m_dc(dc), m_area(area), m_pDeferred(deferred)
{
    // A blank, as between two words: with less, "-60" beside "-50" or
    // "GM = 0" beside "40" read as one label.
    m_nGap = std::max(2, m_dc.GetTextExtent(" ").cx);
}

DrawRect CLabelPlacer::InkBox(int x, int y, TextHAlign h, TextVAlign v, const std::string& text)
{
    const DrawSize full = m_dc.GetTextExtent(text);
    int left = x;
    if (h == TextHAlign::Centre)
        left -= full.cx / 2;
    else if (h == TextHAlign::Right)
        left -= full.cx;
    int top = y;
    // Example: height 16, descent 4 and y = 100 put the top at 88.
    if (v == TextVAlign::Baseline)
        top -= full.cy - m_dc.GetFontMetrics().descent;
    else if (v == TextVAlign::Bottom)
        top -= full.cy;

    const std::size_t first = text.find_first_not_of(' ');
    // An all-blank text gets a box of no width.
    if (first == std::string::npos)
        return DrawRect{left, top, left, top + full.cy};
    const std::size_t last = text.find_last_not_of(' ');
    // Blanks used for alignment stay out of the box, so they neither collide nor get cleared.
    const int lead = first ? m_dc.GetTextExtent(text.substr(0, first)).cx : 0;
    const int trail = last + 1 < text.size() ? m_dc.GetTextExtent(text.substr(last + 1)).cx : 0;
    return DrawRect{left + lead, top, left + full.cx - trail, top + full.cy};
}

bool CLabelPlacer::HasRoom(const DrawRect& ink) const
{
    if (ink.left < m_area.left || ink.top < m_area.top || ink.right > m_area.right ||
        ink.bottom > m_area.bottom)
        return false;
    return std::none_of(m_placed.begin(), m_placed.end(),
                        [&](const DrawRect& other) { return LabelsClash(ink, other, m_nGap); });
}

bool CLabelPlacer::Place(int x, int y, TextHAlign h, TextVAlign v, const std::string& text)
{
    const DrawRect ink = InkBox(x, y, h, v, text);
    if (!HasRoom(ink))
        return false;
    if (m_pDeferred) {
        // The ink box is kept so that DrawDeferredLabels can clear the ground under it.
        m_pDeferred->push_back(DeferredLabel{x, y, h, v, text, m_dc.GetTextColour(), m_dc.GetFont(), ink});
    } else {
        m_dc.SetTextAlign(h, v);
        m_dc.DrawText(x, y, text);
    }
    m_placed.push_back(ink);
    return true;
}

bool CLabelPlacer::PlaceInside(int x, int y, TextHAlign h, TextVAlign v, const std::string& text)
{
    const DrawRect ink = InkBox(x, y, h, v, text);
    // Only the horizontal position is moved; a label still too high or low, or clashing, is
    // refused by Place.
    if (ink.left < m_area.left)
        x += m_area.left - ink.left;
    else if (ink.right > m_area.right)
        x -= ink.right - m_area.right;
    return Place(x, y, h, v, text);
}

void DrawDeferredLabels(CCanvas& dc, const std::vector<DeferredLabel>& labels, const DrawRect& ground)
{
    const Rgb colour = dc.GetTextColour();
    const bool opaque = dc.IsBackgroundOpaque();
    dc.SetBackgroundOpaque(false);
    // Inside the grid's outline, which stays.
    const DrawRect inside{ground.left + 1, ground.top + 1, ground.right - 1, ground.bottom - 1};
    for (const DeferredLabel& label : labels) {
        CFontScope font(dc, label.font);
        // The ground widens sideways by an eighth of the height, at least 1: a 16-unit label
        // clears 2 units on each side, cut to the inside of the outline.
        const int margin = std::max(1, label.ink.Height() / 8);
        const DrawRect clear{std::max(label.ink.left - margin, inside.left), std::max(label.ink.top, inside.top),
                             std::min(label.ink.right + margin, inside.right),
                             std::min(label.ink.bottom, inside.bottom)};
        if (!clear.IsEmpty())
            dc.FillRect(clear, kWhite);
        dc.SetTextColour(label.colour);
        dc.SetTextAlign(label.h, label.v);
        dc.DrawText(label.x, label.y, label.text);
    }
    dc.SetTextColour(colour);
    dc.SetBackgroundOpaque(opaque);
}
