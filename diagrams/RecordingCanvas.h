#pragma once
// A canvas that draws nothing and records every primitive with the state it
// was drawn in, so that the geometry of a diagram can be checked without a
// display. Text is measured with fixed glyph metrics: a font of height h
// (either sign; 0 counts as 13) has lines h high with the baseline at
// h - h/5 from the top, and every character (UTF-8 code point) is
// (h + 1) / 2 wide. With the printed metrics a font given by its character
// height (a negative height, as a LOGFONT's) has lines 7/6 of it high, as
// the usual sans-serif faces have (DejaVu Sans 1.164): a page laid out in
// the recording then has no more room between its lines than on paper.

#include <string>
#include <vector>

#include "diagrams/Canvas.h"

struct RecordedPrimitive
{
    enum Kind
    {
        Line,        // points[0] to points[1]
        Polyline,    // points
        Polygon,     // points
        Rectangle,   // rect
        Fill,        // rect, fill colour
        Ellipse,     // rect
        Arc,         // rect, start, sweep
        Pie,         // rect, start, sweep
        Text,        // points[0], text
        Bitmap,      // rect, image size in points[0]
        Clip,        // rect
        NoClip,
        Scale        // start = sx, sweep = sy
    };
    Kind kind = Line;
    std::vector<DrawPoint> points;
    DrawRect rect;
    double start = 0.0;
    double sweep = 0.0;
    std::string text;
    Rgb fill;   // Fill
    // The state the primitive was drawn in.
    DrawPen pen;
    DrawBrush brush;
    DrawFont font;
    Rgb textColour;
    TextHAlign hAlign = TextHAlign::Left;
    TextVAlign vAlign = TextVAlign::Top;
    bool opaque = false;
    bool clipped = false;   // a clip rectangle was in force
    DrawRect clip;          // that rectangle
};

enum class RecordedMetrics
{
    Fixed,
    Printed
};

class CRecordingCanvas : public CCanvas
{
public:
    explicit CRecordingCanvas(CanvasKind kind = CanvasKind::Screen,
                              RecordedMetrics metrics = RecordedMetrics::Fixed)
        : CCanvas(kind), m_metrics(metrics)
    {
    }

    void DrawLine(int x1, int y1, int x2, int y2) override;
    void DrawPolyline(const DrawPoint* points, std::size_t count) override;
    void DrawPolygon(const DrawPoint* points, std::size_t count) override;
    void DrawRectangle(const DrawRect& r) override;
    void FillRect(const DrawRect& r, Rgb colour) override;
    void DrawEllipse(const DrawRect& box) override;
    void DrawArc(const DrawRect& box, double startDeg, double sweepDeg) override;
    void DrawPie(const DrawRect& box, double startDeg, double sweepDeg) override;
    void DrawText(int x, int y, const std::string& text) override;
    void DrawBitmap(const RgbaImage& image, const DrawRect& dest) override;
    DrawSize GetTextExtent(const std::string& text) override;
    FontMetrics GetFontMetrics() override;
    void SetClipRect(const DrawRect& r) override;
    void ResetClip() override;
    void SetScale(double sx, double sy) override;
    DrawSize DotsPerInch() const override { return {96, 96}; }

    // The fixed metrics of a font height (see above).
    static int LineHeight(int fontHeight);
    static int CharWidth(int fontHeight);
    // The metrics of this canvas.
    int LineHeightOf(int fontHeight) const;
    int CharWidthOf(int fontHeight) const { return (LineHeightOf(fontHeight) + 1) / 2; }

    // Where a recorded text lies: its box after alignment, in the fixed
    // metrics or in this canvas's.
    static DrawRect TextBox(const RecordedPrimitive& text);
    DrawRect BoxOf(const RecordedPrimitive& text) const;
    // The same without the blanks the text is padded with: its ink.
    DrawRect InkOf(const RecordedPrimitive& text) const;

    const std::vector<RecordedPrimitive>& Primitives() const { return m_primitives; }
    // The primitives of one kind, in order.
    std::vector<const RecordedPrimitive*> OfKind(RecordedPrimitive::Kind kind) const;
    // The texts, in order.
    std::vector<std::string> Texts() const;
    // The first text equal to `text`; null when none.
    const RecordedPrimitive* FindText(const std::string& text) const;
    void Clear() { m_primitives.clear(); }

    // One primitive per line, for golden comparisons.
    std::string Dump() const;

private:
    RecordedPrimitive& Add(RecordedPrimitive::Kind kind);

    static DrawRect Box(const RecordedPrimitive& text, int lineHeight, int charWidth);

    RecordedMetrics m_metrics;
    std::vector<RecordedPrimitive> m_primitives;
    bool m_bClipped = false;
    DrawRect m_clip;
};
