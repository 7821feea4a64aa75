// The glare blocks of the interior sheet: the viewing pictograms, the two
// luminance-limiting diagrams with their limit curves and class table and
// the luminaire's own luminance curves (page 1), the UGR table and the
// chart of the number of luminaires (page 2).
#include "diagrams/SheetInterior.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/Availability.h"
#include "diagrams/SheetDraw.h"
#include "diagrams/TextFit.h"
#include "model/AngleSystems.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"
#include "platform/Numbers.h"

using namespace sheetdraw;

namespace {

// True when v lies within 1e-9 of a whole number. The count chart uses it to label only whole
// scale steps: with a step of 2.5, 5 is labelled and 2.5 or 7.5 are not.
bool IsWhole(double v)
{
    return std::fabs(v - std::round(v)) < 1e-9;
}

} // namespace

// ---------------------------------------------------------------- pictograms

void CCaractInterior::DrawViewingPictograms(CCanvas& dc, const DrawRect& A, const DrawRect& B)
{
    // The frames and the box heights below read the model's luminous-area fields.
    if (!m_pModel)
        return;
    CPenScope pen(dc, Pen(kBlack));
    CBrushScope brush(dc, DrawBrush{BrushStyle::None, kWhite});
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawSize ext = dc.GetTextExtent(" C=270");
    const int tw = ext.cx, th = ext.cy;
    // U is the pictograms' drawing unit. A's height holds seven units plus three label lines. !(U
    // > 0) also catches a NaN from an empty rectangle, so nothing is drawn when A is too short.
    const double U = (A.Height() - 3.0 * th) / 7.0;
    if (!(U > 0.0))
        return;
    // The oblique axes and the box edges run at 25° to the horizontal; c and s project a length
    // along them onto x and y.
    const double c = std::cos(Rad(25.0)), s = std::sin(Rad(25.0));
    // Four pictograms: the left and right halves of A, then of B, each centred in its quarter.
    const DrawPoint centre[4] = {{A.left + A.Width() / 4, A.top + A.Height() / 2},
                                 {A.left + 3 * A.Width() / 4, A.top + A.Height() / 2},
                                 {B.left + B.Width() / 4, B.top + B.Height() / 2},
                                 {B.left + 3 * B.Width() / 4, B.top + B.Height() / 2}};

    // The frame leaves a quarter of a line around the axes' labels, which
    // reach its corners.
    auto frame = [&](int i) {
        const DrawPoint p = centre[i];
        // Half-size of the frame: the C 90/270 axis reaches 7.5 U along the slant, plus one label
        // width and a quarter line across, and a line and a quarter down.
        const double mx = 7.5 * U * c + tw + th / 4.0, my = 7.5 * U * s + th * 1.25;
        dc.DrawRectangle(DrawRect{Trunc(p.x - mx + 0.5), Trunc(p.y - my + 0.5), Trunc(p.x + mx + 0.5),
                                  Trunc(p.y + my + 0.5)});
    };
    // These are the same model tests DrawLuminanceCurve uses to put the C 0 and C 90 curves on the
    // upper or lower grid. With no C 0 height only pictogram 1 is framed. With a length of 120 and
    // a width of 50 (120 ≥ 100), pictograms 0 and 2 are framed. Otherwise pictogram 3 is framed.
    if (m_pModel->m_nAreaHeightC0 == 0) {
        frame(1);
    } else if (m_pModel->m_nAreaLength >= 2 * m_pModel->m_nAreaWidth) {
        frame(0);
        frame(2);
    } else {
        frame(3);
    }

    // D is each box's length in units along the rising edge, and f its height in units. Pictogram
    // 1 has height 0, so its box is flat.
    const double D[4] = {9, 9, 9, 3};
    const double f[4] = {1, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        const int xc = centre[i].x, yc = centre[i].y;
        // The short edge (3 U) falls to the right and the D edge rises to the right. h is negative
        // because screen y grows downward, so it lifts the top outline by f·U.
        const int dx3 = Trunc(3 * U * c + 0.5), dy3 = Trunc(3 * U * s + 0.5);
        const int dxD = Trunc(D[i] * U * c + 0.5), dyD = Trunc(0.5 - D[i] * U * s);
        const int h = Trunc(0.5 - f[i] * U);
        // P0 puts the middle of the base parallelogram on the centre. Its middle is P0 +
        // ((3+D)/2·U·c, (3−D)/2·U·s), so for D = 3, P0 sits level with the centre.
        const DrawPoint P0{xc - Trunc((3 + D[i]) / 2 * U * c + 0.5), yc + Trunc((D[i] - 3) / 2 * U * s + 0.5)};
        auto at = [&](int x, int y) { return DrawPoint{P0.x + x, P0.y + y}; };
        dc.DrawPolyline({P0, at(dx3, dy3), at(dx3 + dxD, dy3 + dyD), at(dxD, dyD), P0});
        dc.DrawPolyline({P0, at(0, h), at(dxD, dyD + h), at(dxD, dyD)});
        dc.DrawPolyline({at(dxD, dyD + h), at(dxD + dx3, dyD + dy3 + h), at(dx3 + dxD, dy3 + dyD)});

        // Each label beyond the end of its axis, away from the box, so that
        // no line of the box or the frame runs through it.
        if (i <= 1) {
            // The solid C 90–C 270 axis is drawn only in the first two pictograms, 7.5 U each way
            // along the slant.
            const int px = Trunc(7.5 * U * c + 0.5), py = Trunc(7.5 * U * s + 0.5);
            dc.DrawLine(xc + px, yc + py, xc - px, yc - py);
            Text(dc, xc + px, yc + py, "C=270", TextHAlign::Left, TextVAlign::Top);
            Text(dc, xc - px, yc - py, "C=90", TextHAlign::Right, TextVAlign::Bottom);
        }
        if (i == 1 || i == 2) {
            CPenScope dash(dc, Pen(kBlack, 1, PenStyle::Dash));
            // ay is negative, so C=0 sits up and to the right and C=180 mirrors it down and to the
            // left.
            const int ax = Trunc(D[i] / 2 * U * c + 0.5), ay = Trunc(0.5 - D[i] / 2 * U * s);
            dc.DrawLine(xc + ax, yc + ay, xc - ax, yc - ay);
            // Level with the axis's ends, beside the box's farthest corners.
            const int bx = Trunc((D[i] / 2 + 1.5) * U * c + 0.5);
            Text(dc, xc + bx, yc + ay, "C=0", TextHAlign::Left, TextVAlign::Bottom);
            Text(dc, xc - bx, yc - ay, "C=180", TextHAlign::Right, TextVAlign::Top);
        }
    }
}

