#pragma once
// The drawing surface every diagram and every characteristic sheet draws
// through: the screen, a printer page, an exported picture (clipboard copy,
// SVG, PDF) or a recording for the tests. Coordinates are integer logical
// units, x to the right and y downward, as on a page.
//
// The canvas keeps a current pen, brush, font, text colour, text alignment
// and background mode, like a device context: each primitive uses the state
// current when it is drawn. The implementations are CRecordingCanvas
// (diagrams/RecordingCanvas.h, fixed glyph metrics, no display) and the
// device-context canvas of the views (views/DcCanvas.h).

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

struct Rgb
{
    std::uint8_t r = 0, g = 0, b = 0;

    friend constexpr bool operator==(const Rgb& a, const Rgb& b)
    {
        return a.r == b.r && a.g == b.g && a.b == b.b;
    }
    friend constexpr bool operator!=(const Rgb& a, const Rgb& b) { return !(a == b); }
};

constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kWhite{255, 255, 255};

struct DrawPoint
{
    int x = 0, y = 0;

    friend constexpr bool operator==(const DrawPoint& a, const DrawPoint& b)
    {
        return a.x == b.x && a.y == b.y;
    }
};

struct DrawSize
{
    int cx = 0, cy = 0;
};

// A figure scaled from the data becomes a logical coordinate only within
// this range: a peak of 1e300 cd/klm or a flux of 1e308 may put a point far
// beyond any page, where an int would overflow. Every target draws the
// range, also the difference of two coordinates in it.
constexpr double kCoordinateLimit = 4194304.0;   // 2^22

// The coordinate of a figure, cut toward zero (not a number gives 0).
inline int CanvasCoord(double v)
{
    if (!(v == v))
        return 0;
    return static_cast<int>(std::clamp(v, -kCoordinateLimit, kCoordinateLimit));
}

// The coordinate of a figure rounded half up, then cut toward zero.
inline int CanvasCoordNear(double v)
{
    return CanvasCoord(v + 0.5);
}

// A rectangle whose right and bottom edges lie just outside it, as a
// window's client rectangle: (0, 0, 10, 10) covers 10 x 10 units.
struct DrawRect
{
    int left = 0, top = 0, right = 0, bottom = 0;

    constexpr int Width() const { return right - left; }
    constexpr int Height() const { return bottom - top; }
    constexpr bool IsEmpty() const { return right <= left || bottom <= top; }
    friend constexpr bool operator==(const DrawRect& a, const DrawRect& b)
    {
        return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
    }
};

enum class PenStyle
{
    Solid,
    Dot,
    Dash,
    DashDot,
    None   // draws no outline
};

struct DrawPen
{
    PenStyle style = PenStyle::Solid;
    int width = 1;   // logical units; 0 is the thinnest line of the target
    Rgb colour = kBlack;
};

enum class BrushStyle
{
    Solid,
    None   // fills nothing
};

struct DrawBrush
{
    BrushStyle style = BrushStyle::Solid;
    Rgb colour = kWhite;
};

// A font as the sheets store it: `height` in logical units is the cell
// height (ascent + descent) when positive and the character height when
// negative, as a LOGFONT's; 0 takes the target's usual height.
struct DrawFont
{
    std::string face = "Arial";
    int height = 0;
    int weight = 400;   // 400 normal, 700 bold
    bool italic = false;
    bool underline = false;
};

struct FontMetrics
{
    int height = 0;            // ascent + descent
    int ascent = 0;
    int descent = 0;
    int internalLeading = 0;   // part of the ascent above the characters
    int averageWidth = 0;
};

// Where (x, y) of a text lies on the text: its left edge, centre or right
// edge, and its top, baseline or bottom.
enum class TextHAlign
{
    Left,
    Centre,
    Right
};
enum class TextVAlign
{
    Top,
    Baseline,
    Bottom
};

// The target: the pages draw a caption only on a picture, and printed
// diagrams use broken lines and thicker pens where colour may be lost.
enum class CanvasKind
{
    Screen,
    Printer,
    Picture
};

// An image in memory: width x height pixels of 4 bytes (red, green, blue,
// alpha; alpha not premultiplied), rows from the top.
struct RgbaImage
{
    int width = 0, height = 0;
    std::vector<std::uint8_t> pixels;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
};

class CCanvas
{
public:
    explicit CCanvas(CanvasKind kind) : m_kind(kind) {}
    virtual ~CCanvas() = default;
    CCanvas(const CCanvas&) = delete;
    CCanvas& operator=(const CCanvas&) = delete;

    CanvasKind Kind() const { return m_kind; }
    bool IsPrinting() const { return m_kind == CanvasKind::Printer; }
    bool IsPicture() const { return m_kind == CanvasKind::Picture; }

