#include "diagrams/SheetInterior.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "calc/Availability.h"
#include "calc/Orientacion.h"
#include "calc/ZonalFlux.h"
#include "diagrams/SheetDraw.h"
#include "model/AngleSystems.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"

using namespace sheetdraw;

namespace {

// The 100 m2 room of the count, its sides in the ratio 1.6.
const double kRoomWidth = std::sqrt(62.5);
const double kRoomLength = 100.0 / std::sqrt(62.5);

// One step of the zonal flux sum: adds the intensities of the ring of
// cells at `gamma` around the C-planes, each times sin(gamma), to `sum`.
void AddZonalRing(const CFotometria& photometry, double gamma, double& sum)
{
    const double s = std::sin(Rad(gamma));
    for (int c = 0; c < 144; ++c) {
        const double C = c * 2.5;
        double V = 0.0, H = 0.0;
        TypeCToTypeB(C, gamma, V, H);
        sum += photometry.GetIntensity(H, V, C, gamma) * s;
    }
}

} // namespace

const stReflectances CCaractInterior::kCountReflectances{0.7, 0.5, 0.2};

CCaractInterior::CCaractInterior() : CCaractOstel(res::IDD_SHEET_INTERIOR)
{
    for (auto& row : m_aCounts)
        row.fill(kNotAvailable);
    m_dCountRef = kNotAvailable;
}

void CCaractInterior::Compute(const stCalcSettings& settings)
{
    CModelo& model = *m_pModel;
    m_strTitle = model.GetTitleText();
    m_figures = model.GetInteriorFigures();
    m_strLorDown = m_figures.strDownwardLOR;
    m_strLorUp = m_figures.strUpwardLOR;
    m_strLorTotal = m_figures.strTotalLOR;
    m_strClassText = m_figures.strClassNumbers;
    m_strDirectRatios = m_figures.strDirectRatios;
    m_strRoomIndices = m_figures.strRoomIndices;
    m_strFluxCode = m_figures.strFluxCode;
    m_strUteClass = m_figures.strUteClass;
    m_tables = model.GetUtilisationTables();
    m_bUgr = CFotometria::ComputeUGRTable(model, settings, m_ugr);

    auto count = [&](double a, double b, double H, double A) {
        const double n = ComputeLuminaireCount(model, a, b, H, 0.0, A, kCountReflectances, 300.0);
        return IsAvailable(n) ? n : kNotAvailable;
    };
    m_dCountRef = count(kRoomLength, kRoomWidth, 9.0, 100.0);
    const double heights[3] = {3.0, 6.0, 9.0};
    for (int i = 0; i < 3; ++i) {
        m_aCounts[i][0] = count(4.0, 2.5, heights[i], 10.0);
        m_aCounts[i][1] = count(kRoomLength, kRoomWidth, heights[i], 100.0);
    }
}

std::vector<SheetText> CCaractInterior::Texts() const
{
    std::vector<SheetText> texts = CCaractOstel::Texts();
    texts.push_back({res::IDC_SHEET_TITLE, m_strTitle});
    return texts;
}

std::vector<SheetDrawing> CCaractInterior::Drawings()
{
    return {{res::IDC_SHEET_NOTES, [this](CCanvas& dc, const DrawRect& r) { DrawNotesPreview(dc, r); }},
            {res::IDC_SHEET_PREVIEW_AREA, [this](CCanvas& dc, const DrawRect& r) { DrawPolarPreview(dc, r); }},
            {res::IDC_SHEET_PICTURE, [this](CCanvas& dc, const DrawRect& r) { DrawPicture(dc, r); }}};
}

// ---------------------------------------------------------------- screen

void CCaractInterior::DrawNotesPreview(CCanvas& dc, const DrawRect& area)
{
    dc.FillRect(area, kWhite);
    // Seven lines high, and narrow enough for the labels and the ten tab
    // stops of eight characters that the values take.
    DrawFont notes{"Arial", std::max(1, area.Height() / 7)};
    CFontScope font(dc, notes);
    const int inner = area.Width() - 20;
    while (notes.height > 1 &&
           Trunc(0.26 * inner) + 10 * 8 * dc.GetFontMetrics().averageWidth > inner) {
        --notes.height;
        dc.SetFont(notes);
    }
    DrawNotesBlock(dc, area.left + 10, area.top + 10, area.right - 10, area.bottom - 10);
}