// ---------------------------------------------------------------- limit diagrams

void CCaractInterior::DrawLuminanceLimitDiagram(DrawRect& area, CCanvas& dc, int curveSet)
{
    CPenScope pen(dc, Pen(kGrey));
    // Restores the caller's font after the smaller printer fonts chosen below.
    CFontScope fontScope(dc, dc.GetFont());
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    // The margins are measured in the caller's font: one "GM " width on each side of the grid and
    // one line under it.
    const DrawSize gm = dc.GetTextExtent("GM ");
    const int cx = gm.cx, cy = gm.cy;
    const double l0 = std::log10(800.0);
    const double span = std::log10(40000.0) - l0;
    const double e = 4.0 * (std::log10(3.0) - std::log10(2.0));
    // The x axis is logarithmic from 800 to 40000 cd/m² (span ≈ 1.699 decades), and the height is
    // e ≈ 0.704 in the same units. k is the lesser fit. Example: a 500 × 300 area with cx 20 and
    // cy 15 gives min(285/0.704, 460/1.699) ≈ 270.7, a grid of 460 × 191.
    const double k = std::max(0.0, std::min((area.Height() - cy) / e, (area.Width() - 2.0 * cx) / span));
    const int top = area.top;
    const int x0 = area.left + area.Width() / 2 - Trunc(span * k / 2 + 0.5);
    const int x1 = x0 + Trunc(span * k + 0.5);
    const int yb = top + Trunc(e * k + 0.5);
    const double gh = e * k;
    // The caller gets back the grid itself. DrawLuminanceCurve takes that rectangle and
    // m_limitLetters keeps it as the clip of the letters.
    area = DrawRect{x0, top, x1, yb};
    auto X = [&](double L) { return Trunc((std::log10(L) - l0) * k + x0 + 0.5); };

    const DrawFont small = PrinterFont(m_page, 0.6);
    dc.SetFont(small);
    Text(dc, x0, top + Trunc(gh / 8 + 0.5), "GM", TextHAlign::Right);
    // Five rules four bands apart, labelled 85 down to 45. This matches DrawLuminanceCurve's y =
    // (85 − gamma)/40 of the height.
    for (int n = 0; n <= 4; ++n) {
        const int y = top + Trunc(n * gh / 4 + 0.5);
        dc.DrawLine(x0, y, x1, y);
        Text(dc, x0, y - cy / 2, FmtInt("%d ", 85 - 10 * n), TextHAlign::Right);
    }
    std::vector<int> levels{800, 900};
    for (int L = 1000; L <= 9000; L += 1000)
        levels.push_back(L);
    for (int L : {10000, 20000, 30000, 40000})
        levels.push_back(L);
    const int tenWidth = dc.GetTextExtent("10").cx;
    for (int L : levels) {
        const int x = X(L);
        dc.DrawLine(x, top, x, yb);
        // The two outer lines are unlabelled. Powers of ten are shown as "10" with a small
        // exponent beside them (1000 gives 10 and 3); the other levels show their first digit only
        // (3000 gives "3").
        if (L <= 800 || L >= 40000)
            continue;
        const std::string label = FmtInt("%d", L);
        if (label[0] == '1') {
            Text(dc, x, yb, "10", TextHAlign::Centre);
            dc.SetFont(PrinterFont(m_page, 0.4));
            Text(dc, x + tenWidth / 2, yb, FmtInt("%d", Trunc(std::log10(double(L)))), TextHAlign::Left);
            dc.SetFont(small);
        } else {
            Text(dc, x, yb, label.substr(0, 1), TextHAlign::Centre);
        }
    }
    Text(dc, X(13800), yb, "cd/m\xC2\xB2", TextHAlign::Centre);
    for (int i : {1, 2, 3, 4, 6, 8}) {
        // Ticks on the right edge for ratios 1 to 8 at the angle 85° − atan(i), one fortieth of
        // the grid height per degree. i = 1 gives 45°, the bottom rule; i = 2 gives about 63.4°,
        // about 0.54 of the height down.
        const int y = Trunc((85.0 - std::atan(double(i)) * 180.0 / kPi) * k * e / 40.0 + top + 0.5);
        dc.DrawLine(X(38000), y, x1, y);
        Text(dc, x1, y - cy / 2, FmtInt(" %d", i), TextHAlign::Left);
    }
    // The labels inside the grid (the ratios' name, the limit curves'
    // letters) wait for the luminaire's own curves (DrawLuminanceCurve).
    std::vector<DeferredLabel> letters;
    // Each label keeps the current small font and the box it will cover. DrawLimitCurveLetters
    // later draws it over the luminaire's curves.
    auto later = [&](int x, int y, TextHAlign h, const std::string& text) {
        letters.push_back(DeferredLabel{x, y, h, TextVAlign::Top, text, kBlack, dc.GetFont(),
                                        CLabelSpace::Box(dc, x, y, text, h, TextVAlign::Top)});
    };
    later(X(38600), top + Trunc(gh * 17 / 40 + 0.5), TextHAlign::Right, "a/h");

    // The limit curves a to h.
    dc.SetClipRect(area);
    const int y75 = top + Trunc(gh / 4 + 0.5);
    for (int i = 0; i < 8; ++i) {
        // The first five curves step by 0.35 from 1.15, as the class table's G column does, less
        // 1.16·log10 2. The last three take 2.55 less 1.16·log10 of 1, 0.5 and 0.3.
        const double V = i < 5 ? 1.15 + 0.35 * i - 1.16 * std::log10(2.0)
                               : 2.55 - 1.16 * std::log10(i == 5 ? 1.0 : i == 6 ? 0.5 : 0.3);
        const double s = V * V;
        // X1 and X2 are decades above 800 cd/m², with coefficients set by curveSet. Each curve is
        // vertical from the top to the 75° rule at X1, then runs straight to X2 on the bottom
        // rule.
        const double X1 = curveSet == 1 ? std::log10(1.25) + 0.15 * s : std::log10(1.0625) + 0.07 * s;
        const double X2 = curveSet == 1 ? std::log10(1.875) + 0.4 * s : std::log10(1.59375) + 0.26 * s;
        const int xa = Trunc(X1 * k + x0 + 0.5), xb = Trunc(X2 * k + x0 + 0.5);
        dc.DrawPolyline({{xa, top}, {xa, y75}, {xb, yb}});
        later(xa, top, TextHAlign::Left, std::string(1, char('a' + i)));
    }
    // Kept until DrawLimitCurveLetters runs. That must come after DrawLuminanceCurve, or the
    // curves would cover the letters.
    m_limitLetters.emplace_back(area, std::move(letters));
    RestorePageClip(dc);
}

