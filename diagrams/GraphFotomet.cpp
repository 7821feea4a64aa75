#include "diagrams/GraphFotomet.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "calc/ZoneLumens.h"
#include "diagrams/LabelPlacer.h"
#include "model/Fotometria.h"
#include "platform/StringTable.h"
#include "res/ResourceDiagrams.h"
#include "platform/Numbers.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr Rgb kGrey{128, 128, 128};
// The degree sign of the labels (U+00BA).
const char* const kDegree = "\xC2\xBA";

double Radians(double degrees)
{
    return degrees * kPi / 180.0;
}

// Coordinates from figures: rounded half up, or cut toward zero; both kept
// within the range every canvas draws.
int Near(double v)
{
    return CanvasCoordNear(v);
}

int Trunc(double v)
{
    return CanvasCoord(v);
}

// A value of a scale (rings, grid lines): whole numbers as such while they
// are short, larger ones in three significant digits.
std::string ScaleText(double v)
{
    return std::fabs(v) < 1e7 ? FormatC("%.0f", v) : FormatC("%.3g", v);
}

DrawPen SolidPen(Rgb colour, int width = 1)
{
    return DrawPen{PenStyle::Solid, width, colour};
}

// A circle drawn as two half arcs: from the right point over the top to the
// left point, then under the bottom back to the right.
void DrawRing(CCanvas& dc, const DrawRect& box)
{
    dc.DrawArc(box, 0.0, 180.0);
    dc.DrawArc(box, 180.0, 180.0);
}

} // namespace

const Rgb CGraphFotomet::kDefaultZoneColours[10] = {
    {100, 100, 255}, {120, 120, 235}, {140, 140, 215}, {160, 160, 192},   // back
    {100, 255, 100}, {120, 235, 120}, {140, 215, 140}, {160, 195, 160},   // forward
    {255, 100, 100}, {215, 140, 140}};                                    // uplight

void CGraphFotomet::SetFotometria(const CFotometria* photometry)
{
    m_pFotometria = photometry;
    if (!photometry)
        return;
    photometry->GetMaxIntensityB(m_dHMax, m_dVMax);
    m_dIMax = photometry->GetMaxIntensityDirection(m_dCMax, m_dGammaMax);
}

double CGraphFotomet::PolarRingStep(double iMax)
{
    // In doubles: a peak of 1e300 cd/klm has rings too.
    const double n = std::floor(iMax / 60.0 + 0.5);
    return n >= 1.0 ? 10.0 * n : 10.0;
}

int CGraphFotomet::PolarRingCount(double iMax)
{
    // Rings k = 1, 2, ... while k is below this limit (a dozen at most: the
    // step grows with the peak).
    const double limit = std::trunc(1.5 * iMax / (0.85 * PolarRingStep(iMax)) + 1.5);
    return limit > 1.0 ? static_cast<int>(std::min(limit - 1.0, 100.0)) : 0;
}

double CGraphFotomet::CartesianValueStep(double iMax)
{
    const double n = std::floor(iMax / 6.0 + 0.5);
    return n > 0.0 ? 50.0 * (std::floor(n / 50.0) + 1.0) : 50.0;
}

