/*
 * Fills and draws the road lighting characteristic sheet, a CCaractOstel with three printed pages
 * and a table page. Compute must run first: it copies the model's road figures and cutoff
 * intensities, takes the zone lumens from ComputeLCS, samples utilisation factors, and works out
 * an illuminance grid and up to three luminance grids over RoadGrid. The drawing methods only read
 * what Compute stored. DrawPage sets m_page before anything calls Page2, so the page 2 labels and
 * the class block share one layout. The titles and labels shrink the drawing area before the info
 * block and the diagrams are placed in what remains.
 */
#include "diagrams/SheetRoad.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "calc/Availability.h"
#include "calc/RoadTables.h"
#include "calc/Utilisation.h"
#include "calc/Zona.h"
#include "diagrams/DiagramPages.h"
#include "diagrams/SheetDraw.h"
#include "model/Modelo.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"
#include "res/ResourceDiagrams.h"
#include "res/ResourceSheets.h"

using namespace sheetdraw;

namespace {

// A grid of a luminaire at height 1 over the road: x from -6 to 3 and y
// from -3 to 1 mounting heights in steps of 0.25, its observer at (-10, y,
// 1.5) and no point masked.
CZona RoadGrid(double observerY)
{
    CZona zone;
    zone.m_ptOrigin = CPunto3D(-6, -3, 0);
    // U runs 9 along x and V runs 4 along y, so 37 and 17 points give steps of 9/36 = 4/16 = 0.25.
    ColumnVector U(3), V(3);
    U.Element(0) = 9;
    V.Element(1) = 4;
    zone.m_vU = U;
    zone.m_vV = V;
    zone.m_nPointsU = 37;
    zone.m_nPointsV = 17;
    zone.m_dMarginU = zone.m_dMarginV = 0;
    // The zone's own observer and the observer of result 1 are set alike, both at the given y.
    for (CObservador* o : {&zone.m_Observer, &zone.m_aResults[1].Observer}) {
        o->m_dX = -10;
        o->m_dY = observerY;
        o->m_dZ = 1.5;
    }
    // Result 1's value matrix is sized V by U: 17 rows and 37 columns.
    zone.m_aResults[1].mValues = Matrix(17, 37);
    return zone;
}

} // namespace

const int CCaractViario::kIsoPercent[10] = {99, 90, 80, 60, 40, 30, 20, 10, 5, 1};
// The table page's 25 gamma columns: 10-degree steps up to 30, then 5-degree steps to 45, then
// 2.5-degree steps to 90.
const double CCaractViario::kTableGamma[25] = {0,  10, 20,   30, 35,   40, 45,   47.5, 50,
                                               52.5, 55, 57.5, 60, 62.5, 65, 67.5, 70,   72.5,
                                               75, 77.5, 80, 82.5, 85, 87.5, 90};
// The table page's 26 C rows run from 90 down through 0, then on from 355 down to 270.
const double CCaractViario::kTableC[26] = {90,  75,  60,  50,  45,  40,  35,  30,  25,
                                           20,  15,  10,  5,   0,   355, 350, 345, 340,
                                           335, 330, 325, 315, 310, 300, 285, 270};

CCaractViario::CCaractViario() : CCaractOstel(res::IDD_SHEET_ROAD) {}

void CCaractViario::SetRoadSurface(int roadClass, double q0)
{
    m_nRoadClass = roadClass;
    m_dRoadQ0 = q0;
}

double CCaractViario::MeanLampFluxKlm() const
{
    // With no model, the flux reads as kNotAvailable rather than a number.
    return m_pModel ? m_pModel->GetMeanLampFlux() : kNotAvailable;
}

