/*
 * Each drawing call appends a RecordedPrimitive through Add, which copies the pen, brush, font,
 * text colour, alignment, opacity and the clip in force at that moment; clip and scale changes are
 * recorded as primitives of their own as well. Text is measured either with the fixed metrics
 * (LineHeight, CharWidth) or, on a printed-metrics canvas, with LineHeightOf and CharWidthOf. Box
 * turns a recorded text's anchor and alignment into a rectangle, and InkOf trims its padding
 * blanks from it. OfKind, Texts, FindText and Dump read the list back in drawing order.
 */
#include "diagrams/RecordingCanvas.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Counts the bytes that are not UTF-8 continuation bytes (10xxxxxx), so each code point counts
// once: "é" is 0xC3 0xA9, and only 0xC3 is counted, giving 1.
std::size_t CodePoints(const std::string& text)
{
    std::size_t n = 0;
    for (unsigned char c : text)
        n += (c & 0xC0) != 0x80;
    return n;
}

// "#RRGGBB" is seven characters, which with the terminating NUL fills the 8-byte buffer.
std::string Hex(Rgb c)
{
    char buf[8];
    std::snprintf(buf, sizeof buf, "#%02X%02X%02X", c.r, c.g, c.b);
    return buf;
}

std::string PenText(const DrawPen& p)
{
    // Indexed by the pen style's underlying value, so these names must stay in the order of
    // PenStyle's values.
    static const char* const styles[] = {"solid", "dot", "dash", "dashdot", "none"};
    return std::string(styles[static_cast<int>(p.style)]) + "/" + std::to_string(p.width) + "/" +
           Hex(p.colour);
}

std::string BrushText(const DrawBrush& b)
{
    // A brush with no style prints as "none", whatever colour it holds.
    return b.style == BrushStyle::None ? std::string("none") : Hex(b.colour);
}

std::string RectText(const DrawRect& r)
{
    return std::to_string(r.left) + "," + std::to_string(r.top) + "," + std::to_string(r.right) +
           "," + std::to_string(r.bottom);
}

// %g drops trailing zeros, so 90.0 dumps as "90" and 0.5 as "0.5", which keeps golden dumps short
// and stable.
std::string Number(double v)
{
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", v);
    return buf;
}

} // namespace

int CRecordingCanvas::LineHeight(int fontHeight)
{
    // Either sign of height gives the same line height: -12 and 12 both give 12.
    const int h = std::abs(fontHeight);
    return h == 0 ? 13 : h;
}

int CRecordingCanvas::CharWidth(int fontHeight)
{
    // Half the line height, rounded up: a height of 13 gives 7 and a height of 12 gives 6.
    return (LineHeight(fontHeight) + 1) / 2;
}

int CRecordingCanvas::LineHeightOf(int fontHeight) const
{
    // 7/6 of the character height, rounded up: -12 gives 84/6 = 14, and -10 gives ceil(70/6) = 12.
    // Positive heights and the Fixed metrics fall through to the fixed rule.
    if (m_metrics == RecordedMetrics::Printed && fontHeight < 0)
        return (7 * -fontHeight + 5) / 6;
    return LineHeight(fontHeight);
}

RecordedPrimitive& CRecordingCanvas::Add(RecordedPrimitive::Kind kind)
{
    // The reference returned points into the vector, and the next Add may reallocate it, so every
    // caller fills the primitive in at once.
    RecordedPrimitive& p = m_primitives.emplace_back();
    p.kind = kind;
    p.pen = GetPen();
    p.brush = GetBrush();
    p.font = GetFont();
    p.textColour = GetTextColour();
    p.hAlign = GetTextHAlign();
    p.vAlign = GetTextVAlign();
    p.opaque = IsBackgroundOpaque();
    p.clipped = m_bClipped;
    p.clip = m_clip;
    return p;
}

void CRecordingCanvas::DrawLine(int x1, int y1, int x2, int y2)
{
    Add(RecordedPrimitive::Line).points = {{x1, y1}, {x2, y2}};
}

void CRecordingCanvas::DrawPolyline(const DrawPoint* points, std::size_t count)
{
    Add(RecordedPrimitive::Polyline).points.assign(points, points + count);
}

void CRecordingCanvas::DrawPolygon(const DrawPoint* points, std::size_t count)
{
    Add(RecordedPrimitive::Polygon).points.assign(points, points + count);
}

void CRecordingCanvas::DrawRectangle(const DrawRect& r)
{
    Add(RecordedPrimitive::Rectangle).rect = r;
}

