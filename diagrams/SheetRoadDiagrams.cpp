// The diagrams of the road lighting sheet: the plane and cone curves, the
// isocandela diagram on a perspective hemisphere, and in mounting heights
// the isolux and isoluminance lines, the luminance yield curves and the
// utilisation factor curves.
#include "diagrams/SheetRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "calc/Availability.h"
#include "calc/Isolinea.h"
#include "diagrams/SheetDraw.h"
#include "model/AngleSystems.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"

using namespace sheetdraw;

namespace {

std::string HeightLabel(int k)
{
    const int a = std::abs(k);
    return a == 0 ? std::string("0") : a == 1 ? std::string("h") : FmtInt("%dh", a);
}

// Largest value of a grid, from 0.
double GridMax(const Matrix& m)
{
    double M = 0.0;
    for (int i = 0; i < m.Size(); ++i)
        if (std::isfinite(m.Data()[i]))
            M = std::max(M, m.Data()[i]);
    return M;
}

} // namespace

// ---------------------------------------------------------------- curves

void CCaractViario::DrawPlaneCurves(CCanvas& dc, int L, int left, int top, int right, int bottom)
{
    const std::string labels[3] = {LoadResString(res::IDS_LEGEND_C90_ROAD), LoadResString(res::IDS_LEGEND_C0_ROAD),
                                   LoadResString(res::IDS_LEGEND_CMAX) + Fmt(" (C = %5.1f)", m_graph.m_dCMax)};
    DrawPlaneCurvesWithLegend(dc, L, left, top, right, bottom, labels, {90.0, 0.0, m_graph.m_dCMax});
}

void CCaractViario::DrawConeCurves(CCanvas& dc, int L, int left, int top, int right, int bottom)
{
    if (!m_pModel)
        return;
    const int len = dc.IsPrinting() ? (right - left) / 6 : 50;
    CPenScope black(dc, Pen(kBlack, 2));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const int y = top - 3 * L / 5;
    Text(dc, left, y, LoadResString(res::IDS_ROAD_CONE) + Fmt(" (GM = %5.1f)", m_graph.m_dGammaMax),
         TextHAlign::Left, TextVAlign::Baseline);
    dc.DrawLine(right, y, right - len, y);
    m_graph.DrawConeCurve(dc, left, top, right, bottom, m_graph.m_dGammaMax);
    m_graph.DrawGridLabels(dc);
}

// ---------------------------------------------------------------- isocandela

DrawPoint CCaractViario::Hemisphere(double R, int centre, int top, double gamma, double c)
{
    const double m = R * 58.0 / 90.0;
    const double D = R * m / (R - m);
    const double sg = std::sin(Rad(gamma)), cg = std::cos(Rad(gamma));
    const double sc = std::sin(Rad(c)), cc = std::cos(Rad(c));
    const double J = D - (1.0 - sg * cc) * m;
    return DrawPoint{Trunc(centre + 0.5 + D * m * sg * sc / J), Trunc(top + 0.5 + D * m * cg / J)};
}

void CCaractViario::DrawIsocandelaGrid(CCanvas& dc, DrawRect& box)
{
    CPenScope pen(dc, Pen(kGrey));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawSize ext = dc.GetTextExtent(" 90");
    const int w = ext.cx, h = ext.cy;
    const double centre = (box.left + box.right) / 2.0;
    const int left = Trunc(2 * w + centre - box.Width() / 2.0);
    const int right = Trunc(centre + box.Width() / 2.0 - 2 * w);
    const int top = box.top + 2 * h;
    const int bottom = top + Trunc((right - left) * 0.5);
    box = DrawRect{left, top, right, bottom};
    if (box.IsEmpty())
        return;
    const double R = bottom - top;
    const int cx = Trunc(centre);
    const double m = R * 58.0 / 90.0;
    // The labels go down once every ring and meridian is drawn: none runs
    // through one.
    struct Label
    {
        int x, y;
        std::string text;
        TextHAlign h;
        TextVAlign v;
    };
    std::vector<Label> labels;
    for (int g = 0; g <= 90; g += 10) {
        std::vector<DrawPoint> ring;
        for (int c = -90; c <= 90; ++c) {
            DrawPoint p = Hemisphere(R, cx, top, g, c);
            p.x = 2 * cx - p.x;   // the rings with the opposite sign: the same curve
            ring.push_back(p);
        }
        dc.DrawPolyline(ring);
        if (g == 0) {
            labels.push_back({cx, top + Trunc(R), "GM = 0", TextHAlign::Centre, TextVAlign::Top});
        } else if (g < 90) {   // 90 lies where the C labels of 90 and 270 are
            // Below and outside the ring's end, where the outline (the
            // meridians of 90 and 270) curves away from the label.
            const int x = Trunc(R * std::sin(Rad(g)) + 0.5), y = top + Trunc(R * std::cos(Rad(g)) + 0.5);
            labels.push_back({cx + x, y, FmtInt(" %d", g), TextHAlign::Left, TextVAlign::Top});
            labels.push_back({cx - x, y, FmtInt("%d ", g), TextHAlign::Right, TextVAlign::Top});
        }
    }
    for (int c = -90; c <= 90; c += 10) {
        const std::string label = c == 0 ? std::string("C = 0") : FmtInt("%d", c > 0 ? c : c + 360);
        const int x = cx + Trunc(R * m * std::sin(Rad(c)) / (std::cos(Rad(c)) * (R - m) + m) + 0.5);
        labels.push_back({x, top, label, TextHAlign::Centre, TextVAlign::Bottom});
        const int G = c % 20 == 0 ? 90 : c % 30 == 0 ? 0 : 10;
        std::vector<DrawPoint> meridian;
        for (int g = G; g <= 90; ++g)
            meridian.push_back(Hemisphere(R, cx, top, g, c));
        if (meridian.size() >= 2)
            dc.DrawPolyline(meridian);
    }
    for (const Label& l : labels)
        m_labels.Draw(dc, l.x, l.y, l.text, l.h, l.v);
    m_labels.Draw(dc, cx, bottom + h, "Imax = 100%", TextHAlign::Centre, TextVAlign::Top);
}