void CCaractInterior::DrawLimitCurveLetters(CCanvas& dc)
{
    for (const auto& [grid, letters] : m_limitLetters)
        DrawDeferredLabels(dc, letters, grid);
    // Cleared so that the next page does not draw this page's letters again.
    m_limitLetters.clear();
}

void CCaractInterior::DrawLuminanceLimitTable(CCanvas& dc, const DrawRect& area)
{
    CPenScope pen(dc, Pen(kGrey));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const std::string head = LoadResString(res::IDS_LUMINANCE_CLASS);
    const DrawSize ext = dc.GetTextExtent("M" + head + "M");
    const int cy = ext.cy;
    // Ten columns, each as wide as the class heading with an M on each side, but never wider than
    // a tenth of the area.
    const int cw = std::min(ext.cx, area.Width() / 10);
    // The heading band is three lines high, less when the area cannot hold it with the six rows
    // below. y0 then centres the whole table in the area.
    const int d = std::min(3 * cy, area.Height() - 6 * cy);
    const int y0 = Trunc((area.Height() - d - 6 * cy) / 2.0 + area.top);
    const int x0 = area.left + area.Width() / 2 - 5 * cw;
    for (int y : {y0, y0 + d})
        dc.DrawLine(x0, y, x0 + 10 * cw, y);
    for (int k = 1; k <= 6; ++k)
        dc.DrawLine(x0, y0 + d + k * cy, x0 + 10 * cw, y0 + d + k * cy);
    for (int i : {0, 2, 10})
        dc.DrawLine(x0 + i * cw, y0, x0 + i * cw, y0 + d + 6 * cy);
    dc.DrawLine(x0 + cw, y0, x0 + cw, y0 + d + 5 * cy);
    for (int i = 3; i <= 9; ++i)
        dc.DrawLine(x0 + i * cw, y0 + d, x0 + i * cw, y0 + d + 6 * cy);

    auto col = [&](int c) { return x0 + (2 * c + 1) * cw / 2; };
    const int yh = y0 + (d - cy) / 2;
    Text(dc, col(0), yh, "G", TextHAlign::Centre);
    Text(dc, col(1), yh, head, TextHAlign::Centre);
    Text(dc, x0 + 6 * cw, yh, LoadResString(res::IDS_LUMINANCE_ILLUMINANCE), TextHAlign::Centre);
    static const char* const values[5] = {"1.15", "1.50", "1.85", "2.20", "2.55"};
    static const char* const lux[4] = {"2000", "1000", "500", "<= 300"};
    // Row r holds its G value and class letter, then the four illuminances shifted r columns
    // right. Row A fills columns 2–5 and row E fills columns 6–9. The last row names the limit
    // curve a–h of each column.
    for (int r = 0; r < 5; ++r) {
        const int y = y0 + d + r * cy;
        Text(dc, col(0), y, values[r], TextHAlign::Centre);
        Text(dc, col(1), y, std::string(1, char('A' + r)), TextHAlign::Centre);
        for (int j = 0; j < 4; ++j)
            Text(dc, col(2 + r + j), y, lux[j], TextHAlign::Centre);
    }
    for (int c = 2; c <= 9; ++c)
        Text(dc, col(c), y0 + d + 5 * cy, std::string(1, char('a' + c - 2)), TextHAlign::Centre);
}