    // ---- state
    void SetPen(const DrawPen& pen) { m_pen = pen; }
    const DrawPen& GetPen() const { return m_pen; }
    void SetBrush(const DrawBrush& brush) { m_brush = brush; }
    const DrawBrush& GetBrush() const { return m_brush; }
    void SetFont(const DrawFont& font) { m_font = font; }
    const DrawFont& GetFont() const { return m_font; }
    void SetTextColour(Rgb colour) { m_textColour = colour; }
    Rgb GetTextColour() const { return m_textColour; }
    void SetTextAlign(TextHAlign h, TextVAlign v)
    {
        m_hAlign = h;
        m_vAlign = v;
    }
    TextHAlign GetTextHAlign() const { return m_hAlign; }
    TextVAlign GetTextVAlign() const { return m_vAlign; }
    // An opaque text fills its box with the background colour first.
    void SetBackgroundOpaque(bool opaque) { m_bOpaque = opaque; }
    bool IsBackgroundOpaque() const { return m_bOpaque; }
    void SetBackgroundColour(Rgb colour) { m_background = colour; }
    Rgb GetBackgroundColour() const { return m_background; }

    // ---- primitives (current pen, brush, font and text state)
    virtual void DrawLine(int x1, int y1, int x2, int y2) = 0;
    virtual void DrawPolyline(const DrawPoint* points, std::size_t count) = 0;
    void DrawPolyline(const std::vector<DrawPoint>& points)
    {
        DrawPolyline(points.data(), points.size());
    }
    // Closed, filled with the brush and outlined with the pen.
    virtual void DrawPolygon(const DrawPoint* points, std::size_t count) = 0;
    void DrawPolygon(const std::vector<DrawPoint>& points)
    {
        DrawPolygon(points.data(), points.size());
    }
    // Outline with the pen, inside with the brush.
    virtual void DrawRectangle(const DrawRect& r) = 0;
    // The rectangle filled with a colour, no outline, the brush unchanged.
    virtual void FillRect(const DrawRect& r, Rgb colour) = 0;
    // The ellipse inscribed in `box`, outlined and filled.
    virtual void DrawEllipse(const DrawRect& box) = 0;
    // Part of the ellipse inscribed in `box`: from `startDeg` over
    // `sweepDeg` degrees, angles counted from the right-hand point and
    // counter-clockwise on the page. DrawArc strokes the curve only;
    // DrawPie closes it through the centre, fills and outlines it.
    virtual void DrawArc(const DrawRect& box, double startDeg, double sweepDeg) = 0;
    virtual void DrawPie(const DrawRect& box, double startDeg, double sweepDeg) = 0;
    // One line of UTF-8 text placed by the current alignment.
    virtual void DrawText(int x, int y, const std::string& text) = 0;
    // `image` scaled into `dest`.
    virtual void DrawBitmap(const RgbaImage& image, const DrawRect& dest) = 0;

    // ---- measuring (current font, logical units)
    // Width of the text and height of a line.
    virtual DrawSize GetTextExtent(const std::string& text) = 0;
    virtual FontMetrics GetFontMetrics() = 0;

    // ---- clipping: drawing outside `r` is dropped until ResetClip; a new
    // clip rectangle replaces the previous one.
    virtual void SetClipRect(const DrawRect& r) = 0;
    virtual void ResetClip() = 0;

    // ---- the target
    // Logical units to device units: device = logical x scale (1 unless set).
    virtual void SetScale(double sx, double sy) = 0;
    // Device units per inch (96 on a screen without scaling).
    virtual DrawSize DotsPerInch() const = 0;

private:
    CanvasKind m_kind;
    DrawPen m_pen;
    DrawBrush m_brush;
    DrawFont m_font;
    Rgb m_textColour = kBlack;
    Rgb m_background = kWhite;
    TextHAlign m_hAlign = TextHAlign::Left;
    TextVAlign m_vAlign = TextVAlign::Top;
    bool m_bOpaque = false;
};

// Selects a pen and selects the previous one again when it goes out of
// scope, as the drawings leave the canvas as they found it.
class CPenScope
{
public:
    CPenScope(CCanvas& canvas, const DrawPen& pen) : m_canvas(canvas), m_old(canvas.GetPen())
    {
        canvas.SetPen(pen);
    }
    ~CPenScope() { m_canvas.SetPen(m_old); }
    CPenScope(const CPenScope&) = delete;
    CPenScope& operator=(const CPenScope&) = delete;

private:
    CCanvas& m_canvas;
    DrawPen m_old;
};

class CBrushScope
{
public:
    CBrushScope(CCanvas& canvas, const DrawBrush& brush)
        : m_canvas(canvas), m_old(canvas.GetBrush())
    {
        canvas.SetBrush(brush);
    }
    ~CBrushScope() { m_canvas.SetBrush(m_old); }
    CBrushScope(const CBrushScope&) = delete;
    CBrushScope& operator=(const CBrushScope&) = delete;

private:
    CCanvas& m_canvas;
    DrawBrush m_old;
};

class CFontScope
{
public:
    CFontScope(CCanvas& canvas, const DrawFont& font) : m_canvas(canvas), m_old(canvas.GetFont())
    {
        canvas.SetFont(font);
    }
    ~CFontScope() { m_canvas.SetFont(m_old); }
    CFontScope(const CFontScope&) = delete;
    CFontScope& operator=(const CFontScope&) = delete;

private:
    CCanvas& m_canvas;
    DrawFont m_old;
};