void CCaractViario::DrawIsocandelaCurves(CCanvas& dc, const DrawRect& diagram)
{
    // No light: nothing to trace.
    if (!m_pModel || !(m_graph.m_dIMax > 0.0) || diagram.IsEmpty())
        return;
    CPenScope pen(dc, Pen(kBlack, 2));
    Matrix grid;
    m_pModel->GetIntensityGridC(grid);
    CIsolinea tracer(1, &grid);
    const double R = diagram.Height();
    const int cx = (diagram.left + diagram.right) / 2;
    dc.SetClipRect(DrawRect{diagram.left - 1, diagram.top - 1, diagram.right + 2, diagram.bottom + 2});
    auto level = [&](int pct) {
        const double level = m_graph.m_dIMax * pct / 100.0;
        return level == std::floor(level) ? level + 1e-6 : level;
    };
    auto place = [&](const CPunto3D& p) {
        double C = p.m_dY * 5 + 270;
        if (C >= 360)
            C -= 360;
        return Hemisphere(R, cx, diagram.top, p.m_dX * 5, C);
    };
    DrawIsolines(dc, tracer, kIsoPercent, std::size(kIsoPercent), level, place, m_labels, diagram);
    RestorePageClip(dc);
}

// ---------------------------------------------------------------- mounting heights

CCaractViario::HeightGeometry CCaractViario::HeightAxesGeometry(CCanvas& dc, const DrawRect& box)
{
    const DrawSize ext = dc.GetTextExtent("0.6");
    const int w = ext.cx, h = ext.cy;
    // A line and a half above the diagram for the column labels, which
    // stand clear of the first row's label, and as much below.
    const int innerTop = box.top + 3 * h / 2, innerBottom = box.bottom - 3 * h / 2;
    const int W = Trunc(box.right - w / 2.0) - box.left;
    HeightGeometry g;
    g.h = h;
    g.u = std::max(0, std::min(W / 16, (innerBottom - innerTop) / 4));
    g.a = innerTop + (innerBottom - innerTop) / 2 - 2 * g.u;
    const int right = box.left + W / 2 + 4 * g.u;
    g.diagram = DrawRect{right - 9 * g.u, g.a, right, g.a + 4 * g.u};
    g.strip = DrawRect{box.left + W / 2 + 5 * g.u, g.a, box.left + W / 2 + 8 * g.u, g.a + 4 * g.u};
    return g;
}

double CCaractViario::StripStep(double scale)
{
    // Tenths up to 1; beyond (a table whose lamp flux is far too low) a
    // step of 1, 2 or 5 times a power of ten that gives ten lines at most.
    if (!(scale > 1.0 + 1e-9))
        return 0.1;
    const double p = std::pow(10.0, std::floor(std::log10(scale / 10.0)));
    for (double m : {1.0, 2.0, 5.0})
        if (m * p * 10.0 >= scale - 1e-9 * scale)
            return m * p;
    return 10.0 * p;
}