void CCaractViario::Compute(const stCalcSettings& settings)
{
    // Compute dereferences m_pModel without a check, so a model must be attached before it is
    // called.
    CModelo& model = *m_pModel;
    m_settings = settings;
    m_strTitle = model.GetTitleText();
    m_road = model.GetRoadFigures();
    m_strThrow = m_road.strThrow;
    m_strSpread = m_road.strSpread;
    m_strControl = m_road.strControl;
    m_strClassText = m_road.strCutoff;
    m_strLorDown = m_road.strDownwardLOR;
    m_strLorUp = m_road.strUpwardLOR;
    m_strLorTotal = m_road.strTotalLOR;
    m_dSLI = m_road.SLI;
    // When the intensity at C 0, gamma 88 is exactly zero, DrawRoadFigures prints asterisks in
    // place of the I80/I88 ratio.
    m_bI88Substituted = model.GetIntensityC(0.0, 88.0) == 0.0;
    model.GetCutoffIntensities(m_cutoff.dI80, m_cutoff.dI88, m_cutoff.dI90);
    // The zone lumens as the LCS page has them, on the same lamp lumens.
    const CLcsFigures lcs = ComputeLCS(model, 0);
    m_zone = lcs.zones;
    m_strBUG = lcs.rating;

    // The utilisation curves of page 2.
    const CRoadUtilisation utilisation(model);
    // The curves are reset first, so a second Compute does not append to the samples of the first.
    m_utilisation = StripCurves();
    // The house side gets 20 samples at -0.05 to -1.0 (k = 20 gives -1.0); the road side gets 60
    // samples at 0.05 to 3.0 (k = 60 gives 3.0).
    for (int k = 1; k <= 20; ++k)
        m_utilisation.house.push_back(utilisation.Factor(-k / 20.0));
    for (int k = 1; k <= 60; ++k)
        m_utilisation.road.push_back(utilisation.Factor(k / 20.0));

    // The road grids of page 2.
    COrientacion placement;
    // The luminaire sits at height 1, matching RoadGrid, whose distances are counted in mounting
    // heights.
    placement.m_dPosZ = 1.0;
    placement.m_pModelo = m_pModel;
    placement.m_pSettings = &m_settings;
    // Element 0 is written just below, so at least one m_aEncendido entry must exist first.
    if (placement.m_aEncendido.empty())
        placement.m_aEncendido.emplace_back();
    placement.m_aEncendido[0].SetFromFotometria(model);
    CZona zone = RoadGrid(0.0);
    // The illuminance is computed once on the observer-0 grid and is passed to every luminance
    // computation below.
    m_mIlluminance = zone.ComputeIlluminance(&placement, &m_settings);
    const double observers[3] = {0.0, 1.0, -1.0};
    for (int i = 0; i < 3; ++i) {
        // Each luminance matrix is cleared first, so an observer that is skipped or fails is left
        // empty rather than keeping an earlier result.
        m_mLuminance[i] = Matrix();
        // A road table with fewer than kRTableRows rows gives no luminance for any observer.
        if (m_settings.m_mRoadTable.Rows() < kRTableRows)
            continue;
        try {
            CZona grid = RoadGrid(observers[i]);
            m_mLuminance[i] = grid.ComputeRoadLuminance(m_settings.m_mRoadTable, 1.0, m_mIlluminance, &placement);
        } catch (const CUserException&) {
            m_mLuminance[i] = Matrix();
        }
    }
}

std::vector<SheetText> CCaractViario::Texts() const
{
    // The base sheet's texts come first; the road fields are appended after them.
    std::vector<SheetText> texts = CCaractOstel::Texts();
    texts.push_back({res::IDC_SHEET_TITLE, m_strTitle});
    texts.push_back({res::IDC_SHEET_THROW, m_strThrow});
    texts.push_back({res::IDC_SHEET_SPREAD, m_strSpread});
    texts.push_back({res::IDC_SHEET_CONTROL, m_strControl});
    texts.push_back({res::IDC_SHEET_CLASS, m_strClassText});
    texts.push_back({res::IDC_SHEET_BUG, m_strBUG});
    return texts;
}

std::vector<SheetDrawing> CCaractViario::Drawings()
{
    // Both lambdas capture this, so the sheet must outlive the drawings it returns.
    return {{res::IDC_SHEET_PLANES, [this](CCanvas& dc, const DrawRect& r) { DrawPlanePreview(dc, r); }},
            {res::IDC_SHEET_SKETCH_ROAD, [this](CCanvas& dc, const DrawRect& r) { DrawOrientationSketch(dc, r); }}};
}

// ---------------------------------------------------------------- screen

