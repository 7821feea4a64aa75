/*
 * Draws the toolkit-neutral CCanvas calls on a wxDC, and converts colours and RGBA images between
 * Rgb, RgbaImage and wxWidgets types. Pen, brush and font are applied lazily: each drawing call
 * applies only what it uses. m_appliedPen, m_appliedBrush and m_appliedFont, with their set flags,
 * remember what the DC holds, so repeated calls skip the work. Fonts are built once per key and
 * kept in m_fonts. Methods that set the DC's pen or brush directly put the old ones back, which
 * keeps the remembered values true.
 */
#include "views/DcCanvas.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <wx/bitmap.h>
#include <wx/dc.h>
#include <wx/graphics.h>
#include <wx/image.h>

#include "platform/gui/WxText.h"

wxColour ToColour(Rgb c)
{
    return wxColour(c.r, c.g, c.b);
}

Rgb FromColour(const wxColour& c)
{
    return Rgb{c.Red(), c.Green(), c.Blue()};
}

// An image that is not ok gives an empty result. Alpha comes from the image's alpha channel when
// it has one. Otherwise a pixel equal to the mask colour gets 0 and every other pixel gets 255.
RgbaImage ToRgbaImage(const wxImage& image)
{
    RgbaImage out;
    if (!image.IsOk())
        return out;
    out.width = image.GetWidth();
    out.height = image.GetHeight();
    const std::size_t n = std::size_t(out.width) * std::size_t(out.height);
    out.pixels.resize(n * 4);
    const unsigned char* rgb = image.GetData();
    const unsigned char* alpha = image.HasAlpha() ? image.GetAlpha() : nullptr;
    for (std::size_t i = 0; i < n; ++i) {
        out.pixels[4 * i] = rgb[3 * i];
        out.pixels[4 * i + 1] = rgb[3 * i + 1];
        out.pixels[4 * i + 2] = rgb[3 * i + 2];
        const bool masked = image.HasMask() && rgb[3 * i] == image.GetMaskRed() &&
                            rgb[3 * i + 1] == image.GetMaskGreen() && rgb[3 * i + 2] == image.GetMaskBlue();
        out.pixels[4 * i + 3] = alpha ? alpha[i] : masked ? 0 : 255;
    }
    return out;
}

bool CDcCanvas::FontKey::operator<(const FontKey& o) const
{
    // All five fields take part, in order, so fonts that differ in any one of them get separate
    // entries in m_fonts.
    return std::tie(face, height, weight, italic, underline) <
           std::tie(o.face, o.height, o.weight, o.italic, o.underline);
}

CDcCanvas::CDcCanvas(wxDC& dc, CanvasKind kind) : CCanvas(kind), m_dc(dc) {}

void CDcCanvas::ApplyPen()
{
    const DrawPen& p = GetPen();
    // Skipped when style, width and colour match the last pen applied; m_bPenSet being false
    // forces the first call through.
    if (m_bPenSet && p.style == m_appliedPen.style && p.width == m_appliedPen.width &&
        p.colour == m_appliedPen.colour)
        return;
    if (p.style == PenStyle::None) {
        m_dc.SetPen(*wxTRANSPARENT_PEN);
    } else {
        // Width is counted in m_nMinPenWidth units and is never below m_nMinPenWidth. With a
        // minimum of 3, width 2 gives 6 and width 0 gives 3.
        wxPen pen(ToColour(p.colour), std::max(m_nMinPenWidth, p.width * m_nMinPenWidth));
        // Broken lines by a pattern of their own, in whole pen widths: the
        // toolkit's named styles come out differently on every target (an
        // SVG file got dots of two thirds of a unit, written with the
        // locale's decimal comma, which no reader draws).
        static const wxDash kDot[] = {1, 2};
        static const wxDash kDash[] = {4, 3};
        static const wxDash kDashDot[] = {4, 2, 1, 2};
        switch (p.style) {
        case PenStyle::Dot: pen.SetDashes(2, kDot); break;
        case PenStyle::Dash: pen.SetDashes(2, kDash); break;
        case PenStyle::DashDot: pen.SetDashes(4, kDashDot); break;
        default: break;
        }
        // The dash array takes effect only under the user-dash style; solid pens keep the default
        // style.
        if (p.style != PenStyle::Solid) {
            pen.SetStyle(wxPENSTYLE_USER_DASH);
            // Square ends keep the dots and dashes apart.
            pen.SetCap(wxCAP_BUTT);
        }
        m_dc.SetPen(pen);
    }
    m_appliedPen = p;
    m_bPenSet = true;
}