double CCaractViario::StripScale(double largest)
{
    if (!(largest > 0.6) || !std::isfinite(largest))
        return 0.6;
    // Rounded up to a tenth, but a factor that is a tenth already (0.7
    // computed as 0.7000000000000001) stays where it is.
    const double tenths = std::ceil(largest * 10.0 - 1e-9) / 10.0;
    if (tenths <= 1.0)
        return tenths;
    const double step = StripStep(largest);
    return std::ceil(largest / step - 1e-9) * step;
}

double CCaractViario::StripCurves::Largest() const
{
    double M = 0.0;
    for (const std::vector<double>* side : {&house, &road})
        for (double u : *side)
            if (std::isfinite(u))
                M = std::max(M, u);
    return M;
}

void CCaractViario::DrawHeightAxes(CCanvas& dc, DrawRect& box, DrawRect& strip, double stripScale)
{
    CPenScope pen(dc, Pen(kGrey));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const HeightGeometry g = HeightAxesGeometry(dc, box);
    const int u = g.u, a = g.a, h = g.h;
    const DrawRect diagram = g.diagram;
    strip = g.strip;
    // The column labels end half a line above the diagram: the first row's
    // label, centred on the top line, reaches that high.
    const int labels = diagram.top - h / 2;
    for (int k = -6; k <= 3; ++k) {
        const int x = diagram.left + 6 * u + k * u;
        dc.DrawLine(x, diagram.top, x, diagram.bottom);
        m_labels.Draw(dc, x, labels, HeightLabel(k), TextHAlign::Centre, TextVAlign::Bottom);
    }
    // A line every tenth (or every step of a wider scale); a label on
    // every line, or on every second or fifth where the labels would run
    // into one another.
    const double value = StripStep(stripScale);
    const int lines = std::clamp(static_cast<int>(std::lround(stripScale / value)), 1, 10);
    const double spacing = double(strip.Width()) / lines;
    const char* format = stripScale < 100.0 ? "%3.1f" : "%.0e";
    const int room = dc.GetTextExtent(Fmt(format, stripScale) + " ").cx;
    int every = 1;
    for (int k : {2, 5, 10})
        if (every * spacing < room)
            every = k;
    for (int i = 0; i <= lines; ++i) {
        const int x = strip.left + Trunc(i * spacing + 0.5);
        dc.DrawLine(x, strip.top, x, strip.bottom);
        if (i % every == 0)
            m_labels.Draw(dc, x, labels, Fmt(format, i * value), TextHAlign::Centre, TextVAlign::Bottom);
    }
    for (int k = -1; k <= 3; ++k) {
        const int y = a + u + k * u;
        dc.DrawLine(diagram.left, y, diagram.right, y);
        dc.DrawLine(strip.left, y, strip.right, y);
        m_labels.Draw(dc, diagram.left, y - h / 2, HeightLabel(k) + " ", TextHAlign::Right, TextVAlign::Top);
    }
    box = diagram;
}

void CCaractViario::DrawLuminaireSymbol(CCanvas& dc, int size, bool labelled, int x, int y)
{
    const double s = size;
    CPenScope pen(dc, Pen(kBlack));
    dc.DrawPolyline({{x - Trunc(0.25 * s), y}, {x - Trunc(0.14 * s), y - Trunc(0.55 * s)},
                     {x - Trunc(0.1 * s), y - Trunc(0.6 * s)}, {x + Trunc(0.1 * s), y - Trunc(0.6 * s)},
                     {x + Trunc(0.14 * s), y - Trunc(0.55 * s)}, {x + Trunc(0.25 * s), y}});
    const int r = Trunc(0.25 * s);
    dc.DrawArc(DrawRect{x - r, y - r, x + r, y + r}, 180.0, 180.0);
    if (labelled) {
        dc.SetBackgroundOpaque(false);
        Text(dc, x, y - Trunc(0.6 * s), "270", TextHAlign::Centre, TextVAlign::Bottom);
        Text(dc, x, y + r, "C=90", TextHAlign::Centre, TextVAlign::Top);
        // The diagrams put C 0 along +x, to the right, and C 90 down.
        Text(dc, x + r, y, " 0", TextHAlign::Left, TextVAlign::Baseline);
        Text(dc, x - r, y, "180 ", TextHAlign::Right, TextVAlign::Baseline);
    }
}