void CGraphFotomet::DrawPolarGrid(CCanvas& dc, DrawRect& rect, bool planes)
{
    m_gridLabels.clear();
    m_labelGround = DrawRect{};
    if (!m_pFotometria)
        return;
    CPenScope pen(dc, SolidPen(kGrey));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawSize ext = dc.GetTextExtent(" -90");
    const int w = ext.cx, h = ext.cy;

    const int xc = (rect.left + rect.right) / 2;
    const int yc = (rect.top + rect.bottom) / 2;
    const double W = rect.Width(), H = rect.Height();
    const DrawRect inner{Trunc(xc - W / 2.0 + 2 * w), Trunc(yc - H / 2.0 + 2 * h),
                         Trunc(xc + W / 2.0 - 2 * w), Trunc(yc + H / 2.0 - 2 * h)};
    if (inner.IsEmpty()) {
        // No room for the margins: the frame alone, and nothing for the
        // curves to draw into.
        dc.DrawRectangle(rect);
        m_dScale = 0.0;
        m_nCentreX = xc;
        m_nCentreY = yc;
        rect = DrawRect{xc, yc, xc, yc};
        return;
    }

    double xMin = 0, xMax = 0, yMin = 0, yMax = 0;
    if (planes)
        m_pFotometria->GetPlaneCurveExtents(m_dCMax, xMin, xMax, yMin, yMax);
    else
        m_pFotometria->GetConeCurveExtents(m_dGammaMax, xMin, xMax, yMin, yMax);
    if (std::fabs(yMax) < 1e-6)
        yMax = 1e-6;
    if (xMax - xMin < 1e-6) {
        xMin = -1.0;
        xMax = 1.0;
    }
    if (!planes || std::fabs(yMin) < 0.02 * yMax)
        yMin = 0.0;
    const double innerW = inner.Width(), innerH = inner.Height();
    const double sx = 0.85 * innerW / (xMax - xMin);
    const double sy = 0.85 * innerH / std::max(yMax - yMin, 1e-6);
    m_dScale = std::min(sx, sy);
    if (sx <= sy)
        m_nCentreX = inner.left - Trunc(xMin * m_dScale / 0.85);
    else
        m_nCentreX = Trunc(xc - (xMin + xMax) * m_dScale / (2.0 * 0.85));
    m_nCentreY = inner.top - Trunc(yMin * m_dScale / 0.85);
    const int cx = m_nCentreX, cy = m_nCentreY;

    dc.DrawRectangle(inner);

    // Labels never print over one another nor leave the area: the origin
    // of the angles and the unit have their places first, then the spokes'
    // labels and the rings' take what room is left. They are drawn once
    // the curves are (DrawGridLabels).
    CLabelPlacer labels(dc, rect, &m_gridLabels);
    m_labelGround = inner;
    const char* const origin = planes ? "GM = 0" : "C = 0";
    // The table holds cd per 1000 lm, also for an absolute photometry,
    // whose values the reader has scaled to its luminaire flux.
    const char* const unit = "cd/klm";
    const DrawRect originInk = labels.InkBox(cx, inner.bottom, TextHAlign::Centre, TextVAlign::Top, origin);
    const DrawRect unitInk = labels.InkBox(cx, cy, TextHAlign::Centre, TextVAlign::Bottom, unit);
    const bool showOrigin = labels.HasRoom(originInk);
    if (showOrigin)
        labels.Reserve(originInk);
    const bool showUnit = labels.HasRoom(unitInk);
    if (showUnit)
        labels.Reserve(unitInk);

    // Spokes every 20 degrees from 10, labels every 10 degrees where they
    // leave the grid.
    const int L = planes ? 180 : 90;
    DrawPoint last{-1000, -1000};
    // Where the angles are written: the rings' values keep out of their
    // rows and columns.
    std::vector<DrawRect> angles;
    if (showOrigin)
        angles.push_back(originInk);
    auto placeAngle = [&](int x, int y, TextHAlign h, TextVAlign v, const std::string& text) {
        if (!labels.Place(x, y, h, v, text))
            return false;
        angles.push_back(labels.InkBox(x, y, h, v, text));
        return true;
    };
    for (int a = -L; a < L; a += 10) {
        if (a == 0 || a == -180)
            continue;
        const std::string label = FormatC("%d ", planes ? a : (a + 360) % 360);
        double t = std::tan(Radians(a));
        if (t == 0.0)
            t = 1e-20;
        const int edgeX = a <= 0 ? inner.left : inner.right;
        const int ySide = cy + Near((edgeX - cx) / t);
        DrawPoint exit;
        if (ySide >= inner.top && ySide <= inner.bottom) {
            exit = {edgeX, ySide};
            if (a != 90 && std::abs(ySide - last.y) > 1.5 * h &&
                placeAngle(edgeX, ySide, a <= 0 ? TextHAlign::Right : TextHAlign::Left, TextVAlign::Baseline,
                           label))
                last = exit;
        } else if (ySide < inner.top) {
            if (inner.top == cy)
                continue;
            const int xTop = cx + Trunc((inner.top - cy) * t);
            exit = {xTop, inner.top};
            // Above the edge, its descent too: the spoke and the edge stay
            // clear of it.
            if (xTop >= inner.left && xTop <= inner.right && std::abs(xTop - last.x) > 2 * w &&
                placeAngle(xTop, inner.top, TextHAlign::Centre, TextVAlign::Bottom, label))
                last = exit;
        } else {
            const int xBot = cx + Trunc((inner.bottom - cy) * t);
            exit = {xBot, inner.bottom};
            if (xBot >= inner.left && xBot <= inner.right &&
                placeAngle(xBot, inner.bottom, TextHAlign::Centre, TextVAlign::Top, label))
                last = exit;
        }
        if (a % 20 != 0)
            dc.DrawLine(cx, cy, exit.x, exit.y);
    }

    if (showOrigin) {
        dc.SetTextAlign(TextHAlign::Centre, TextVAlign::Top);
        dc.SetBackgroundOpaque(true);
        dc.DrawText(cx, inner.bottom, origin);
        dc.SetBackgroundOpaque(false);
    }

    const double step = PolarRingStep(m_dIMax);
    dc.SetClipRect(inner);
    const int rings = PolarRingCount(m_dIMax);
    for (int k = 1; k <= rings; ++k) {
        const double r = k * step * m_dScale;
        const DrawRect box{Near(cx - r), Near(cy - r), Near(cx + r), Near(cy + r)};
        if (box.Width() > 2 && box.Height() > 2)
            DrawRing(dc, box);
    }
    {
        CPenScope dotted(dc, DrawPen{PenStyle::Dot, 1, {255, 0, 0}});
        const int r = Near(m_dIMax * 0.5 * m_dScale);
        const DrawRect box{cx - r, cy - r, cx + r, cy + r};
        if (box.Width() > 2 && box.Height() > 2)
            DrawRing(dc, box);
    }
    dc.ResetClip();
    // The rings' values over the rings, where they have room.
    for (int k = 1; k <= rings; ++k) {
        const double r = k * step * m_dScale;
        PlaceRingLabel(dc, labels, angles, inner, r, Near(cx + r), ScaleText(k * step));
    }
    if (showUnit)
        m_gridLabels.push_back(
            DeferredLabel{cx, cy, TextHAlign::Centre, TextVAlign::Bottom, unit, kBlack, dc.GetFont(), unitInk});
    rect = inner;
}