void CDcCanvas::ApplyBrush()
{
    const DrawBrush& b = GetBrush();
    // Same caching as the pen, keyed on style and colour.
    if (m_bBrushSet && b.style == m_appliedBrush.style && b.colour == m_appliedBrush.colour)
        return;
    if (b.style == BrushStyle::None)
        m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    else
        m_dc.SetBrush(wxBrush(ToColour(b.colour)));
    m_appliedBrush = b;
    m_bBrushSet = true;
}

void CDcCanvas::ApplyFont()
{
    const DrawFont& f = GetFont();
    if (m_bFontSet && f.face == m_appliedFont.face && f.height == m_appliedFont.height &&
        f.weight == m_appliedFont.weight && f.italic == m_appliedFont.italic &&
        f.underline == m_appliedFont.underline)
        return;
    const FontKey key{f.face, f.height, f.weight, f.italic, f.underline};
    auto it = m_fonts.find(key);
    // Only a font not yet in the cache is built. For the wanted line height, 0 gives 13, a
    // positive height is taken as it is, and -8 gives lround(9.2) = 9.
    if (it == m_fonts.end()) {
        // A negative height is the character height without the internal
        // leading: the line of the usual faces is 1.15 times as high.
        const int wanted = f.height == 0  ? 13
                           : f.height > 0 ? f.height
                                          : static_cast<int>(std::lround(-f.height * 1.15));
        // The pixel height is at least 1. An unset weight (0 or below) becomes 400, and any weight
        // is clamped to 1..1000.
        auto make = [&](int pixels) {
            wxFontInfo info(wxSize(0, std::max(1, pixels)));
            info.FaceName(ToWx(f.face)).Italic(f.italic).Underlined(f.underline);
            wxFont font(info);
            font.SetNumericWeight(std::clamp(f.weight <= 0 ? 400 : f.weight, 1, 1000));
            return font;
        };
        wxFont font = make(wanted);
        {
            // The line (ascent and descent) is to be `wanted` high: a DC
            // whose pixel size means something else is corrected in
            // proportion.
            m_dc.SetFont(font);
            const int line = m_dc.GetCharHeight();
            // Example: if 20 is wanted and the DC reports 25, the font is rebuilt at lround(400 /
            // 25) = 16 pixels. A report of 0 keeps the first font.
            if (line > 0 && line != wanted)
                font = make(static_cast<int>(std::lround(double(wanted) * wanted / line)));
        }
        // Stored under the requested key, so the next request for it skips the measurement.
        it = m_fonts.emplace(key, font).first;
    }
    // Needed after a rebuild too, since the measurement left the first-built font in the DC.
    m_dc.SetFont(it->second);
    m_appliedFont = f;
    m_bFontSet = true;
}

void CDcCanvas::DrawLine(int x1, int y1, int x2, int y2)
{
    ApplyPen();
    m_dc.DrawLine(x1, y1, x2, y2);
}

void CDcCanvas::DrawPolyline(const DrawPoint* points, std::size_t count)
{
    if (count < 2)
        return;
    ApplyPen();
    std::vector<wxPoint> pts(count);
    for (std::size_t i = 0; i < count; ++i)
        pts[i] = wxPoint(points[i].x, points[i].y);
    m_dc.DrawLines(static_cast<int>(count), pts.data());
}

void CDcCanvas::DrawPolygon(const DrawPoint* points, std::size_t count)
{
    if (count < 2)
        return;
    ApplyPen();
    ApplyBrush();
    std::vector<wxPoint> pts(count);
    for (std::size_t i = 0; i < count; ++i)
        pts[i] = wxPoint(points[i].x, points[i].y);
    m_dc.DrawPolygon(static_cast<int>(count), pts.data());
}

void CDcCanvas::DrawRectangle(const DrawRect& r)
{
    if (r.IsEmpty())
        return;
    ApplyPen();
    ApplyBrush();
    m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
}