void CCaractViario::DrawPlanePreview(CCanvas& dc, const DrawRect& area)
{
    // DrawPlanesPreview supplies the grid rectangle and L; the road plane curves are drawn into
    // it.
    DrawPlanesPreview(dc, area, [&](int L, const DrawRect& grid) {
        DrawPlaneCurves(dc, L, grid.left, grid.top, grid.right, grid.bottom);
    });
}

void CCaractViario::DrawOrientationSketch(CCanvas& dc, const DrawRect& area) const
{
    dc.FillRect(area, kWhite);
    if (area.IsEmpty())
        return;
    dc.SetClipRect(area);
    int w = area.Width(), h = area.Height();
    // The threshold is 2.6/3.5, the sketch's aspect. For a 260x200 area, 1.3 is above it, so w
    // becomes Trunc(200/3.5*2.6) = 148 and h stays 200.
    if (double(w) / h > 0.7428571428571429)
        w = Trunc(h / 3.5 * 2.6);
    else
        h = Trunc(w * 3.5 / 2.6);
    // The fitted sketch is centred inside the area.
    const int left = area.left + (area.Width() - w) / 2, top = area.top + (area.Height() - h) / 2;
    const int right = left + w, bottom = top + h;
    // The font height is 0.4/3.5 of the sketch height, at least 1: h = 200 gives 22.
    const int f = std::max(1, Trunc(h * 0.4 / 3.5));
    CFontScope font(dc, DrawFont{"Arial", f});
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    // The C axis lies 2/3.5 of the way down. The vertical labels sit 0.5/3.5 in from the top and
    // bottom, and the end marks 0.4/2.2 of the width in from each side.
    const int axis = top + Trunc(2.0 * h / 3.5);
    const int upper = top + Trunc(0.5 * h / 3.5), lower = bottom - Trunc(0.5 * h / 3.5);
    const int markL = left + Trunc(0.4 * w / 2.2), markR = right - Trunc(0.4 * w / 2.2);
    const int cx = (left + right) / 2;
    // As the printed diagrams: C 0 to the right, C 90 down.
    Text(dc, markL, axis, "180", TextHAlign::Right, TextVAlign::Baseline);
    Text(dc, cx, lower, "C=90", TextHAlign::Centre, TextVAlign::Top);
    Text(dc, markR, axis, "0", TextHAlign::Left, TextVAlign::Baseline);
    Text(dc, cx, upper, "C=270", TextHAlign::Centre, TextVAlign::Bottom);
    {
        CPenScope black(dc, Pen(kBlack));
        dc.DrawLine(cx, upper, cx, lower);
    }
    {
        CPenScope red(dc, Pen(kRed));
        dc.DrawLine(markL, axis, markR, axis);
    }
    {
        CPenScope black(dc, Pen(kBlack));
        // The luminaire outline is drawn at size f around the centre of the axis: a trapezoid
        // above the axis and an arc.
        dc.DrawPolyline({{cx - f - 1, axis}, {cx - 2 * f / 3 - 1, axis - 5 * f / 2},
                         {cx + 2 * f / 3 + 1, axis - 5 * f / 2}, {cx + f + 1, axis}});
        dc.DrawArc(DrawRect{cx - f - 1, axis - f - 1, cx + f + 2, axis + f + 2}, 180.0, 180.0);
    }
    // With y growing downwards, the sine term points C 90 down, matching the C=90 label below the
    // axis. The line is 2f long.
    if (m_pModel) {
        CPenScope blue(dc, Pen(kBlue, 2));
        const double c = Rad(m_graph.m_dCMax);
        dc.DrawLine(cx, axis, cx + Trunc(2 * f * std::cos(c)), axis + Trunc(2 * f * std::sin(c)));
    }
    dc.ResetClip();
}

// ---------------------------------------------------------------- pages