bool CCaractInterior::CurveLuminance(bool c0, double gamma, double& L) const
{
    double B = 0.0, E = 0.0, S = 0.0;
    // m_pModel must be set; DrawLuminanceCurve checks it before calling here.
    m_pModel->GetLuminousAreas(B, E, S);
    const double Av = c0 ? S : E;
    // The luminous area seen at gamma: the side area (S for C 0, E for C 90) times sin plus B
    // times cos. Example: B = 0.1, S = 0.05 and gamma = 60° give 0.0933.
    const double den = Av * std::sin(Rad(gamma)) + B * std::cos(Rad(gamma));
    // No luminous area seen from there: no luminance to draw.
    if (!(den > 0.0) || !std::isfinite(den))
        return false;
    const double C = c0 ? 0.0 : 90.0;
    double V = 0.0, H = 0.0;
    TypeCToTypeB(C, gamma, V, H);
    // Intensity per klm times the lamp flux in klm, over that area. With 200 cd/klm and 2 klm,
    // 400/0.0933 ≈ 4287 cd/m².
    L = m_pModel->GetIntensity(H, V, C, gamma) * LampFluxKlm(*m_pModel) / den;
    if (!(L > 0.0) || !std::isfinite(L))
        L = 0.001;
    return true;
}

void CCaractInterior::DrawLuminanceCurve(CCanvas& dc, const DrawRect& grid1, const DrawRect& grid2)
{
    if (!m_pModel)
        return;
    const CFotometria& m = *m_pModel;
    // The C 0 curve goes on the upper grid when there is no C 0 height or the length is at least
    // twice the width. The C 90 curve goes there only with no C 0 height.
    const bool c0Upper = m.m_nAreaHeightC0 == 0 || 2 * m.m_nAreaWidth <= m.m_nAreaLength;
    const bool c90Upper = m.m_nAreaHeightC0 == 0;
    const int xL = grid2.left;
    for (int curve = 0; curve < 2; ++curve) {
        const bool c0 = curve == 0;
        const DrawRect& g = (c0 ? c0Upper : c90Upper) ? grid1 : grid2;
        if (g.IsEmpty())
            continue;
        // C 0 is drawn solid and two units wide, C 90 dashed.
        CPenScope pen(dc, c0 ? Pen(kBlack, 2) : Pen(kBlack, 1, PenStyle::Dash));
        dc.SetClipRect(g);
        std::vector<DrawPoint> run;
        // Points go into runs, so a gamma with no luminous area breaks the curve instead of
        // joining across it. A lone point draws nothing.
        auto flush = [&] {
            if (run.size() >= 2)
                dc.DrawPolyline(run);
            run.clear();
        };
        // 33 samples from 85° down to 45° in steps of 1.25°, the limit grid's range. x is
        // log10(L/800)/log10(50) of the width: 4000 cd/m² lies 0.411 of the way across.
        for (int i = 0; i <= 32; ++i) {
            const double gamma = 85.0 - 1.25 * i;
            double L = 0.0;
            if (!CurveLuminance(c0, gamma, L)) {
                flush();
                continue;
            }
            run.push_back({xL + Trunc(std::log10(L / 800.0) * g.Width() / std::log10(50.0) + 0.5),
                           g.top + Trunc((85.0 - gamma) * g.Height() / 40.0 + 0.5)});
        }
        flush();
    }
    RestorePageClip(dc);
}