void CRecordingCanvas::FillRect(const DrawRect& r, Rgb colour)
{
    RecordedPrimitive& p = Add(RecordedPrimitive::Fill);
    p.rect = r;
    p.fill = colour;
}

void CRecordingCanvas::DrawEllipse(const DrawRect& box)
{
    Add(RecordedPrimitive::Ellipse).rect = box;
}

void CRecordingCanvas::DrawArc(const DrawRect& box, double startDeg, double sweepDeg)
{
    RecordedPrimitive& p = Add(RecordedPrimitive::Arc);
    p.rect = box;
    p.start = startDeg;
    p.sweep = sweepDeg;
}

void CRecordingCanvas::DrawPie(const DrawRect& box, double startDeg, double sweepDeg)
{
    RecordedPrimitive& p = Add(RecordedPrimitive::Pie);
    p.rect = box;
    p.start = startDeg;
    p.sweep = sweepDeg;
}

void CRecordingCanvas::DrawText(int x, int y, const std::string& text)
{
    RecordedPrimitive& p = Add(RecordedPrimitive::Text);
    p.points = {{x, y}};
    p.text = text;
}

void CRecordingCanvas::DrawBitmap(const RgbaImage& image, const DrawRect& dest)
{
    RecordedPrimitive& p = Add(RecordedPrimitive::Bitmap);
    p.rect = dest;
    // Only the image's size is kept, not its pixels.
    p.points = {{image.width, image.height}};
}

DrawSize CRecordingCanvas::GetTextExtent(const std::string& text)
{
    const int h = GetFont().height;
    // Width is code points times the character width and height is one line. For example, "abc" at
    // printed height -12 gives 3 × 7 = 21 by 14.
    return {static_cast<int>(CodePoints(text)) * CharWidthOf(h), LineHeightOf(h)};
}

FontMetrics CRecordingCanvas::GetFontMetrics()
{
    const int h = LineHeightOf(GetFont().height);
    FontMetrics m;
    m.height = h;
    // The descent is a fifth of the line, e.g. 14 gives a descent of 2 and an ascent of 12, the
    // same baseline that Box uses.
    m.descent = h / 5;
    m.ascent = h - m.descent;
    m.internalLeading = 0;
    m.averageWidth = CharWidthOf(GetFont().height);
    return m;
}

void CRecordingCanvas::SetClipRect(const DrawRect& r)
{
    Add(RecordedPrimitive::Clip).rect = r;
    // Kept as well as recorded, so that every primitive drawn from now on carries this clip.
    m_bClipped = true;
    m_clip = r;
}

void CRecordingCanvas::ResetClip()
{
    Add(RecordedPrimitive::NoClip);
    m_bClipped = false;
    m_clip = DrawRect();
}

void CRecordingCanvas::SetScale(double sx, double sy)
{
    // The scale is only recorded; it changes neither the metrics nor the coordinates recorded
    // afterwards.
    RecordedPrimitive& p = Add(RecordedPrimitive::Scale);
    p.start = sx;
    p.sweep = sy;
}

DrawRect CRecordingCanvas::TextBox(const RecordedPrimitive& text)
{
    // Always uses the fixed metrics, whatever this canvas's metrics are; BoxOf uses this canvas's
    // own metrics.
    return Box(text, LineHeight(text.font.height), CharWidth(text.font.height));
}

DrawRect CRecordingCanvas::BoxOf(const RecordedPrimitive& text) const
{
    return Box(text, LineHeightOf(text.font.height), CharWidthOf(text.font.height));
}

DrawRect CRecordingCanvas::InkOf(const RecordedPrimitive& text) const
{
    DrawRect box = BoxOf(text);
    const int cw = CharWidthOf(text.font.height);
    // Only spaces are trimmed. A text made only of spaces gives a box of zero width at its left
    // edge.
    const std::size_t first = text.text.find_first_not_of(' ');
    if (first == std::string::npos)
        return DrawRect{box.left, box.top, box.left, box.bottom};
    // For "  12 " at fixed height 12 (character width 6), the box is 5 × 6 = 30 wide; 12 comes off
    // the left and 6 off the right, leaving ink 12 wide.
    box.left += static_cast<int>(CodePoints(text.text.substr(0, first))) * cw;
    const std::size_t last = text.text.find_last_not_of(' ');
    box.right -= static_cast<int>(CodePoints(text.text.substr(last + 1))) * cw;
    return box;
}