double CCaractViario::DrawIsoCurves(CCanvas& dc, const Matrix& grid, const DrawRect& diagram)
{
    const double M = GridMax(grid);
    // An all-zero grid (no light, or no road-surface table) has no lines.
    if (!(M > 0.0) || grid.Rows() < 2 || grid.Cols() < 2)
        return M;
    CPenScope pen(dc, Pen(kBlack, 2));
    CIsolinea tracer(1, &grid);
    const double s = diagram.Width() / 9.0 * 0.25;
    DrawIsolines(
        dc, tracer, kIsoPercent, std::size(kIsoPercent), [&](int pct) { return pct * M / 100.0; },
        [&](const CPunto3D& p) {
            return DrawPoint{Trunc(diagram.left + s * p.m_dX + 0.5), Trunc(diagram.bottom - s * p.m_dY + 0.5)};
        },
        m_labels, diagram);
    return M;
}

void CCaractViario::DrawIsoluxDiagram(CCanvas& dc, const DrawRect& lower, const DrawRect& upper,
                                      const DrawRect& upperStrip)
{
    if (!m_pModel)
        return;
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const double q = MeanLampFluxKlm();
    // The grids are per klm of lamp flux (lux and cd/m2 at h = 1 m): the
    // factor of E = fi x flux / h2 is the grid's maximum / 1000. Without
    // lamp flux there is no flux to relate it to.
    auto figure = [&](const char* name, double max) {
        return IsAvailable(q) && q > 0.0 ? Fmt(name, max / 1000.0)
                                        : std::string(name).substr(0, std::string(name).find('=') + 1) + "-";
    };
    // The maxima first, so that the lines' labels keep clear of them.
    auto labels = [&](const DrawRect& d, const char* hundred, const char* name, double max) {
        const double s = d.Width() / 9.0 * 0.25;
        const int x = d.left + Trunc(2 * s), y = d.bottom - Trunc(2 * s);
        m_labels.Draw(dc, x, y, hundred, TextHAlign::Centre, TextVAlign::Bottom);
        m_labels.Draw(dc, x, y, figure(name, max), TextHAlign::Centre, TextVAlign::Top);
    };
    labels(lower, "Emax=100%", "fi=%5.3f", GridMax(m_mIlluminance));
    DrawIsoCurves(dc, m_mIlluminance, lower);
    if (!m_mLuminance[0].IsEmpty()) {
        labels(upper, "Lmax=100%", "fl=%5.3f", GridMax(m_mLuminance[0]));
        DrawIsoCurves(dc, m_mLuminance[0], upper);
        DrawLuminanceYieldCurve(dc, m_mLuminance[0], 2, upperStrip);
        DrawLuminanceYieldCurve(dc, m_mLuminance[1], 1, upperStrip);
        DrawLuminanceYieldCurve(dc, m_mLuminance[2], 3, upperStrip);
        DrawYieldLetters(dc, upperStrip);
    }
}

CCaractViario::StripCurves CCaractViario::LuminanceYield(const Matrix& L) const
{
    StripCurves yield;
    if (!m_pModel || L.Rows() < 17 || L.Cols() < 37 || !(MeanLampFluxKlm() > 0.0))
        return yield;
    // The luminances are per klm of lamp flux: the yield sums them over the
    // road per 1000 lm, from the luminaire's row (12) outward.
    auto cell = [&](int row, int col) { return std::max(0.0, L.Get(row, col)); };
    auto rowSum = [&](int r1, int r2) {
        double S = 0.0;
        for (int c = 0; c < 37; ++c)
            S += cell(r1, c) + cell(r2, c);
        return S;
    };
    double a = 0.0;
    for (int V = 12; V <= 15; ++V)
        yield.house.push_back(a += rowSum(V, V + 1) * 0.25 * 0.25 / 2000.0);
    a = 0.0;
    for (int V = 12; V >= 1; --V)
        yield.road.push_back(a += rowSum(V, V - 1) * 0.25 * 0.25 / 2000.0);
    return yield;
}

double CCaractViario::YieldScale() const
{
    double M = 0.0;
    for (const Matrix& L : m_mLuminance)
        M = std::max(M, LuminanceYield(L).Largest());
    return StripScale(M);
}