// ---------------------------------------------------------------- UGR table

void CCaractInterior::DrawUGRTable(CCanvas& dc, const DrawRect& area)
{
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const int x0 = area.left, top = area.top;
    if (!m_bUgr) {
        // Broken into lines within the table's half of the page, a blank
        // short of the chart's labels beside it.
        const TextMeasure measure = [&dc](const std::string& s) { return dc.GetTextExtent(s).cx; };
        const int width = area.Width() - dc.GetTextExtent(" ").cx;
        int y = top;
        for (const std::string& line : FitLines(LoadResString(res::IDS_UGR_NOT_AVAILABLE), width, 4, measure)) {
            Text(dc, x0, y, line, TextHAlign::Left);
            // Each line advances by its own measured height.
            y += dc.GetTextExtent(line).cy;
        }
        return;
    }
    CPenScope pen(dc, Pen(kGrey));
    // The line height is measured from a text with an ascender, a descender and an accent, so that
    // all three fit.
    const int L = dc.GetTextExtent("Hp\xC3\xA1").cy;
    // The table is 98 average characters wide: a face wider than the
    // printer's usual one is squeezed into the half page rather than run
    // into the chart beside it.
    const int w = std::max(1, std::min(dc.GetFontMetrics().averageWidth, area.Width() / 98));
    // m is a quarter line of padding above and below each rule. L2, a line and a quarter, ends
    // each block before its rule.
    const int m = Trunc(0.25 * L + 0.5);
    const int L2 = Trunc(1.25 * L + 0.5);
    auto rule = [&](int y) { dc.DrawLine(x0, y, x0 + 98 * w, y); };
    // The labels of the first column keep within it: 18 characters less a
    // character's room on each side.
    const int firstColumn = 16 * w;

    rule(top);
    dc.DrawLine(x0, top, x0, top + 37 * L);
    dc.DrawLine(x0 + 98 * w, top, x0 + 98 * w, top + 37 * L);
    // The first column spans 18 characters. Crosswise values fill 18–58 and endwise values 58–98,
    // five columns of 8 characters each. The inner lines leave a gap between 28 L and 29.5 L and
    // end at 35.5 L, while the outer lines go on to 37 L.
    for (int x : {x0 + 18 * w, x0 + 58 * w}) {
        dc.DrawLine(x, top, x, top + 28 * L);
        dc.DrawLine(x, top + Trunc(29.5 * L + 0.5), x, top + Trunc(35.5 * L + 0.5));
    }

    int y = top + m;
    // Columns 0–4 are crosswise and 5–9 endwise, each with the same five ceiling and wall pairs,
    // and floor 20 throughout.
    static const char* const ceiling[10] = {"70", "70", "50", "50", "30", "70", "70", "50", "50", "30"};
    static const char* const walls[10] = {"50", "30", "50", "30", "30", "50", "30", "50", "30", "30"};
    auto reflectanceRow = [&](int label, const char* const* values) {
        DrawTextInWidth(dc, x0 + w, y, LoadResString(label), TextHAlign::Left, TextVAlign::Top, firstColumn);
        for (int c = 0; c < 10; ++c)
            Text(dc, x0 + (23 + 8 * c) * w, y, values[c], TextHAlign::Right);
    };
    reflectanceRow(res::IDS_UGR_CEILING, ceiling);
    y += L;
    reflectanceRow(res::IDS_UGR_WALLS, walls);
    y += L;
    static const char* const floor[10] = {"20", "20", "20", "20", "20", "20", "20", "20", "20", "20"};
    reflectanceRow(res::IDS_UGR_FLOOR, floor);
    y += L2;
    rule(y);
    y += m;
    DrawTextInWidth(dc, x0 + 9 * w, y, LoadResString(res::IDS_UGR_ROOM), TextHAlign::Centre, TextVAlign::Top,
                    firstColumn);
    Text(dc, x0 + 38 * w, y, LoadResString(res::IDS_UGR_CROSSWISE), TextHAlign::Centre);
    Text(dc, x0 + 78 * w, y, LoadResString(res::IDS_UGR_ENDWISE), TextHAlign::Centre);
    y += L2;
    rule(y);
    y -= m;
    const Matrix& T = m_ugr.table;
    for (int r = 0; r < kUgrRooms; ++r) {
        std::string xText;
        // The X size is printed only on the first row of each group. A new group also adds a blank
        // line, which the y -= m above offsets for the first group.
        if (r == 0 || kUgrRooms19[r].X != kUgrRooms19[r - 1].X) {
            y += L;
            xText = FmtInt("%dH", kUgrRooms19[r].X);
        }
        Text(dc, x0 + 9 * w, y, xText, TextHAlign::Right);
        Text(dc, x0 + 16 * w, y, FmtInt("%dH", kUgrRooms19[r].Y), TextHAlign::Right);
        for (int c = 0; c < kUgrColumns; ++c) {
            // A cell beyond the computed matrix, or one not available, prints "-".
            const double v = r < T.Rows() && c < T.Cols() ? T.Get(r, c) : kNotAvailable;
            Text(dc, x0 + (24 + 8 * c) * w, y, IsAvailable(v) ? Fmt("%.1lf", v) : std::string("-"),
                 TextHAlign::Right);
        }
        y += L;
    }
    y += m;
    rule(y);
    y += m;
    Text(dc, x0 + w, y, LoadResString(res::IDS_UGR_SPREAD), TextHAlign::Left);
    y += L2;
    rule(y);
    y += m;
    static const char* const spacing[kUgrSpacings] = {"S = 1.0H", "S = 1.5H", "S = 2.0H"};
    // Index 1 with 0 holds the crosswise increase and decrease, and 3 with 2 the endwise pair. If
    // either value is missing the cell prints "-".
    auto spread = [](double increase, double decrease) {
        if (!IsAvailable(increase) || !IsAvailable(decrease))
            return std::string("-");
        return FormatC("+%.1lf / -%.1lf", increase, decrease);
    };
    for (int s = 0; s < kUgrSpacings; ++s) {
        Text(dc, x0 + Trunc(9.5 * w), y, spacing[s], TextHAlign::Centre);
        Text(dc, x0 + 38 * w, y, spread(m_ugr.spread[s][1], m_ugr.spread[s][0]), TextHAlign::Centre);
        Text(dc, x0 + 78 * w, y, spread(m_ugr.spread[s][3], m_ugr.spread[s][2]), TextHAlign::Centre);
        // The last spacing row does not advance here because L2 follows.
        if (s < 2)
            y += L;
    }
    y += L2;
    rule(y);
    y += m;
    // A negative index means no reference and prints "--". Otherwise the index is zero-padded to
    // two digits: 5 gives "BK05".
    auto refText = [](int index) { return index < 0 ? std::string("--") : FmtInt("BK%2.2d", index); };
    DrawTextInWidth(dc, x0 + w, y, LoadResString(res::IDS_UGR_REFERENCE), TextHAlign::Left, TextVAlign::Top,
                    firstColumn);
    Text(dc, x0 + 38 * w, y, refText(m_ugr.nRefAlong), TextHAlign::Centre);
    Text(dc, x0 + 78 * w, y, refText(m_ugr.nRefAcross), TextHAlign::Centre);
    y += L;
    auto diffText = [](int index, double diff) {
        return index < 0 ? std::string("--") : Fmt("%.1lf", diff);
    };
    DrawTextInWidth(dc, x0 + w, y, LoadResString(res::IDS_UGR_DIFFERENCE), TextHAlign::Left, TextVAlign::Top,
                    firstColumn);
    Text(dc, x0 + 38 * w, y, diffText(m_ugr.nRefAlong, m_ugr.dRefDiffAlong), TextHAlign::Centre);
    Text(dc, x0 + 78 * w, y, diffText(m_ugr.nRefAcross, m_ugr.dRefDiffAcross), TextHAlign::Centre);
    y += L2;
    rule(y);
    y += m;
    Text(dc, x0 + w, y,
         FormatPackDouble(res::IDS_UGR_LAMP_FLUX, m_pModel ? LampFluxKlm(*m_pModel) : 0.0),
         TextHAlign::Left);
    y += L2;
    rule(y);
}