void CDcCanvas::FillRect(const DrawRect& r, Rgb colour)
{
    if (r.IsEmpty())
        return;
    // The fill sets pen and brush on the DC itself and puts the old ones back. Without this, the
    // remembered pen and brush would no longer match the DC, and the next ApplyPen could skip and
    // draw with the transparent pen.
    const wxPen oldPen = m_dc.GetPen();
    const wxBrush oldBrush = m_dc.GetBrush();
    m_dc.SetPen(*wxTRANSPARENT_PEN);
    m_dc.SetBrush(wxBrush(ToColour(colour)));
    m_dc.DrawRectangle(r.left, r.top, r.Width(), r.Height());
    m_dc.SetPen(oldPen);
    m_dc.SetBrush(oldBrush);
}

void CDcCanvas::DrawEllipse(const DrawRect& box)
{
    if (box.IsEmpty())
        return;
    ApplyPen();
    ApplyBrush();
    m_dc.DrawEllipse(box.left, box.top, box.Width(), box.Height());
}

void CDcCanvas::DrawArc(const DrawRect& box, double startDeg, double sweepDeg)
{
    if (box.IsEmpty() || sweepDeg == 0.0)
        return;
    ApplyPen();
    // The DC's own arc (a true curve in SVG and on paper), which fills what
    // its brush covers: none here.
    const wxBrush brush = m_dc.GetBrush();
    m_dc.SetBrush(*wxTRANSPARENT_BRUSH);
    // A sweep of 360 degrees or more draws the whole ellipse.
    if (std::fabs(sweepDeg) >= 360.0) {
        m_dc.DrawEllipse(box.left, box.top, box.Width(), box.Height());
    } else {
        // wxDC arcs run counterclockwise from the first angle to the second, so a negative sweep
        // is drawn from its far end: start 30 with sweep -90 runs from -60 to 30.
        const double from = sweepDeg > 0 ? startDeg : startDeg + sweepDeg;
        m_dc.DrawEllipticArc(box.left, box.top, box.Width(), box.Height(), from, from + std::fabs(sweepDeg));
    }
    m_dc.SetBrush(brush);
}

void CDcCanvas::DrawPie(const DrawRect& box, double startDeg, double sweepDeg)
{
    if (box.IsEmpty() || sweepDeg == 0.0)
        return;
    ApplyPen();
    ApplyBrush();
    // With a brush the DC's arc is a pie: filled, its outline through the
    // centre.
    if (std::fabs(sweepDeg) >= 360.0) {
        m_dc.DrawEllipse(box.left, box.top, box.Width(), box.Height());
        return;
    }
    const double from = sweepDeg > 0 ? startDeg : startDeg + sweepDeg;
    m_dc.DrawEllipticArc(box.left, box.top, box.Width(), box.Height(), from, from + std::fabs(sweepDeg));
    if (GetBrush().style == BrushStyle::None) {
        // Without a brush the DC draws the curve alone: the two radii too.
        const double cx = (box.left + box.right) / 2.0, cy = (box.top + box.bottom) / 2.0;
        // The y term is subtracted because screen y grows downward while angles grow
        // counterclockwise; at 90 degrees the radius ends straight above the centre.
        for (double a : {startDeg, startDeg + sweepDeg}) {
            const double r = a * 3.14159265358979323846 / 180.0;
            m_dc.DrawLine(std::lround(cx), std::lround(cy), std::lround(cx + box.Width() / 2.0 * std::cos(r)),
                          std::lround(cy - box.Height() / 2.0 * std::sin(r)));
        }
    }
}

void CDcCanvas::DrawText(int x, int y, const std::string& text)
{
    if (text.empty())
        return;
    ApplyFont();
    const wxString s = ToWx(text);
    wxCoord w = 0, h = 0, descent = 0;
    m_dc.GetTextExtent(s, &w, &h, &descent);
    switch (GetTextHAlign()) {
    case TextHAlign::Centre: x -= w / 2; break;
    case TextHAlign::Right: x -= w; break;
    default: break;
    }
    switch (GetTextVAlign()) {
    // h minus descent is the ascent, so the baseline lands on y. With h 16 and descent 4, the
    // text's top moves up by 12.
    case TextVAlign::Baseline: y -= h - descent; break;
    case TextVAlign::Bottom: y -= h; break;
    default: break;
    }
    m_dc.SetTextForeground(ToColour(GetTextColour()));
    if (IsBackgroundOpaque()) {
        // The text's box is filled here: GTK's printer device context does
        // not put an opaque text's background where the text goes, and the
        // text vanished under it or left for the page's corner.
        const wxBrush brush = m_dc.GetBrush();
        const wxPen pen = m_dc.GetPen();
        m_dc.SetBrush(wxBrush(ToColour(GetBackgroundColour())));
        m_dc.SetPen(*wxTRANSPARENT_PEN);
        m_dc.DrawRectangle(x, y, w, h);
        m_dc.SetBrush(brush);
        m_dc.SetPen(pen);
    }
    // After the fill above, the DC is never left to paint a text background itself.
    m_dc.SetBackgroundMode(wxBRUSHSTYLE_TRANSPARENT);
    m_dc.DrawText(s, x, y);
}