void CCaractViario::DrawPageTitles(CCanvas& dc, DrawRect& area, int page)
{
    const int w = area.Width();
    // Each title is drawn and area shrinks by its height, so the blocks placed later start inside
    // what is left.
    if (page == 1) {
        const std::string title = LoadResString(res::IDS_SHEET_TITLE);
        Text(dc, area.left + 3 * w / 4, area.top, title, TextHAlign::Centre);
        area.top += dc.GetTextExtent(title).cy;
        const std::string note = LoadResString(res::IDS_ROAD_ISOCANDELA_TITLE);
        Text(dc, area.left + 3 * w / 4, area.bottom, note, TextHAlign::Centre, TextVAlign::Bottom);
        area.bottom -= dc.GetTextExtent(note).cy;
    } else if (page == 2) {
        // The page 2 titles are centred at 0.0625 * 7.5 = 0.46875 of the width, rounded: w = 1600
        // gives x = area.left + 750.
        const int x = area.left + Trunc(w * 0.0625 * 7.5 + 0.5);
        const std::string top = LoadResString(res::IDS_ROAD_PAGE2_TOP);
        Text(dc, x, area.top, top, TextHAlign::Centre);
        area.top += dc.GetTextExtent(top).cy;
        const std::string bottom = LoadResString(res::IDS_ROAD_PAGE2_BOTTOM);
        Text(dc, x, area.bottom, bottom, TextHAlign::Centre, TextVAlign::Bottom);
        area.bottom -= dc.GetTextExtent(bottom).cy;
    } else if (page == 3) {
        const std::string title = LoadResString(res::IDS_ROAD_PAGE3_TITLE);
        // The page 3 heading spans the left half, and area.top moves down two text lines.
        DrawHalfPageHeading(dc, area.left, area.left + w / 2, area.top, title, TextVAlign::Top);
        area.top += 2 * dc.GetTextExtent(title).cy;
    }
}

void CCaractViario::Page2Boxes(const DrawRect& area, DrawRect& upper, DrawRect& lower)
{
    // Each box takes 40% of the height, leaving the middle 20% as the band for the notes. For H =
    // 1000 that is 400, 200 and 400.
    const int H = area.Height();
    upper = DrawRect{area.left, area.top, area.right, area.top + Trunc(0.4 * H)};
    lower = DrawRect{area.left, area.bottom - Trunc(0.4 * H), area.right, area.bottom};
}

CCaractViario::Page2Layout CCaractViario::Page2(CCanvas& dc, const DrawRect& area) const
{
    // Laid out as the diagrams are, in their font, so that the labels of
    // both blocks line up with the diagrams' lines.
    CFontScope font(dc, PrinterFont(m_page, 0.6));
    DrawRect upper, lower;
    Page2Boxes(area, upper, lower);
    const HeightGeometry a = HeightAxesGeometry(dc, upper), b = HeightAxesGeometry(dc, lower);
    Page2Layout l;
    l.u = a.u;
    // x is 2.5 times a.u to the right of area.left, rounded to the nearest unit.
    l.x = Trunc(2.5 * l.u + area.left + 0.5);
    l.yA = a.a;
    l.yB = b.a + 4 * b.u;
    return l;
}

void CCaractViario::DrawPageLabels(CCanvas& dc, DrawRect& area, int page)
{
    if (page == 1) {
        // Page 1 only reserves one line of the observer label's height; nothing is drawn here.
        area.top += dc.GetTextExtent(LoadResString(res::IDS_SHEET_OBSERVER)).cy;
        return;
    }
    if (page != 2)
        return;
    // On page 2, DrawPage passes area both here and, as box, to DrawClassBlock, so both get the
    // same Page2 layout.
    const Page2Layout l = Page2(dc, area);
    const int u = l.u;
    const std::string lines = LoadResString(res::IDS_ROAD_LUMINANCE);
    // The luminance label appears twice: once near yA and once 3.5u above yB.
    Text(dc, l.x, l.yA + u / 2, lines, TextHAlign::Right, TextVAlign::Baseline);
    Text(dc, l.x, l.yB - Trunc(3.5 * u), lines, TextHAlign::Right, TextVAlign::Baseline);
    Text(dc, l.x, l.yB - Trunc(1.5 * u), LoadResString(res::IDS_ROAD_ILLUMINANCE), TextHAlign::Right,
         TextVAlign::Baseline);
    Text(dc, l.x, l.yA + Trunc(2.5 * u),
         LoadResString(res::IDS_ROAD_SURFACE) + " " + GetRTableClassName(m_nRoadClass), TextHAlign::Right,
         TextVAlign::Baseline);
}