void CCaractInterior::DrawPolarPreview(CCanvas& dc, const DrawRect& area)
{
    DrawPlanesPreview(dc, area, [&](int L, const DrawRect& grid) {
        DrawPolarCurves(dc, L, grid.left, grid.top, grid.right, grid.bottom);
    });
}

void CCaractInterior::DrawPicture(CCanvas& dc, const DrawRect& area) const
{
    // Without the pack's picture the area stays as it is.
    if (!m_picture.IsEmpty())
        dc.DrawBitmap(m_picture, area);
}

// ---------------------------------------------------------------- blocks

void CCaractInterior::DrawPolarCurves(CCanvas& dc, int L, int left, int top, int right, int bottom)
{
    const std::string labels[3] = {LoadResString(res::IDS_LEGEND_C0), LoadResString(res::IDS_LEGEND_C45),
                                   LoadResString(res::IDS_LEGEND_C90)};
    DrawPlaneCurvesWithLegend(dc, L, left, top, right, bottom, labels, {0.0, 45.0, 90.0});
}

void CCaractInterior::DrawTabbedText(CCanvas& dc, const std::string& text, int n, int x, int y)
{
    const int t = std::max(1, n * dc.GetFontMetrics().averageWidth);
    std::string rest = text;
    std::size_t tab;
    while (!rest.empty() && (tab = rest.find('\t')) != std::string::npos) {
        const std::string segment = rest.substr(0, tab);
        rest = rest.substr(tab + 1);
        int width = 0;
        if (!segment.empty()) {
            dc.DrawText(x, y, segment);
            width = dc.GetTextExtent(segment).cx;
        }
        x = t * ((x + width + t) / t);
    }
    if (!rest.empty())
        dc.DrawText(x, y, rest);
}

void CCaractInterior::DrawNotesBlock(CCanvas& dc, int left, int top, int right, int)
{
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const int xv = Trunc(left + 0.26 * (right - left));
    const int h = dc.GetTextExtent(LoadResString(res::IDS_NOTES_FLUX_CODE)).cy;
    int y = top;
    const std::pair<int, const std::string*> tabbed[] = {
        {res::IDS_NOTES_FLUX_CODE, &m_strFluxCode},
        {res::IDS_NOTES_ROOM_INDEX, &m_strRoomIndices},
        {res::IDS_NOTES_DIRECT_RATIOS, &m_strDirectRatios},
        {res::IDS_NOTES_CLASS, &m_strClassText}};
    for (const auto& line : tabbed) {
        Text(dc, left, y, LoadResString(line.first), TextHAlign::Left);
        dc.SetTextAlign(TextHAlign::Right, TextVAlign::Top);
        DrawTabbedText(dc, *line.second, 8, xv, y);
        y += h;
    }
    Text(dc, left, y, LoadResString(res::IDS_NOTES_UTE), TextHAlign::Left);
    Text(dc, xv, y, m_strUteClass, TextHAlign::Left);
}

void CCaractInterior::DrawZonalFluxGrid(CCanvas& dc, DrawRect& rect)
{
    CPenScope pen(dc, Pen(kGrey));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawSize ext = dc.GetTextExtent("    100% ");
    const int e = std::max(0, std::min((rect.Width() - ext.cx) / 18, (rect.Height() - 3 * ext.cy) / 5));
    // Centred, unless that would push the percentages out of the area on
    // the left (a narrower paper such as Letter).
    const int x0 = std::max(rect.left + rect.Width() / 2 - 9 * e, rect.left + ext.cx);
    const int top = rect.top;
    for (int k = 0; k <= 5; ++k) {
        const int y = top + k * e;
        dc.DrawLine(x0, y, x0 + 18 * e, y);
        if (k < 5)
            Text(dc, x0, y, FmtInt("    %d%% ", 100 - 20 * k), TextHAlign::Right);
    }
    for (int i = 0; i <= 18; ++i) {
        const int x = x0 + i * e;
        dc.DrawLine(x, top, x, top + 5 * e);
        if (i == 0)
            Text(dc, x, top + 5 * e, "GM=0", TextHAlign::Centre);
        else if (i % 2 == 0)
            Text(dc, x, top + 5 * e, FmtInt("%d", 10 * i), TextHAlign::Centre);
    }
    rect = DrawRect{x0, top, x0 + 18 * e, top + 5 * e};
}