void CCaractViario::DrawLuminanceYieldCurve(CCanvas& dc, const Matrix& L, int observer, const DrawRect& strip)
{
    const StripCurves yield = LuminanceYield(L);
    // No lamp flux, or no luminances: no yield to draw.
    if (yield.house.empty())
        return;
    CPenScope pen(dc, Pen(kBlack, 2));
    const int l = strip.left, t = strip.top, r = strip.right, b = strip.bottom;
    const int y0 = t + (b - t) / 4;
    const double scale = YieldScale();
    std::vector<DrawPoint> points{{l, y0}};
    for (int V = 12; V <= 15; ++V)
        points.push_back({Trunc(l + yield.house[std::size_t(V - 12)] * (r - l) / scale + 0.5),
                          Trunc(b - (b - t) * 0.0625 * (V + 1) + 0.5)});
    dc.DrawPolyline(points);
    m_yieldCurves.push_back(points);
    // A yield beyond any scale (a table of infinite peaks) ends its curve
    // off the page: its letter would name nothing the reader sees.
    auto letter = [&](const std::string& text, DrawPoint at, TextHAlign h, TextVAlign v, int side) {
        if (at.x <= r + (r - l))
            m_yieldLetters.push_back(YieldLetter{text, at, h, v, side});
    };
    if (observer == 1)
        letter(" A", points.back(), TextHAlign::Left, TextVAlign::Top, 1);
    else if (observer == 3)
        letter("C ", points.back(), TextHAlign::Right, TextVAlign::Top, -1);
    points.assign(1, DrawPoint{l, y0});
    for (int V = 12; V >= 1; --V)
        points.push_back({Trunc(l + yield.road[std::size_t(12 - V)] * (r - l) / scale + 0.5),
                          Trunc(b - (b - t) * 0.0625 * (V - 1) + 0.5)});
    dc.DrawPolyline(points);
    m_yieldCurves.push_back(points);
    letter(observer == 1 ? "A" : observer == 2 ? "B" : "C", points.back(), TextHAlign::Centre, TextVAlign::Top,
           observer == 3 ? 1 : -1);
}

void CCaractViario::DrawYieldLetters(CCanvas& dc, const DrawRect& strip)
{
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const int gap = std::max(1, dc.GetTextExtent("A").cy / 5);
    auto crossed = [&](const DrawRect& box) {
        return std::any_of(m_yieldCurves.begin(), m_yieldCurves.end(),
                           [&](const std::vector<DrawPoint>& curve) { return PolylineMeetsBox(curve, box); });
    };
    // Curves that end close together would put their letters on one
    // another: a letter moves aside by its own width, or is left out.
    for (const YieldLetter& letter : m_yieldLetters) {
        const int w = dc.GetTextExtent(letter.text).cx;
        const DrawPoint at = letter.at;
        const int side = letter.side;
        const DrawPoint places[] = {at, {at.x + side * w, at.y}, {at.x - side * w, at.y}, {at.x + 2 * side * w, at.y}};
        const DrawPoint* chosen = nullptr;
        for (int pass = 0; pass < 2 && !chosen; ++pass)
            for (const DrawPoint& p : places) {
                const DrawRect box = CLabelSpace::Box(dc, p.x, p.y, letter.text, letter.h, letter.v);
                if (m_labels.IsFree(box, DrawRect{}, gap) && (pass == 1 || !crossed(box))) {
                    chosen = &p;
                    break;
                }
            }
        if (!chosen)
            continue;
        // The strip's lines, and a curve where the letter must stand on
        // one, stop at it; the strip's outline stays.
        const DrawRect box = CLabelSpace::Box(dc, chosen->x, chosen->y, letter.text, letter.h, letter.v);
        const DrawRect ground{std::max(box.left, strip.left + 1), std::max(box.top, strip.top + 1),
                              std::min(box.right, strip.right - 1), std::min(box.bottom, strip.bottom - 1)};
        if (!ground.IsEmpty())
            dc.FillRect(ground, kWhite);
        m_labels.Draw(dc, chosen->x, chosen->y, letter.text, letter.h, letter.v);
    }
    m_yieldCurves.clear();
    m_yieldLetters.clear();
}

void CCaractViario::DrawUtilisationCurves(CCanvas& dc, const DrawRect& strip)
{
    if (!m_pModel || strip.IsEmpty())
        return;
    CPenScope pen(dc, Pen(kBlack, 2));
    const int a = strip.left, b = strip.top, c = strip.right, d = strip.bottom;
    const int g = (d - b) / 4;   // one mounting height
    const int y0 = b + g;        // the luminaire's line
    // The factor of the strip from the luminaire's line to each distance,
    // every 1/20 of the mounting height: up to h on the house side (C 270,
    // up) and 3h on the road side (C 90, down), on the strip's scale.
    const double scale = UtilisationScale();
    auto curve = [&](int sign, const std::vector<double>& factors) {
        std::vector<DrawPoint> points{{a, y0}};
        for (std::size_t k = 1; k <= factors.size(); ++k) {
            const double w = sign * double(k) / 20.0;
            const double u = factors[k - 1];
            points.push_back({Trunc(a + (c - a) * u / scale + 0.5), Trunc(y0 + g * w + (w < 0 ? -0.5 : 0.5))});
        }
        dc.DrawPolyline(points);
    };
    curve(-1, m_utilisation.house);
    curve(1, m_utilisation.road);
}