void CDcCanvas::DrawBitmap(const RgbaImage& image, const DrawRect& dest)
{
    // A pixel buffer shorter than width × height × 4 bytes draws nothing.
    if (image.IsEmpty() || dest.IsEmpty() ||
        image.pixels.size() < std::size_t(image.width) * std::size_t(image.height) * 4)
        return;
    const std::size_t n = std::size_t(image.width) * std::size_t(image.height);
    // Not cleared here, because the loop writes every colour and alpha byte.
    wxImage img(image.width, image.height, false);
    img.InitAlpha();
    unsigned char* rgb = img.GetData();
    unsigned char* alpha = img.GetAlpha();
    for (std::size_t i = 0; i < n; ++i) {
        rgb[3 * i] = image.pixels[4 * i];
        rgb[3 * i + 1] = image.pixels[4 * i + 1];
        rgb[3 * i + 2] = image.pixels[4 * i + 2];
        alpha[i] = image.pixels[4 * i + 3];
    }
    if (wxGraphicsContext* gc = m_dc.GetGraphicsContext()) {
        // The context scales the full image itself, at the device's resolution.
        gc->DrawBitmap(wxBitmap(img), dest.left, dest.top, dest.Width(), dest.Height());
        return;
    }
    // Without a graphics context, the image is scaled once to its size in device pixels. A dest
    // 100 units wide at user scale 2 becomes 200 pixels, drawn one to one.
    const int w = std::max(1, m_dc.LogicalToDeviceXRel(dest.Width()));
    const int h = std::max(1, m_dc.LogicalToDeviceYRel(dest.Height()));
    if (w != image.width || h != image.height)
        img.Rescale(w, h, wxIMAGE_QUALITY_HIGH);
    wxBitmap bmp(img);
    double sx = 1.0, sy = 1.0;
    m_dc.GetUserScale(&sx, &sy);
    if (sx == 1.0 && sy == 1.0) {
        m_dc.DrawBitmap(bmp, dest.left, dest.top, true);
        return;
    }
    // One logical unit per device unit while the bitmap is drawn.
    const wxPoint at(m_dc.LogicalToDeviceX(dest.left), m_dc.LogicalToDeviceY(dest.top));
    m_dc.SetUserScale(1.0, 1.0);
    m_dc.DrawBitmap(bmp, m_dc.DeviceToLogicalX(at.x), m_dc.DeviceToLogicalY(at.y), true);
    m_dc.SetUserScale(sx, sy);
}

DrawSize CDcCanvas::GetTextExtent(const std::string& text)
{
    ApplyFont();
    wxCoord w = 0, h = 0;
    m_dc.GetTextExtent(ToWx(text), &w, &h);
    // An empty string measures 0 high; the line height is used instead, so callers still get a
    // line.
    if (h == 0)
        h = m_dc.GetCharHeight();
    return {w, h};
}

FontMetrics CDcCanvas::GetFontMetrics()
{
    ApplyFont();
    const wxFontMetrics fm = m_dc.GetFontMetrics();
    FontMetrics m;
    m.height = fm.height;
    m.ascent = fm.ascent;
    m.descent = fm.descent;
    m.internalLeading = fm.internalLeading;
    m.averageWidth = fm.averageWidth;
    return m;
}

void CDcCanvas::SetClipRect(const DrawRect& r)
{
    // wxDC intersects a new clipping region with the old one, so the old one is dropped first.
    // Negative widths and heights become 0.
    m_dc.DestroyClippingRegion();
    m_dc.SetClippingRegion(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
}

void CDcCanvas::ResetClip()
{
    m_dc.DestroyClippingRegion();
}

void CDcCanvas::SetScale(double sx, double sy)
{
    m_dc.SetUserScale(sx, sy);
}

DrawSize CDcCanvas::DotsPerInch() const
{
    const wxSize ppi = m_dc.GetPPI();
    return {ppi.x, ppi.y};
}