void CGraphFotomet::DrawGridLabels(CCanvas& dc)
{
    DrawDeferredLabels(dc, m_gridLabels, m_labelGround);
    m_gridLabels.clear();
}

void CGraphFotomet::PlaceRingLabel(CCanvas& dc, CLabelPlacer& labels, const std::vector<DrawRect>& angles,
                                   const DrawRect& inner, double r, int right, const std::string& text) const
{
    const int cx = m_nCentreX, cy = m_nCentreY;
    const int blank = dc.GetTextExtent(" ").cx;
    const DrawSize ext = dc.GetTextExtent(text);
    const int w = ext.cx, gap = std::max(1, ext.cy / 2);
    // A value stands in no row or column of an angle near it across the
    // grid's edge, half a line clear of it: beside "60", "560" read as one
    // label with it.
    auto clearOfAngles = [&](const DrawRect& ink) {
        return std::none_of(angles.begin(), angles.end(),
                            [&](const DrawRect& p) { return LabelsInLine(ink, p, inner, gap, 2 * ext.cy); });
    };
    struct Place
    {
        int x, y;
        TextHAlign h;
        TextVAlign v;
    };
    auto inside = [&](const DrawRect& ink) {
        return ink.left > inner.left && ink.top > inner.top && ink.right < inner.right && ink.bottom < inner.bottom;
    };
    auto fits = [&](const Place& p) {
        const DrawRect ink = labels.InkBox(p.x, p.y, p.h, p.v, text);
        return labels.HasRoom(ink) && clearOfAngles(ink);
    };
    // Failing its first places, a value goes on its ring further round
    // below the centre line, inside the grid.
    auto place = [&](std::initializer_list<Place> places) {
        for (const Place& p : places)
            if (fits(p)) {
                labels.Place(p.x, p.y, p.h, p.v, text);
                return;
            }
        for (int a : {60, 45, 30, 15}) {
            const Place p{Near(cx + r * std::sin(Radians(a))), Near(cy + r * std::cos(Radians(a)) + ext.cy / 2.0),
                          TextHAlign::Centre, TextVAlign::Bottom};
            if (inside(labels.InkBox(p.x, p.y, p.h, p.v, text)) && fits(p)) {
                labels.Place(p.x, p.y, p.h, p.v, text);
                return;
            }
        }
    };
    // On the centre line at the ring's right-hand point; inside the grid
    // (the centre lowered for upward light), within its right edge, above
    // or below the line.
    if (right <= inner.right) {
        if (cy <= inner.top) {
            labels.Place(right, cy, TextHAlign::Centre, TextVAlign::Bottom, text);
            return;
        }
        const int x = std::min(right, inner.right - blank - (w + 1) / 2);
        place({{x, cy, TextHAlign::Centre, TextVAlign::Bottom}, {x, cy, TextHAlign::Centre, TextVAlign::Top}});
        return;
    }
    // A ring reaching beyond the right edge is named where it leaves the
    // grid below the centre line, just inside the grid, above or below
    // that point: the angles stand outside the grid along its edges.
    // Through the right edge, or else through the bottom edge; a ring that
    // shows nowhere goes unnamed.
    const double dx = inner.right - cx;
    if (r > dx) {
        const double y = cy + std::sqrt(r * r - dx * dx);
        if (y <= inner.bottom) {
            const int x = inner.right - blank;
            const int above = std::max(Near(y), inner.top + ext.cy);
            const int below = std::min(Near(y), inner.bottom - 1 - ext.cy);
            place({{x, above, TextHAlign::Right, TextVAlign::Bottom}, {x, below, TextHAlign::Right, TextVAlign::Top}});
            return;
        }
    }
    const double dy = inner.bottom - cy;
    if (r > dy) {
        const double x = cx + std::sqrt(r * r - dy * dy);
        if (x <= inner.right) {
            const int at = std::min(Near(x), inner.right - blank - (w + 1) / 2);
            const int y = inner.bottom - 1;
            place({{at, y, TextHAlign::Centre, TextVAlign::Bottom},
                   {std::min(Near(x) - blank, inner.right - blank), y, TextHAlign::Right, TextVAlign::Bottom},
                   {std::min(Near(x) + blank, inner.right - blank - w), y, TextHAlign::Left, TextVAlign::Bottom}});
        }
    }
}