void CCaractViario::DrawInfoBlock(CCanvas& dc, DrawRect& box, int page)
{
    if (page == 1)
        DrawRoadFigures(dc, box);
    else if (page == 2)
        DrawClassBlock(dc, box);
    else if (page == 3)
        DrawZoneFluxTable(dc, box);
}

void CCaractViario::DrawRoadFigures(CCanvas& dc, DrawRect& box)
{
    // The base sheet's page 1 block is drawn first; the road figures follow it.
    CCaractOstel::DrawInfoBlock(dc, box, 1);
    const int h = dc.GetTextExtent(LoadResString(res::IDS_ROAD_I80)).cy;
    const int labels[] = {res::IDS_ROAD_I80,   res::IDS_ROAD_I90,    res::IDS_ROAD_RATIO,
                          res::IDS_MAX_INTENSITY, res::IDS_ROAD_SLI, res::IDS_ROAD_THROW,
                          res::IDS_ROAD_SPREAD, res::IDS_ROAD_CONTROL, res::IDS_ROAD_CUTOFF,
                          res::IDS_ROAD_BUG};
    // The values start after the widest label, so that none runs into them.
    int widest = 0;
    // Each label is measured with a trailing space, so the value column keeps at least one space
    // clear of the longest label.
    for (int id : labels)
        widest = std::max(widest, dc.GetTextExtent(LoadResString(id) + " ").cx);
    const int x2 = box.left + widest;
    int y = box.top;
    auto line = [&](int label, const std::string& value) {
        Text(dc, box.left, y, LoadResString(label), TextHAlign::Left);
        Text(dc, x2, y, value, TextHAlign::Left);
        y += h;
    };
    line(res::IDS_ROAD_I80, Fmt("%7.2lf cd/klm", m_cutoff.dI80));
    line(res::IDS_ROAD_I90, Fmt("%7.2lf cd/klm", m_cutoff.dI90));
    line(res::IDS_ROAD_RATIO, m_bI88Substituted ? std::string("*******")
                                                : Fmt("%7.2lf", m_cutoff.dI80 / m_cutoff.dI88));
    line(res::IDS_MAX_INTENSITY, Fmt("%7.2lf cd/klm", m_graph.m_dIMax));
    // m_dSLI may hold no value; the line then shows a dash.
    line(res::IDS_ROAD_SLI, m_dSLI ? Fmt("   SLI = %5.2lf", *m_dSLI) : std::string("   SLI = -"));
    // A blank line separates the intensity figures from the classification texts.
    y += h;
    line(res::IDS_ROAD_THROW, m_strThrow);
    line(res::IDS_ROAD_SPREAD, m_strSpread);
    line(res::IDS_ROAD_CONTROL, m_strControl);
    line(res::IDS_ROAD_CUTOFF, m_strClassText);
    line(res::IDS_ROAD_BUG, m_strBUG);
    // The next block starts two lines below the last line drawn here.
    box.top = y + 2 * h;
}

void CCaractViario::DrawClassBlock(CCanvas& dc, DrawRect& box)
{
    // This is the same Page2 layout that DrawPageLabels used, so the observer lines sit beside its
    // labels.
    const Page2Layout l = Page2(dc, box);
    const int u = l.u, x = l.x, y = l.yA;
    const std::string observer = LoadResString(res::IDS_SHEET_OBSERVER);
    Text(dc, x, y, observer + " A", TextHAlign::Right);
    Text(dc, x, y + u, observer + " B ===>", TextHAlign::Right);
    Text(dc, x, y + 2 * u, observer + " C", TextHAlign::Right);
    Text(dc, x, y + 3 * u, Fmt("Qo = %4.2f", m_dRoadQ0), TextHAlign::Right);
    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
    DrawPageFooter(dc, m_frame);
}

