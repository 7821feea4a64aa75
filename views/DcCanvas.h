#pragma once
// The canvas on a wxWidgets device context: a window's paint DC, a memory
// bitmap, a printer page or an SVG file. The DC has no text alignment of its
// own: the canvas places each text from its extent and descent. The DC's
// pen, brush, font and colours are set from the canvas state before each
// primitive; the DC keeps them afterwards.

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include <wx/colour.h>
#include <wx/font.h>
#include <wx/gdicmn.h>

#include "diagrams/Canvas.h"

class wxDC;
class wxImage;

// A drawing colour as the toolkit's, and back.
wxColour ToColour(Rgb c);
Rgb FromColour(const wxColour& c);

// An image of the language pack or of a file (a logo), as the canvas draws
// it; empty for an image that is not loaded.
RgbaImage ToRgbaImage(const wxImage& image);

class CDcCanvas : public CCanvas
{
public:
    CDcCanvas(wxDC& dc, CanvasKind kind);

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
    DrawSize DotsPerInch() const override;

    wxDC& DC() const { return m_dc; }
    // The thinnest line drawn, in logical units: a printer page of 600 dots
    // an inch would otherwise draw 1-dot hairlines.
    void SetMinimumPenWidth(int width) { m_nMinPenWidth = std::max(1, width); m_bPenSet = false; }

private:
    void ApplyPen();
    void ApplyBrush();
    void ApplyFont();

    wxDC& m_dc;
    int m_nMinPenWidth = 1;
    bool m_bPenSet = false;
    DrawPen m_appliedPen;
    bool m_bBrushSet = false;
    DrawBrush m_appliedBrush;
    bool m_bFontSet = false;
    DrawFont m_appliedFont;
    // Fonts already made for this DC, by their description.
    struct FontKey
    {
        std::string face;
        int height, weight;
        bool italic, underline;
        bool operator<(const FontKey& o) const;
    };
    std::map<FontKey, wxFont> m_fonts;
};