void CCaractInterior::DrawZonalFluxCurve(CCanvas& dc, const DrawRect& grid)
{
    if (!m_pModel)
        return;
    std::vector<DrawPoint> points{{grid.left, grid.bottom}};
    double S = 0.0;
    for (int g = 1; g <= 72; ++g) {
        const double gamma = g * 2.5;
        AddZonalRing(*m_pModel, gamma, S);
        points.push_back({grid.left + Trunc(grid.Width() * gamma / 180.0 + 0.5),
                          grid.bottom - Trunc(grid.Height() * S * kCell25 / 1000.0 + 0.5)});
    }
    CPenScope pen(dc, Pen(kBlack, dc.IsPrinting() ? 2 : 1));
    // A luminaire that gives out more than its lamps' flux (a lamp flux
    // too low for the table) leaves the grid at its top rather than run
    // through the heading above it.
    const int half = (dc.GetPen().width + 1) / 2;
    dc.SetClipRect(DrawRect{grid.left - half, grid.top - half, grid.right + half + 1, grid.bottom + half + 1});
    dc.DrawPolyline(points);
    RestorePageClip(dc);
}

// ---------------------------------------------------------------- pages

void CCaractInterior::DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page)
{
    if (page < 1 || page > 2)
        return;
    m_page = setup;
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawRect frame = PageFrame(dc, setup);
    const int left = frame.left, top = frame.top, right = frame.right, bottom = frame.bottom;
    const int mid = left + (right - left) / 2;

    CFontScope restore(dc, dc.GetFont());
    const DrawFont titleFont = PrinterFont(setup, 1.5);
    dc.SetFont(titleFont);
    const int u = Trunc(dc.GetTextExtent("99").cy / 1.5);
    m_nUnit = u;
    DrawRect box{left, top + 4 * u, mid, bottom};
    FitInfoBlock(dc, setup, box, page);
    const int J = (bottom - top - std::abs(Trunc(18.2 * u)) - m_nInfoShift) / 3;
    DrawRect area = frame;
    if (page == 1)
        DrawPageTitles(dc, area);
    DrawLogo(dc, left, top, right, top + Trunc(3.3 * u + 0.5));

    dc.SetFont(PrinterFont(setup, 1.2));
    DrawPageLabels(dc, area, page);

    dc.SetFont(PrinterFont(setup, 1.0));
    DrawInfoBlock(dc, box, page);

    const DrawFont notesFont = PrinterFont(setup, 0.6);
    dc.SetFont(notesFont);
    const int F = std::abs(notesFont.height);
    DrawNotesBlock(dc, left, box.top, mid, box.top + 6 * F);

    const int mRight = right - (right - left) / 2;
    if (page == 1) {
        const int zt = top + std::abs(Trunc(17.2 * u)) + m_nInfoShift;
        DrawRect zonal{left, zt, mid, zt + J};
        DrawRect polar{left, bottom - std::min((mid - left) / 2, 2 * J), mid, bottom};
        FitZonalAndPolar(dc, titleFont, F, zonal, polar);
        DrawZonalFluxGrid(dc, zonal);
        DrawZonalFluxCurve(dc, zonal);

        if (m_pModel) {
            m_graph.DrawPolarGrid(dc, polar, true);
            DrawPolarCurves(dc, 5 * F, polar.left, polar.top, polar.right, polar.bottom);
            CFontScope heading(dc, titleFont);
            DrawHalfPageHeading(dc, left, mid, polar.top - 5 * F, LoadResString(res::IDS_POLAR_TITLE),
                                TextVAlign::Bottom);
        }

        const int y0 = top + 4 * u;
        const int H = bottom - y0;
        const DrawRect A{mRight, y0, right, y0 + Trunc(0.11 * H)};
        const DrawRect B{mRight, bottom - Trunc(0.11 * H), right, bottom};
        DrawViewingPictograms(dc, A, B);
        const int d1 = y0 + Trunc(0.11 * H);
        DrawRect grid1{mRight, d1, right, d1 + Trunc(0.33 * H)};
        DrawLuminanceLimitDiagram(grid1, dc, 1);
        const int d2 = y0 + Trunc(0.58 * H);
        // Above the lower strip of pictograms, whose frames would run
        // through the diagram's values.
        DrawRect grid2{mRight, d2, right, std::min(d2 + Trunc(0.33 * H), B.top)};
        DrawLuminanceLimitDiagram(grid2, dc, 2);
        const int t = y0 + Trunc(0.44 * H);
        DrawLuminanceLimitTable(dc, DrawRect{mRight, t, right, t + Trunc(0.12 * H)});
        DrawLuminanceCurve(dc, grid1, grid2);
        DrawLimitCurveLetters(dc);
    } else {
        dc.SetFont(PrinterFont(setup, 0.8));
        DrawUGRTable(dc, DrawRect{left, top + std::abs(17 * u) + m_nInfoShift, mid, bottom});
        dc.SetFont(notesFont);
        DrawRect chart{mRight, top + 4 * u, right, top + 4 * u + (bottom - top - 4 * u) / 2};
        DrawLuminaireCountChart(dc, chart);
    }
    dc.ResetClip();
}