void CCaractViario::DrawZoneFluxTable(CCanvas& dc, DrawRect& box)
{
    const std::string head = LoadResString(res::IDS_ROAD_ZONES);
    const DrawSize ext = dc.GetTextExtent(head);
    const int c = ext.cx, h = ext.cy;
    // Columns wide enough for their figures and headers whatever their
    // length in the pack's language.
    int d = std::max(Trunc(1.5 * c + 0.5), dc.GetTextExtent("  99999.9 lm").cx);
    for (int id : {res::IDS_LCS_TITLE_LUMENS, res::IDS_LCS_TITLE_LAMP, res::IDS_LCS_TITLE_LUMINAIRE})
        d = std::max(d, dc.GetTextExtent("  " + LoadResString(id)).cx);
    // The four columns are centred in the left half. For a width of 2000 and d = 200, x0 = left +
    // (1000 - 800)/2 = left + 100. When they do not fit, the max keeps x0 at box.left.
    const int x0 = box.left + std::max(0, ((box.Width() / 2) - 4 * d) / 2);
    // The range column is centred past "Total  " plus half the widest range text. x2 to x4 are
    // right edges of the value columns.
    const int x1 = x0 + dc.GetTextExtent("Total  ").cx + dc.GetTextExtent("100\xC2\xBA - 180\xC2\xBA").cx / 2;
    const int x2 = x0 + 2 * d, x3 = x0 + 3 * d, x4 = x0 + 4 * d;
    int y = box.top;
    Text(dc, x0, y, head, TextHAlign::Left);
    Text(dc, x2, y, LoadResString(res::IDS_LCS_TITLE_LUMENS), TextHAlign::Right);
    Text(dc, x3, y, LoadResString(res::IDS_LCS_TITLE_LAMP), TextHAlign::Right);
    Text(dc, x4, y, LoadResString(res::IDS_LCS_TITLE_LUMINAIRE), TextHAlign::Right);
    y += h;
    const stZoneLumens& z = m_zone;
    const struct
    {
        const char* name;
        const char* range;
        double value;
    } rows[] = {{"FL", "0\xC2\xBA - 30\xC2\xBA", z.FL},    {"FM", "30\xC2\xBA - 60\xC2\xBA", z.FM},
                {"FH", "60\xC2\xBA - 80\xC2\xBA", z.FH},   {"FVH", "80\xC2\xBA - 90\xC2\xBA", z.FVH},
                {"BL", "0\xC2\xBA - 30\xC2\xBA", z.BL},    {"BM", "30\xC2\xBA - 60\xC2\xBA", z.BM},
                {"BH", "60\xC2\xBA - 80\xC2\xBA", z.BH},   {"BVH", "80\xC2\xBA - 90\xC2\xBA", z.BVH},
                {"UL", "90\xC2\xBA - 100\xC2\xBA", z.UL},  {"UH", "100\xC2\xBA - 180\xC2\xBA", z.UH},
                {"Total", "", z.Total}};
    // A photometry without light has no share to give.
    auto share = [](double value, double base) {
        return base > 0.0 ? Fmt("%.1lf %%", value / base * 100.0) : std::string("-");
    };
    for (const auto& r : rows) {
        Text(dc, x0, y, r.name, TextHAlign::Left);
        Text(dc, x1, y, r.range, TextHAlign::Centre);
        Text(dc, x2, y, Fmt("%.1lf lm", r.value), TextHAlign::Right);
        // The lamp column is the share of lamp lumens and the luminaire column is the share of the
        // zone total, so the Total row reads 100 % there when Total is positive.
        Text(dc, x3, y, share(r.value, z.LampLumens), TextHAlign::Right);
        Text(dc, x4, y, share(r.value, z.Total), TextHAlign::Right);
        y += h;
    }
    y += h;
    Text(dc, x0, y, LoadResString(res::IDS_ROAD_BUG) + " " + m_strBUG, TextHAlign::Left);
    y += h;
    Text(dc, x0, y, LoadResString(res::IDS_ROAD_LAMP_LUMENS) + Fmt(": %.1lf lm", z.LampLumens),
         TextHAlign::Left);
    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
    DrawPageFooter(dc, m_frame);
    // Two blank lines are left below the lamp lumens line.
    box.top = y + 2 * h;
}