void CGraphFotomet::DrawPolarCurve(CCanvas& dc, const DrawRect& clip, double first, double step,
                                   int steps, bool nearest,
                                   const std::function<double(double)>& intensity) const
{
    if (!m_pFotometria || clip.IsEmpty() || m_dScale <= 0.0)
        return;
    const auto round = nearest ? Near : Trunc;
    std::vector<DrawPoint> pts;
    pts.reserve(steps + 2);
    for (int k = 0; k <= steps; ++k) {
        const double angle = first + step * k;
        const double r = intensity(angle) * m_dScale;
        const double a = Radians(angle);
        pts.push_back({round(m_nCentreX + r * std::sin(a)), round(m_nCentreY + r * std::cos(a))});
    }
    // The path opens with a move to its first point.
    pts.insert(pts.begin(), pts.front());
    dc.SetClipRect(clip);
    // A photometry without light puts every point on the centre: no curve,
    // not a dot.
    if (!std::all_of(pts.begin(), pts.end(), [&](const DrawPoint& p) { return p == pts.front(); }))
        dc.DrawPolyline(pts);
    dc.ResetClip();
}

void CGraphFotomet::DrawPlaneCurve(CCanvas& dc, int left, int top, int right, int bottom, double C)
{
    DrawPolarCurve(dc, DrawRect{left, top, right, bottom}, -180.0, 2.5, 144, true,
                   [&](double gamma) { return m_pFotometria->GetIntensityC(C, gamma); });
}