void CCaractInterior::FitZonalAndPolar(CCanvas& dc, const DrawFont& titleFont, int F, DrawRect& zonal,
                                       DrawRect& polar) const
{
    // In the notes font, as the grid draws its labels.
    const int th = dc.GetTextExtent("    100% ").cy;
    int heading = 0;
    {
        CFontScope font(dc, titleFont);
        heading = dc.GetTextExtent(LoadResString(res::IDS_POLAR_TITLE)).cy;
    }
    // The grid and its angles take at most the rectangle's height less two
    // lines; the polar heading and the legend's three lines stand above the
    // polar grid. Where the two would meet (a long identification block
    // leaves less of the page), both give up room, the polar diagram twice
    // as much as the zonal one, until half a line parts them.
    const int headingTop = polar.top - 5 * F - heading;
    const int shortage = zonal.bottom - 2 * th + th / 2 - headingTop;
    if (shortage <= 0)
        return;
    zonal.bottom -= (shortage + 2) / 3;
    polar.top += shortage - (shortage + 2) / 3;
}

void CCaractInterior::FitInfoBlock(CCanvas& dc, const SheetPageSetup& setup, const DrawRect& box, int page)
{
    const int u = m_nUnit;
    const int top = MarginFrame(setup).top;
    int headingTop = 0;   // of the zonal flux diagram (page 1), of the UGR table (page 2)
    int slack = 0;        // the room the diagrams below can give up
    {
        CFontScope font(dc, PrinterFont(setup, 1.5));
        headingTop = page == 1 ? top + dc.GetTextExtent(LoadResString(res::IDS_INTERIOR_TITLE)).cy + 14 * u
                               : top + std::abs(15 * u);
    }
    if (page == 1) {
        // The zonal flux and polar diagrams share what is left of the page.
        slack = std::max(0, (MarginFrame(setup).Height() - std::abs(Trunc(18.2 * u))) / 4);
    } else {
        CFontScope font(dc, PrinterFont(setup, 0.8));
        const int L = dc.GetTextExtent("Hp\xC3\xA1").cy;
        // The table's 37 lines, or the lines saying there is none.
        const int table = m_bUgr ? 38 * L : 4 * L;
        slack = std::max(0, MarginFrame(setup).bottom - (top + std::abs(17 * u)) - table);
    }
    int notes = 0;
    {
        // Its five lines and one more, so that the UTE class stands a line
        // clear of the zonal flux heading: a line of the font, which is
        // taller than the font's character height.
        CFontScope font(dc, PrinterFont(setup, 0.6));
        notes = 6 * std::max(std::abs(dc.GetFont().height),
                             dc.GetTextExtent(LoadResString(res::IDS_NOTES_FLUX_CODE)).cy);
    }
    CFontScope font(dc, PrinterFont(setup, 1.0));
    const int h = std::max(1, dc.GetTextExtent(LoadResString(res::IDS_SHEET_LUMINAIRE)).cy);
    const int room = headingTop - (box.top + InfoBlockHeight(dc, 2) + notes);
    // The name and the lamps take the lines they want as far as the room
    // above the heading and what the diagrams can give up allow.
    m_nInfoExtraLines = std::min(InfoLinesWanted(dc, box), std::max(0, (room + slack) / h));
    m_nInfoShift = std::clamp(m_nInfoExtraLines * h - room, 0, slack);
}

void CCaractInterior::DrawPageTitles(CCanvas& dc, DrawRect& area)
{
    const int u = m_nUnit;
    const int w = area.Width();
    const std::string title = LoadResString(res::IDS_INTERIOR_TITLE);
    Text(dc, area.left + 3 * w / 4, area.top, title, TextHAlign::Centre);
    area.top += dc.GetTextExtent(title).cy;
    const int t = area.top;
    DrawHalfPageHeading(dc, area.left, area.left + w / 2, t + 14 * u + m_nInfoShift,
                        LoadResString(res::IDS_ZONAL_FLUX_TITLE), TextVAlign::Top);
    // The heading of the polar diagram goes above its legend, once the
    // diagram's place is known (DrawPage).
}