void CCaractViario::DrawNotesBlock(CCanvas& dc, const DrawRect& band, int stripLeft, int stripRight)
{
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    // The strip's titles are centred over the strip, and the formula headings over the band's
    // middle: one at its top, one halfway down.
    const int sx = (stripLeft + stripRight) / 2;
    Text(dc, sx, band.top, LoadResString(res::IDS_ROAD_UTILISATION), TextHAlign::Centre);
    Text(dc, sx, band.bottom, LoadResString(res::IDS_ROAD_YIELD), TextHAlign::Centre, TextVAlign::Bottom);
    const int mx = (band.left + band.right) / 2;
    Text(dc, mx, band.top, LoadResString(res::IDS_ROAD_FORMULAS), TextHAlign::Centre);
    Text(dc, mx, band.top + band.Height() / 2, LoadResString(res::IDS_ROAD_MAXIMA), TextHAlign::Centre);

    // The gap between the bar and its terms is an eighth of a text line, at least 1.
    const int gap = std::max(1, dc.GetTextExtent("0").cy / 8);
    // The name ends at the bar's left end. The bar is as long as the longer term and sits a
    // quarter line above the baseline, with the numerator above it and the denominator below.
    auto fraction = [&](int x, int y, const std::string& name, const std::string& num, const std::string& den) {
        const int len = std::max(dc.GetTextExtent(num).cx, dc.GetTextExtent(den).cx);
        const int x0 = x - len / 2;
        Text(dc, x0, y, name, TextHAlign::Right, TextVAlign::Baseline);
        const int axis = y - dc.GetTextExtent("0").cy / 4;
        dc.DrawLine(x0, axis, x0 + len, axis);
        Text(dc, x0 + len / 2, axis - gap, num, TextHAlign::Centre, TextVAlign::Bottom);
        Text(dc, x0 + len / 2, axis + gap, den, TextHAlign::Centre, TextVAlign::Top);
    };
    CPenScope pen(dc, Pen(kBlack));
    const std::string flux = LoadResString(res::IDS_ROAD_FLUX);
    const std::string den = LoadResString(res::IDS_ROAD_WIDTH) + " x " + LoadResString(res::IDS_ROAD_SPACING);
    const int w = band.Width(), h = band.Height();
    // Formulas sit at a quarter and three quarters of the width, on rows h/4 + h/16 and 3h/4 +
    // h/16: h = 320 gives 100 and 260.
    fraction(band.left + w / 4, band.top + h / 4 + h / 16, "Lm = ", flux + " x Fu x Fm x Qo", den);
    fraction(band.left + 3 * w / 4, band.top + h / 4 + h / 16, "Em = ", flux + " x Fu x Fm", den);
    fraction(band.left + w / 4, band.top + 3 * h / 4 + h / 16, "Lmax = ",
             "fl x " + LoadResString(res::IDS_ROAD_LAMP_LUMENS) + " x Qo", "h x h");
    fraction(band.left + 3 * w / 4, band.top + 3 * h / 4 + h / 16, "Emax = ", "fl x " + flux, "h x h");
}