void CGraphFotomet::DrawConeCurve(CCanvas& dc, int left, int top, int right, int bottom, double gamma)
{
    DrawPolarCurve(dc, DrawRect{left, top, right, bottom}, 0.0, 5.0, 72, false,
                   [&](double C) { return m_pFotometria->GetIntensityC(C, gamma); });
}

void CGraphFotomet::DrawCartesianGrid(CCanvas& dc, DrawRect& rect)
{
    m_gridLabels.clear();
    m_labelGround = DrawRect{};
    if (!m_pFotometria)
        return;
    CPenScope pen(dc, SolidPen(kGrey));
    dc.SetBackgroundOpaque(false);
    const double v = CartesianValueStep(m_dIMax);
    std::string values[7];
    for (int j = 0; j <= 6; ++j)
        values[j] = FormatC("%4s ", ScaleText((6 - j) * v).c_str());
    // The column of the values is as wide as " 99999 ", or as its widest
    // value where the peak needs more digits.
    DrawSize ext = dc.GetTextExtent(" 99999 ");
    for (const std::string& value : values)
        ext.cx = std::max(ext.cx, dc.GetTextExtent(value).cx);
    const int w = ext.cx, h = ext.cy;
    const int W = rect.Width();
    const int cw = Trunc((W - 1.5 * w) / 18.0);
    const int rh = (rect.bottom - 3 * h - rect.top) / 6;
    if (cw <= 0 || rh <= 0) {
        // No room for the labels: the frame alone (a negative step would
        // turn the grid and its curves upside down).
        dc.DrawRectangle(rect);
        const int xc = (rect.left + rect.right) / 2, yc = (rect.top + rect.bottom) / 2;
        rect = DrawRect{xc, yc, xc, yc};
        return;
    }
    const int gt = rect.top + (rect.bottom - rect.top) / 2 - (6 * rh + h) / 2;
    const int gb = gt + 6 * rh;
    const int x0 = rect.left + W / 2 + w - (w + 18 * cw) / 2;
    const int gr = x0 + 18 * cw;

    CLabelPlacer labels(dc, rect, &m_gridLabels);
    m_labelGround = DrawRect{x0, gt, gr, gb};
    // The values first: without them the curves cannot be read.
    dc.SetTextColour(kBlack);
    for (int j = 0; j <= 6; ++j) {
        const int y = gt + j * rh;
        dc.DrawLine(x0, y, gr, y);
        labels.Place(x0, gt - h / 2 + j * rh, TextHAlign::Right, TextVAlign::Top, values[j]);
    }
    // Each scale reads the angles its curve is drawn at: the horizontal
    // line runs H from 90 below to 90 above the maximum's H, the vertical
    // line V from -90 to 90.
    for (int i = 0; i <= 18; ++i) {
        const int x = x0 + i * cw;
        dc.DrawLine(x, gt, x, gb);
        if (i % 2 == 1) {
            const int a = -90 + 10 * i;
            dc.SetTextColour(kBlack);
            labels.Place(x, gb, TextHAlign::Centre, TextVAlign::Top, FormatC("%.1f", a + m_dHMax));
            dc.SetTextColour({128, 0, 0});
            labels.Place(x, gt, TextHAlign::Centre, TextVAlign::Bottom, FormatC("%.1f", double(a)));
        }
    }
    dc.SetTextColour(kBlack);
    rect = DrawRect{x0, gt, gr, gb};

    const int penWidth = dc.IsPrinting() ? 2 : 1;
    CPenScope half(dc, SolidPen({0, 0, 255}, penWidth));
    const int o = Trunc(m_dIMax * 0.5 * rh / v + 0.5);
    // Above its line, clear of the pen: on the line the label's descent,
    // and the stroke of its "/", were struck through. It stands inside the
    // grid on a clear ground, drawn after the curves (DrawGridLabels), so
    // that neither a grid line nor a curve runs through it.
    labels.Place(x0 + dc.GetTextExtent(" ").cx, gb - o - penWidth, TextHAlign::Left, TextVAlign::Bottom, "Imax/2");
    dc.DrawLine(x0, gb - o, gr, gb - o);
}

