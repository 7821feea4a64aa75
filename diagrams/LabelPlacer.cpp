#include "diagrams/LabelPlacer.h"

#include <algorithm>

bool LabelsClash(const DrawRect& a, const DrawRect& b, int gap)
{
    return a.left < b.right + gap && b.left < a.right + gap && a.top < b.bottom && b.top < a.bottom;
}

CLabelPlacer::CLabelPlacer(CCanvas& dc, const DrawRect& area) : m_dc(dc), m_area(area)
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
    if (v == TextVAlign::Baseline)
        top -= full.cy - m_dc.GetFontMetrics().descent;
    else if (v == TextVAlign::Bottom)
        top -= full.cy;

    const std::size_t first = text.find_first_not_of(' ');
    if (first == std::string::npos)
        return DrawRect{left, top, left, top + full.cy};
    const std::size_t last = text.find_last_not_of(' ');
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
    m_dc.SetTextAlign(h, v);
    m_dc.DrawText(x, y, text);
    m_placed.push_back(ink);
    return true;
}

bool CLabelPlacer::PlaceInside(int x, int y, TextHAlign h, TextVAlign v, const std::string& text)
{
    const DrawRect ink = InkBox(x, y, h, v, text);
    if (ink.left < m_area.left)
        x += m_area.left - ink.left;
    else if (ink.right > m_area.right)
        x -= ink.right - m_area.right;
    return Place(x, y, h, v, text);
}