void CCaractViario::DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page)
{
    // Pages outside 1 to 3 draw nothing and leave m_page unchanged.
    if (page < 1 || page > 3)
        return;
    // Stored for Page2, which DrawPageLabels and DrawClassBlock call later in this method.
    m_page = setup;
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawRect frame = PageFrame(dc, setup);
    // The font in use on entry is put back when the method returns.
    CFontScope restore(dc, dc.GetFont());
    DrawRect area = frame;
    dc.SetFont(PrinterFont(setup, 1.5));
    DrawPageTitles(dc, area, page);
    int logoBottom = area.top;
    if (page == 1) {
        const int h99 = dc.GetTextExtent("99").cy;
        // The logo is 2.2 lines of "99" tall from the frame's top, rounded.
        logoBottom = frame.top + Trunc(2.2 * h99 + 0.5);
        DrawLogo(dc, frame.left, frame.top, frame.right, logoBottom);
    }
    dc.SetFont(PrinterFont(setup, 1.3));
    DrawPageLabels(dc, area, page);

    dc.SetFont(PrinterFont(setup, 1.0));
    const int mid = area.left + area.Width() / 2;
    // The identification starts below the logo.
    DrawRect box{area.left, std::max(area.top, logoBottom + dc.GetTextExtent("0").cy / 2),
                 page == 1 ? mid : area.right, setup.drawing.bottom};
    // On page 2 the block takes the whole area, which Page2 then divides the same way
    // DrawPageLabels did.
    if (page == 2)
        box = area;
    // Long texts take the lines they want; the plane and cone diagrams
    // below give up the room.
    m_nInfoExtraLines = page == 1 ? InfoLinesWanted(dc, box) : 0;
    DrawInfoBlock(dc, box, page);

    const DrawFont diagram = PrinterFont(setup, 0.6);
    dc.SetFont(diagram);
    // L is five diagram font heights, taken as a magnitude since the height may be negative; the
    // plane and cone grids start L below the info block.
    const int L = 5 * std::abs(diagram.height);
    const int W = area.Width();
    if (page == 1 && m_pModel) {
        DrawRect planes{area.left, box.top + L, mid, area.bottom};
        m_graph.DrawPolarGrid(dc, planes, true);
        DrawPlaneCurves(dc, L, planes.left, planes.top, planes.right, planes.bottom);
        // The isocandela grid takes the top right, a quarter of the area's width tall.
        DrawRect iso{mid, area.top, area.right, area.top + W / 4};
        DrawIsocandelaGrid(dc, iso);
        DrawIsocandelaCurves(dc, iso);
        DrawRect cones{mid, box.top + L, area.right, area.bottom};
        m_graph.DrawPolarGrid(dc, cones, false);
        DrawConeCurves(dc, L, cones.left, cones.top, cones.right, cones.bottom);
    } else if (page == 2) {
        DrawRect upper, lower;
        Page2Boxes(area, upper, lower);
        const DrawRect band{area.left, upper.bottom, area.right, lower.top};
        DrawRect upperStrip, lowerStrip;
        DrawHeightAxes(dc, upper, upperStrip, YieldScale());
        DrawHeightAxes(dc, lower, lowerStrip, UtilisationScale());
        // The labelled symbol in the gap between the diagram and the strip,
        // small enough for its C 180 and C 0 labels to keep within the gap.
        const int left = dc.GetTextExtent("180 ").cx, right = dc.GetTextExtent(" 0").cx;
        for (const auto* pair : {&upper, &lower}) {
            const DrawRect& d = *pair;
            const DrawRect& strip = pair == &upper ? upperStrip : lowerStrip;
            const int u = d.Width() / 9;
            // The symbol gets twice the room left between the diagram and the strip after both
            // labels, clamped to 0..u. For u = 100, a gap of 120 and labels of 30 and 20, 2 * 70 =
            // 140 gives 100.
            const int s = std::max(0, std::min(u, 2 * (strip.left - d.right - left - right)));
            DrawLuminaireSymbol(dc, s, true, d.right + left + s / 4, d.top + u);
            DrawLuminaireSymbol(dc, u, false, d.left + 6 * d.Width() / 9, d.top + u);
        }
        DrawIsoluxDiagram(dc, lower, upper, upperStrip);
        DrawUtilisationCurves(dc, lowerStrip);
        dc.SetFont(PrinterFont(setup, 0.8));
        DrawNotesBlock(dc, band, upperStrip.left, upperStrip.right);
    } else if (page == 3) {
        dc.SetFont(PrinterFont(setup, 0.8));
        // The zone diagram fills the left half below the zone flux table, from the box.top it
        // left.
        CGraphFotomet::DrawLCSDiagram(dc, m_zone, 0, nullptr, area.left, box.top, mid, area.bottom);
    }
    dc.ResetClip();
}

int CCaractViario::PrintTablePage(CCanvas& dc, const SheetPageSetup& setup, const std::string&)
{
    // The base class prints the road title and returns the y at which the table starts.
    const int y = CCaractOstel::PrintTablePage(dc, setup, LoadResString(res::IDS_ROAD_TABLE_TITLE));
    IntensityTable table;
    table.columnTitle = "G(\xC2\xBA)";
    table.rowTitle = "C(\xC2\xBA)";
    table.columns.assign(std::begin(kTableGamma), std::end(kTableGamma));
    table.rows.assign(std::begin(kTableC), std::end(kTableC));
    // Each cell asks the model for the intensity at the row's C and the column's gamma, so a model
    // must be attached.
    table.intensity = [this](double C, double gamma) { return m_pModel->GetIntensityC(C, gamma); };
    table.closingRule = true;
    return PrintIntensityTable(dc, setup, y, table);
}