void CGraphFotomet::DrawCartesianCurve(CCanvas& dc, bool vertical, int left, int top, int right,
                                       int bottom)
{
    const DrawRect clip{left, top, right, bottom};
    if (!m_pFotometria || clip.IsEmpty())
        return;
    const CFotometria& f = *m_pFotometria;
    const double xs = (right - left) / 180.0;
    const double ys = (bottom - top) / (6.0 * CartesianValueStep(m_dIMax));
    auto intensity = [&](double r) {
        return vertical ? f.GetIntensityB(m_dHMax, r) : f.GetIntensityB(m_dHMax + r, 0.0);
    };
    std::vector<DrawPoint> pts;
    pts.reserve(74);
    pts.push_back({left, bottom - Near(intensity(-90.0) * ys)});
    for (int k = 0; k <= 72; ++k) {
        const double r = -90.0 + 2.5 * k;
        pts.push_back({Near((r + 90.0) * xs + left), bottom - Near(intensity(r) * ys)});
    }
    dc.SetClipRect(clip);
    dc.DrawPolyline(pts);
    dc.ResetClip();
}

std::string CGraphFotomet::ZoneText(double lumens, const stZoneLumens& z, int mode,
                                   const char* shareFormat)
{
    // Lumens beyond the range of numbers (a lamp flux of 1e308) are no
    // figure to show.
    // A figure of seven digits or more before the point (a lamp of 1 lm
    // under 2e6 cd) is shown in three significant digits, no wider than six
    // digits with a decimal: the lines and the rings keep every zone.
    auto compact = [](double v) { return std::fabs(v) >= 1e6; };
    if (mode != 0 && mode != 1) {
        if (!std::isfinite(lumens))
            return "-";
        return FormatC(compact(lumens) ? "%.3g" : "%.1lf", lumens);
    }
    const double base = mode == 0 ? z.LampLumens : z.Total;
    // A base of no lumens (no lamp flux, no light) has no share.
    const double share = lumens / base * 100.0;
    if (!(base > 0.0) || !std::isfinite(share))
        return "-";
    return compact(share) ? FormatC("%.3g%%", share) : FormatC(shareFormat, share);
}

void CGraphFotomet::DrawSector(CCanvas& dc, int radius, int angle1, int angle2, Rgb colour, int cx,
                               int cy)
{
    CPenScope pen(dc, SolidPen(kGrey));
    CBrushScope brush(dc, DrawBrush{BrushStyle::Solid, colour});
    // Polar angle a lies at (sin a, cos a) on the page; the canvas counts
    // from the right-hand point counter-clockwise: a - 90.
    dc.DrawPie({cx - radius, cy - radius, cx + radius, cy + radius}, angle1 - 90.0,
               double(angle2 - angle1));
}