void CCaractInterior::DrawPageLabels(CCanvas& dc, DrawRect& area, int page)
{
    const int left = area.left, right = area.right, top = area.top, bottom = area.bottom;
    const int w = right - left;
    if (page == 1) {
        const std::string text =
            FormatPackDouble(res::IDS_LAMP_FLUX_KLM, m_pModel ? LampFluxKlm(*m_pModel) : 0.0);
        Text(dc, left + 3 * w / 4, area.top, text, TextHAlign::Centre);
        area.top += 2 * dc.GetTextExtent(text).cy;
        return;
    }
    const int mid = left + w / 2;
    const std::string count = LoadResString(res::IDS_COUNT_TITLE);
    const int h = dc.GetTextExtent(count).cy;
    const int yM = top + (bottom - top) / 2;
    Text(dc, left, top + std::abs(15 * m_nUnit) + m_nInfoShift, LoadResString(res::IDS_UGR_TITLE),
         TextHAlign::Left);
    area.top += 2 * h;
    Text(dc, mid, area.top, count, TextHAlign::Left);
    Text(dc, right, area.top, count, TextHAlign::Right);
    area.top += h;
    Text(dc, mid, area.top, FormatPackInt(res::IDS_COUNT_LUX, 500), TextHAlign::Left);
    Text(dc, right, area.top, FormatPackInt(res::IDS_COUNT_LUX, 300), TextHAlign::Right);
    area.top += h;
    // The legend of the mounting heights lies with the chart's own lines.
    Text(dc, mid, yM - h, LoadResString(res::IDS_COUNT_AREA), TextHAlign::Left, TextVAlign::Bottom);
}

// ---------------------------------------------------------------- table page

int CCaractInterior::PrintTablePage(CCanvas& dc, const SheetPageSetup& setup, const std::string&)
{
    int y = CCaractOstel::PrintTablePage(dc, setup, LoadResString(res::IDS_UTIL_TITLE));
    CFontScope scope(dc, TableFont(setup));
    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
    const DrawSize ext = dc.GetTextExtent(Fmt("%6.2f", 0.99));
    // The width of the widest figure with a space at each side at the least.
    const int d = std::max(ext.cx, dc.GetTextExtent(" 00.00 ").cx), l = ext.cy;
    const int x0 = m_frame.left;
    static const char* const heads[kUtilisationSets] = {
        "   873", "   871", "   773", "   771", "   753", "   751", "   731", "   711",
        "   551", "   531", "   511", "   331", "   311", "   111", "   000"};
    const std::pair<int, const Matrix*> tables[3] = {{res::IDS_UTIL_CEILING, &m_tables.ceiling},
                                                     {res::IDS_UTIL_WALLS, &m_tables.walls},
                                                     {res::IDS_UTIL_WORKPLANE, &m_tables.workPlane}};
    CPenScope pen(dc, Pen(kBlack));
    for (const auto& table : tables) {
        dc.DrawText(x0, y, LoadResString(table.first));
        y += l;
        dc.DrawLine(x0, y, x0 + 16 * d, y);
        y += 2 * l;
        // Figures right-aligned in their columns, as a proportional face
        // does not line up padded numbers.
        const int pad = d / 8;
        dc.SetTextAlign(TextHAlign::Right, TextVAlign::Top);
        for (int k = 0; k < kUtilisationSets; ++k)
            dc.DrawText(x0 + d + (k + 1) * d - pad, y, heads[k]);
        dc.DrawText(x0 + d - pad, y, "K");
        dc.DrawLine(x0 + d, y, x0 + d, y + 12 * l);
        dc.DrawLine(x0, y + l, x0 + 16 * d, y + l);
        y += 2 * l;
        const Matrix& m = *table.second;
        for (int r = 0; r < kDirectRatioCount; ++r) {
            dc.DrawText(x0 + d - pad, y, Fmt("%6.2lf", kDirectRatioRoomIndex[r]));
            for (int c = 0; c < kUtilisationSets; ++c) {
                const bool has = r < m.Rows() && c < m.Cols() && IsAvailable(m.Get(r, c));
                dc.DrawText(x0 + d + (c + 1) * d - pad, y, has ? Fmt("%6.2lf", m.Get(r, c)) : std::string("-"));
            }
            y += l;
        }
        dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
        dc.DrawLine(x0, y, x0 + 16 * d, y);
        y += 2 * l;
    }
    return y;
}

void CCaractInterior::DrawTablePage(CCanvas& dc, const SheetPageSetup& setup)
{
    m_page = setup;
    PrintTablePage(dc, setup, std::string());
}