DrawRect CRecordingCanvas::Box(const RecordedPrimitive& text, int h, int cw)
{
    // The ascent is h - h/5, so at h = 13 a baseline-aligned text moves up by 11. Centring uses
    // w/2 with integer division, and a text with no anchor point sits at the origin.
    const int w = static_cast<int>(CodePoints(text.text)) * cw;
    const int ascent = h - h / 5;
    int x = text.points.empty() ? 0 : text.points[0].x;
    int y = text.points.empty() ? 0 : text.points[0].y;
    if (text.hAlign == TextHAlign::Centre)
        x -= w / 2;
    else if (text.hAlign == TextHAlign::Right)
        x -= w;
    if (text.vAlign == TextVAlign::Baseline)
        y -= ascent;
    else if (text.vAlign == TextVAlign::Bottom)
        y -= h;
    return {x, y, x + w, y + h};
}

std::vector<const RecordedPrimitive*> CRecordingCanvas::OfKind(RecordedPrimitive::Kind kind) const
{
    // The pointers point into the recorded list, and they go stale after a later drawing call or
    // Clear.
    std::vector<const RecordedPrimitive*> found;
    for (const RecordedPrimitive& p : m_primitives)
        if (p.kind == kind)
            found.push_back(&p);
    return found;
}

std::vector<std::string> CRecordingCanvas::Texts() const
{
    std::vector<std::string> texts;
    for (const RecordedPrimitive& p : m_primitives)
        if (p.kind == RecordedPrimitive::Text)
            texts.push_back(p.text);
    return texts;
}

const RecordedPrimitive* CRecordingCanvas::FindText(const std::string& text) const
{
    for (const RecordedPrimitive& p : m_primitives)
        if (p.kind == RecordedPrimitive::Text && p.text == text)
            return &p;
    return nullptr;
}

std::string CRecordingCanvas::Dump() const
{
    // Indexed by the alignment enums' values, so the order of these names must follow those enums.
    static const char* const h[] = {"left", "centre", "right"};
    static const char* const v[] = {"top", "baseline", "bottom"};
    std::string out;
    for (const RecordedPrimitive& p : m_primitives) {
        std::string line;
        switch (p.kind) {
        case RecordedPrimitive::Line:
        case RecordedPrimitive::Polyline:
        case RecordedPrimitive::Polygon:
            line = p.kind == RecordedPrimitive::Line       ? "line"
                   : p.kind == RecordedPrimitive::Polyline ? "polyline"
                                                           : "polygon";
            for (const DrawPoint& pt : p.points)
                line += " " + std::to_string(pt.x) + "," + std::to_string(pt.y);
            line += " pen=" + PenText(p.pen);
            if (p.kind == RecordedPrimitive::Polygon)
                line += " brush=" + BrushText(p.brush);
            break;
        case RecordedPrimitive::Rectangle:
        case RecordedPrimitive::Ellipse:
            line = std::string(p.kind == RecordedPrimitive::Rectangle ? "rectangle " : "ellipse ") +
                   RectText(p.rect) + " pen=" + PenText(p.pen) + " brush=" + BrushText(p.brush);
            break;
        case RecordedPrimitive::Fill:
            line = "fill " + RectText(p.rect) + " " + Hex(p.fill);
            break;
        case RecordedPrimitive::Arc:
        case RecordedPrimitive::Pie:
            line = std::string(p.kind == RecordedPrimitive::Arc ? "arc " : "pie ") +
                   RectText(p.rect) + " " + Number(p.start) + " " + Number(p.sweep) +
                   " pen=" + PenText(p.pen);
            if (p.kind == RecordedPrimitive::Pie)
                line += " brush=" + BrushText(p.brush);
            break;
        case RecordedPrimitive::Text:
            // points[0] is always set for a Text primitive, because DrawText records its anchor
            // there.
            line = "text " + std::to_string(p.points[0].x) + "," + std::to_string(p.points[0].y) +
                   " " + h[static_cast<int>(p.hAlign)] + "-" + v[static_cast<int>(p.vAlign)] +
                   " " + Hex(p.textColour) + (p.opaque ? " opaque" : "") + " \"" + p.text + "\"";
            break;
        case RecordedPrimitive::Bitmap:
            line = "bitmap " + RectText(p.rect) + " " + std::to_string(p.points[0].x) + "x" +
                   std::to_string(p.points[0].y);
            break;
        case RecordedPrimitive::Clip:
            line = "clip " + RectText(p.rect);
            break;
        case RecordedPrimitive::NoClip:
            line = "noclip";
            break;
        case RecordedPrimitive::Scale:
            line = "scale " + Number(p.start) + " " + Number(p.sweep);
            break;
        }
        // Every primitive gives exactly one line, each ending in a newline.
        out += line + "\n";
    }
    return out;
}