void CGraphFotomet::DrawLCSDiagram(CCanvas& dc, const stZoneLumens& z, int mode, const Rgb* colours,
                                   int left, int top, int right, int bottom)
{
    const Rgb* c = colours ? colours : kDefaultZoneColours;
    const int cx = (left + right) / 2, cy = (top + bottom) / 2;
    dc.SetTextColour(kBlack);
    dc.SetBackgroundOpaque(false);
    const DrawSize ext = dc.GetTextExtent(std::string(" 100") + kDegree + " ");
    const int w = ext.cx, h = ext.cy;
    const int R = Trunc(std::min((right - left) / 2.0 - w, (bottom - top) / 2.0 - 1.5 * h));

    // The title and the two directions first, then the angles, then the
    // rings' values, each where it has room.
    CLabelPlacer labels(dc, DrawRect{left, top, right, bottom});
    const int titleX = cx + (left - right) * 3 / 8;
    const unsigned title = mode == 0   ? res::IDS_LCS_TITLE_LAMP
                           : mode == 1 ? res::IDS_LCS_TITLE_LUMINAIRE
                                       : res::IDS_LCS_TITLE_LUMENS;
    labels.PlaceInside(titleX, cy - (bottom - top) / 2 + h / 2, TextHAlign::Centre, TextVAlign::Top,
                       LoadResString(title));
    const int F = Trunc(z.FrontC);
    const int y = cy + (bottom - top) / 2 - h / 2;
    labels.PlaceInside(titleX, y, TextHAlign::Centre, TextVAlign::Bottom,
                       LoadResString(res::IDS_LCS_BACK) + FormatC(" (%d", F + 180) + kDegree + ")");
    labels.PlaceInside(cx + (right - left) * 3 / 8, y, TextHAlign::Centre, TextVAlign::Bottom,
                       LoadResString(res::IDS_LCS_FORWARD) + FormatC(" (%d", F) + kDegree + ")");
    if (R <= 0)
        return;

    const double M = std::max(z.MaxZone, 1e-6);
    // The share of the largest zone first: zones of 1e307 lumens are
    // drawn too.
    auto radius = [&](double zone) { return Trunc(R * std::min(zone / M, 1.0)); };
    DrawSector(dc, radius(z.FL), 0, 30, c[4], cx, cy);
    DrawSector(dc, radius(z.FM), 30, 60, c[5], cx, cy);
    DrawSector(dc, radius(z.FH), 60, 80, c[6], cx, cy);
    DrawSector(dc, radius(z.FVH), 80, 90, c[7], cx, cy);
    DrawSector(dc, radius(z.BL), -30, 0, c[0], cx, cy);
    DrawSector(dc, radius(z.BM), -60, -30, c[1], cx, cy);
    DrawSector(dc, radius(z.BH), -80, -60, c[2], cx, cy);
    DrawSector(dc, radius(z.BVH), -90, -80, c[3], cx, cy);
    DrawSector(dc, radius(z.UL), 90, 100, c[8], cx, cy);
    DrawSector(dc, radius(z.UL), -100, -90, c[8], cx, cy);
    DrawSector(dc, radius(z.UH), 100, 260, c[9], cx, cy);

    CPenScope pen(dc, SolidPen(kGrey));
    CBrushScope hollow(dc, DrawBrush{BrushStyle::None, kWhite});
    const int quarter = R / 4;
    for (int i = 0; i < 4; ++i) {
        const int r = R - i * quarter;
        dc.DrawEllipse({cx - r, cy - r, cx + r, cy + r});
    }

    for (int a : {0, 30, 60, 80, 90, 100, 180}) {
        const double s = std::sin(Radians(a)), co = std::cos(Radians(a));
        const DrawPoint p{Near(cx + R * s), Near(cy + R * co)};
        if (a != 180)
            dc.DrawLine(cx, cy, p.x, p.y);
        const TextHAlign ha = a == 0 || a == 180 ? TextHAlign::Centre : TextHAlign::Left;
        const TextVAlign va = a == 180 ? TextVAlign::Bottom : TextVAlign::Top;
        labels.Place(p.x, p.y, ha, va, FormatC(" %d", a) + kDegree + " ");
    }
    for (int a : {-30, -60, -80, -90, -100}) {
        const DrawPoint p{Trunc(cx + R * std::sin(Radians(a))), Trunc(cy + R * std::cos(Radians(a)))};
        dc.DrawLine(cx, cy, p.x, p.y);
        labels.Place(p.x, p.y, TextHAlign::Right, TextVAlign::Top, FormatC(" %d", -a) + kDegree + " ");
    }

    // Each circle's value below its top point, a quarter of a line down
    // (the outer one clear of "180" above that point), on a clear ground
    // that no circle runs through.
    std::vector<DeferredLabel> values;
    labels.SetDeferred(&values);
    const double fractions[4] = {1.0, 0.75, 0.5, 0.25};
    for (int i = 0; i < 4; ++i)
        labels.Place(cx, cy - (R - i * quarter) + std::max(1, h / 4), TextHAlign::Centre, TextVAlign::Top,
                     ZoneText(M * fractions[i], z, mode, "%.1lf%%"));
    DrawDeferredLabels(dc, values, DrawRect{cx - R - 1, cy - R - 1, cx + R + 2, cy + R + 2});
}
