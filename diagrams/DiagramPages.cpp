/*
 * Draws the 2D and LCS pages of a photometry window onto a canvas and keeps the 2D page's angle
 * options. Both draw functions set the diagram font from the area's width, paint the area white
 * and stop there without a photometry. Otherwise they hand the grid, curves or sectors to
 * CGraphFotomet, and a picture target gets the copy caption.
 */
#include "diagrams/DiagramPages.h"

#include "model/Fotometria.h"
#include "model/Lampara.h"
#include "platform/StringTable.h"
#include "res/ResourceDiagrams.h"

// Integer division, then capped: a width of 450 gives 15, and one of 900 gives 30, which is capped
// at 20.
int DiagramFontHeight(int areaWidth)
{
    const int h = areaWidth / 30;
    return h > 19 ? 20 : h;
}

DrawFont DiagramFont(int areaWidth)
{
    DrawFont font;
    font.face = "Arial";
    // A positive height is the cell height, as the font of the diagrams has
    // always been given.
    font.height = DiagramFontHeight(areaWidth);
    // A width below 30 gives 0, which a canvas reads as its usual height, and a negative width
    // gives a character height; both become 1 here.
    if (font.height <= 0)
        font.height = 1;
    return font;
}

// ------------------------------------------------------------ 2D page

void C2DViewOptions::NormaliseAngles()
{
    // Only curves 2 to 4 carry typed angles. Example: 450 becomes 90 with opposite 270, while 200
    // stays and its opposite 380 becomes 20.
    for (int i = 0; i < kCurves - 1; ++i) {
        while (angles[i] >= 360)
            angles[i] -= 360;
        opposite[i] = angles[i] + 180;
        while (opposite[i] >= 360)
            opposite[i] -= 360;
    }
}

void C2DViewOptions::ResetAngles(const CGraphFotomet& graph)
{
    const int a[] = {0, 90, 45};
    for (int i = 0; i < kCurves - 1; ++i) {
        angles[i] = a[i];
        opposite[i] = a[i] + 180;
    }
    TakeMaximum(graph);
}

void C2DViewOptions::TakeMaximum(const CGraphFotomet& graph)
{
    // The cast truncates toward zero, so a maximum at C 47.5 gives 47.
    firstAngle = static_cast<int>(mode == 1 ? graph.m_dGammaMax : graph.m_dCMax);
}

void Draw2DView(CCanvas& dc, CGraphFotomet& graph, const C2DViewOptions& o, const DrawRect& area)
{
    CFontScope font(dc, DiagramFont(area.Width()));
    dc.FillRect(area, kWhite);
    if (!graph.m_pFotometria)
        return;
    DrawRect inner = area;
    const bool planes = o.mode != 1;
    // The grid narrows `inner` to its frame, or to a single point when there is no room, and fixes
    // the centre and scale that the curves then use.
    graph.DrawPolarGrid(dc, inner, planes);
    for (int i = 0; i < C2DViewOptions::kCurves; ++i) {
        if (!o.show[i])
            continue;
        CPenScope pen(dc, DrawPen{PenStyle::Solid, 1, o.colours[i]});
        // Curve 1 follows the mode's maximum; the others read angles[i - 1], because curve 1 has
        // no typed angle.
        const double angle = i == 0 ? (planes ? graph.m_dCMax : graph.m_dGammaMax)
                                    : double(o.angles[i - 1]);
        if (planes)
            graph.DrawPlaneCurve(dc, inner.left, inner.top, inner.right, inner.bottom, angle);
        else
            graph.DrawConeCurve(dc, inner.left, inner.top, inner.right, inner.bottom, angle);
    }
    // The grid's labels were deferred so that they are drawn over the curves.
    graph.DrawGridLabels(dc);
    if (dc.IsPicture()) {
        DrawFont small = dc.GetFont();
        // 80 per cent, truncated: a height of 15 gives 12. The scope restores the diagram font
        // after the caption.
        small.height = static_cast<int>(small.height * 0.8);
        CFontScope caption(dc, small);
        dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
        dc.SetBackgroundOpaque(false);
        dc.SetTextColour(kBlack);
        dc.DrawText(area.left, area.top, LoadResString(res::IDS_COPY_CAPTION));
    }
}

// ------------------------------------------------------------ LCS page

void FormatLCSLines(CLcsFigures& f, int mode)
{
    const stZoneLumens& z = f.zones;
    auto v = [&](double zone) { return CGraphFotomet::ZoneText(zone, z, mode, "%5.1lf%%"); };
    f.forward = "FL=" + v(z.FL) + " - FM=" + v(z.FM) + " - FH=" + v(z.FH) + " - FVH=" + v(z.FVH);
    f.back = "BL=" + v(z.BL) + " - BM=" + v(z.BM) + " - BH=" + v(z.BH) + " - BVH=" + v(z.BVH);
    f.uplight = "UL=" + v(z.UL) + " - UH=" + v(z.UH);
}

CLcsFigures ComputeLCS(const CFotometria& photometry, int mode)
{
    CLcsFigures f;
    double lamp = SumLampFlux(photometry.m_aLamps);
    if (lamp == 0.0)
        lamp = 1000.0;
    photometry.GetLCSZoneLumens(photometry.m_bFluxBalanced, f.rating, lamp, f.zones);
    FormatLCSLines(f, mode);
    return f;
}

void DrawLCSView(CCanvas& dc, bool hasPhotometry, const stZoneLumens& zones, int mode,
                 const Rgb* colours, const DrawRect& area)
{
    CFontScope font(dc, DiagramFont(area.Width()));
    dc.FillRect(area, kWhite);
    if (!hasPhotometry)
        return;
    CGraphFotomet::DrawLCSDiagram(dc, zones, mode, colours, area.left, area.top, area.right,
                                  area.bottom);
    if (dc.IsPicture()) {
        dc.SetTextAlign(TextHAlign::Right, TextVAlign::Top);
        dc.SetBackgroundOpaque(false);
        dc.SetTextColour(kBlack);
        dc.DrawText(area.right, area.top, LoadResString(res::IDS_COPY_CAPTION));
    }
}