// ---------------------------------------------------------------- luminaire count

void CCaractInterior::DrawLuminaireCountChart(CCanvas& dc, DrawRect& area)
{
    CPenScope pen(dc, Pen(kGrey));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    // 5·sR equals g, the right scale's top. Both scales double, up to 60 times, until the
    // reference count fits. Example: a count of 20 gives 7.5, then 15, then 30, so the left scale
    // tops at 50 and the right at 30.
    double sL = 2.5, sR = 1.5, g = 7.5;
    // A count that is not available leaves the scales as they start.
    for (int i = 0; i < 60 && IsAvailable(m_dCountRef) && g < m_dCountRef; ++i) {
        sL *= 2;
        sR *= 2;
        g *= 2;
    }
    const DrawSize ext = dc.GetTextExtent("    100% ");
    const int u = m_nUnit;
    const int left = area.left, top = area.top, right = area.right, bottom = area.bottom;
    // Ten columns between the two label margins. The five rows take the height less 8.4 print
    // units, starting 2.4 units below the top.
    const int t = (right - 2 * ext.cx - left) / 10;
    const int v = Trunc((bottom - top - 8.4 * u) / 5);
    const int y0 = Trunc(2.4 * u + top);
    const int x0 = left + (right - left) / 2 - 5 * t;
    const int x1 = x0 + 10 * t;
    for (int k = 5; k >= 0; --k) {
        const int y = y0 + (5 - k) * v;
        dc.DrawLine(x0, y, x1, y);
        if (k < 1)
            continue;
        if (IsWhole(k * sL))
            Text(dc, x0, y, FmtInt(" %d ", int(std::lround(k * sL))), TextHAlign::Right);
        if (IsWhole(k * sR))
            Text(dc, x1, y, FmtInt(" %d ", int(std::lround(k * sR))), TextHAlign::Left);
    }
    const int yb = y0 + 5 * v;
    for (int i = 0; i <= 10; ++i) {
        const int x = x0 + i * t;
        dc.DrawLine(x, y0, x, yb);
        Text(dc, x, yb, i == 10 ? std::string("100 m\xC2\xB2") : FmtInt("%d", 10 * i), TextHAlign::Centre);
    }
    area = DrawRect{x0, y0, right, Trunc(3.6 * u + yb)};
    const int yl = area.bottom;

    const DrawPen pens[3] = {Pen(kBlack), Pen(Rgb{255, 0, 0}, 1, PenStyle::Dash),
                             Pen(Rgb{0, 0, 255}, 1, PenStyle::Dot)};
    // Legend stubs end at 2/10, 5/10 and 8/10 of the way from x0 to the right edge. Each is half a
    // column long, with its height label a quarter column after it.
    const int stub[3] = {2, 5, 8};
    for (int i = 0; i < 3; ++i) {
        CPenScope p(dc, pens[i]);
        // Drawn from 10 m² (one column in) to 100 m² against the right scale. With sR = 3, a count
        // of 6 sits at y0 + 3v, level with the right label 6.
        const double n10 = m_aCounts[i][0], n100 = m_aCounts[i][1];
        // A count that is not available draws no line.
        if (IsAvailable(n10) && IsAvailable(n100))
            dc.DrawLine(x0 + t, y0 + Trunc(v * (5 - n10 / sR) + 0.5), x1,
                        y0 + Trunc(v * (5 - n100 / sR) + 0.5));
        const int xs = x0 + (right - x0) * stub[i] / 10;
        dc.DrawLine(xs - t / 2, yl, xs, yl);
        // Each height beside its own line.
        const std::string height = FmtInt("%d m", 3 * (i + 1));
        Text(dc, xs + t / 4, yl - dc.GetTextExtent(height).cy / 2, height, TextHAlign::Left);
    }
    const std::string label = LoadResString(res::IDS_COUNT_HEIGHT);
    const int xFirst = x0 + (right - x0) * stub[0] / 10 - t / 2;
    // The legend heading ends a quarter column before the first stub.
    Text(dc, xFirst - t / 4, yl - dc.GetTextExtent(label).cy / 2, label, TextHAlign::Right);
}
