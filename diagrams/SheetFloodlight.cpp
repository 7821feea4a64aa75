/*
 * The floodlight characteristic sheet. Compute copies the model's title and floodlight figures
 * into strings, which Texts hands to the screen view and DrawInfoBlock prints. Drawings paints the
 * beam curves and an axes sketch into the view's two placeholders. DrawPage lays out its single
 * printed page: titles, logo and identification block at the top; the Cartesian beam curves in the
 * left half; the beta grid with isocandela lines and the two floodlight symbols in the right half.
 * PrintTablePage prints the intensities on a B by beta grid below the base header.
 */
#include "diagrams/SheetFloodlight.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "calc/Isolinea.h"
#include "diagrams/SheetDraw.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"

using namespace sheetdraw;

// Isocandela levels as percentages of Imax; the first, 95, is the line around the maximum, which
// DrawIsolines leaves unlabelled.
const int CCaractProyeccion::kIsocandelaPercent[9] = {95, 70, 50, 30, 20, 15, 10, 5, 3};
// Beta angles across the table page, 21 columns, closer together near 0 where the beam is.
const double CCaractProyeccion::kTableColumns[21] = {0,  0.5, 1,  1.5, 2,  2.5, 3,  4,  5,  6, 7,
                                                     8,  9,   10, 15,  20, 30,  45, 60, 75, 90};
// B angles down the table page: 41 rows, symmetric about 0.
const double CCaractProyeccion::kTableRows[41] = {
    -90, -75, -60, -45, -30, -20, -15, -10, -9, -8, -7, -6, -5, -4, -3, -2.5, -2, -1.5, -1, -0.5, 0,
    0.5, 1,   1.5, 2,   2.5, 3,   4,   5,   6,  7,  8,  9,  10, 15, 20, 30,   45, 60, 75,   90};

CCaractProyeccion::CCaractProyeccion() : CCaractOstel(res::IDD_SHEET_FLOODLIGHT) {}

// A model must be attached with SetModel before Open runs this, since m_pModel is used without a
// check.
void CCaractProyeccion::Compute(const stCalcSettings&)
{
    CModelo& model = *m_pModel;
    m_strTitle = model.GetTitleText();
    m_figures = model.GetFloodlightFigures();
    m_strBeamH = m_figures.strHorizontal50;
    m_strBeamV = m_figures.strVertical50;
    m_strClassText = m_figures.strNema;
    m_strLorDown = m_figures.strDownwardLOR;
    m_strLorUp = m_figures.strUpwardLOR;
    m_strLorTotal = m_figures.strTotalLOR;
}

std::vector<SheetText> CCaractProyeccion::Texts() const
{
    // The base texts come first, then the floodlight's four.
    std::vector<SheetText> texts = CCaractOstel::Texts();
    texts.push_back({res::IDC_SHEET_TITLE, m_strTitle});
    texts.push_back({res::IDC_SHEET_BEAM_V, m_strBeamV});
    texts.push_back({res::IDC_SHEET_BEAM_H, m_strBeamH});
    texts.push_back({res::IDC_SHEET_CLASS, m_strClassText});
    return texts;
}

std::vector<SheetDrawing> CCaractProyeccion::Drawings()
{
    // Both drawings capture this, so they must not be called after the sheet is gone.
    return {{res::IDC_SHEET_PREVIEW_AREA, [this](CCanvas& dc, const DrawRect& r) { DrawCurvePreview(dc, r); }},
            {res::IDC_SHEET_PICTURE, [this](CCanvas& dc, const DrawRect& r) { DrawAxesSketch(dc, r); }}};
}

// ---------------------------------------------------------------- screen

void CCaractProyeccion::DrawCurvePreview(CCanvas& dc, const DrawRect& area)
{
    // The font is a thirtieth of the area's width: 600 units wide gives height 20.
    const DrawFont font{"Arial", area.Width() / 30};
    CFontScope scope(dc, font);
    dc.FillRect(area, kWhite);
    if (!m_pModel)
        return;
    DrawRect box = area;
    // The legend band is five font heights; with height 20 it is 100, so DrawBeamCurves gets L =
    // 100 and b = 25.
    box.top += 5 * std::abs(font.height != 0 ? font.height : dc.GetFontMetrics().height);
    m_graph.DrawCartesianGrid(dc, box);
    DrawBeamCurves(dc, box.top - area.top, box.left, box.top, box.right, box.bottom);
}

void CCaractProyeccion::DrawAxesSketch(CCanvas& dc, const DrawRect& area) const
{
    dc.FillRect(area, kWhite);
    if (area.IsEmpty())
        return;
    dc.SetClipRect(area);
    // A box of 800 x 2000 units centred in the area, y upward, with room
    // beside it for the X at each end of the X axes, which run from 25 to
    // 743 with an X about 70 units wide outside each end.
    constexpr double kMargin = 160.0, kWide = 800.0 + 2 * kMargin;
    // The drawing keeps the aspect 1120:2000 of the box plus margins. A 400 x 400 area is too
    // wide, so w = 400 / 2000 * 1120 = 224.
    int w = area.Width(), h = area.Height();
    if (double(w) / h > kWide / 2000.0)
        w = Trunc(h / 2000.0 * kWide);
    else
        h = Trunc(w * 2000.0 / kWide);
    const double s = h / 2000.0;
    // Continuing 400 x 400: s = 0.2 and left = area.left + 88 + 32, the margin of 160 units
    // scaled.
    const int left = area.left + (area.Width() - w) / 2 + Trunc(kMargin * s);
    const int bottom = area.top + (area.Height() - h) / 2 + h;
    // Sketch x runs right from left, and sketch y runs up from bottom, so Y subtracts; both round
    // to the nearest unit.
    auto X = [&](double x) { return left + Trunc(x * s + 0.5); };
    auto Y = [&](double y) { return bottom - Trunc(y * s + 0.5); };
    auto rect = [&](double l, double b, double r, double t) {
        return DrawRect{X(l), Y(t), X(r), Y(b)};
    };
    // 120 sketch units high, never below 1 on a tiny area.
    CFontScope font(dc, DrawFont{"Arial", std::max(1, Trunc(120 * s))});
    CPenScope black(dc, Pen(kBlack));
    CBrushScope brush(dc, DrawBrush{BrushStyle::None, kWhite});
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    // A vertical Y axis at x 385 with a "Y" past each end, and a red X axis at yAxis with an "X"
    // outside each end, bottom-aligned 60 units below the axis.
    auto axes = [&](double yAxis, double yTop, double yBottom) {
        dc.DrawLine(X(385), Y(yTop), X(385), Y(yBottom));
        Text(dc, X(385), Y(yTop), "Y", TextHAlign::Centre, TextVAlign::Bottom);
        Text(dc, X(385), Y(yBottom), "Y", TextHAlign::Centre, TextVAlign::Top);
        {
            CPenScope red(dc, Pen(kRed));
            dc.DrawLine(X(25), Y(yAxis), X(743), Y(yAxis));
        }
        Text(dc, X(743), Y(yAxis - 60), "X", TextHAlign::Left, TextVAlign::Bottom);
        Text(dc, X(25), Y(yAxis - 60), "X", TextHAlign::Right, TextVAlign::Bottom);
    };
    // Rectangular floodlight.
    dc.DrawRectangle(rect(183, 1263, 590, 1668));
    // An inner outline inset by 22 units on each side, and below it an open three-sided frame.
    dc.DrawRectangle(rect(205, 1285, 565, 1645));
    dc.DrawPolyline({{X(160), Y(1398)}, {X(160), Y(1173)}, {X(610), Y(1173)}, {X(610), Y(1398)}});
    axes(1465, 1825, 1105);
    // Circular floodlight.
    dc.DrawEllipse(rect(183, 303, 590, 708));
    dc.DrawEllipse(rect(205, 325, 565, 685));
    dc.DrawPolyline({{X(160), Y(438)}, {X(160), Y(213)}, {X(610), Y(213)}, {X(610), Y(438)}});
    axes(505, 865, 148);
    dc.ResetClip();
}

// ---------------------------------------------------------------- blocks

void CCaractProyeccion::DrawBeamCurves(CCanvas& dc, int L, int left, int top, int right, int bottom)
{
    if (!m_pModel)
        return;
    const bool printing = dc.IsPrinting();
    // The legend stroke is a sixth of the grid's width on paper and 50 units on screen.
    const int len = printing ? (right - left) / 6 : 50;
    // The two legend lines sit 3b and 2b above the grid's top, within the band of height L.
    const int b = L / 4;
    CPenScope black(dc, Pen(kBlack));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    // The upper legend line is the vertical line's (red), the lower the
    // horizontal line's (black).
    Text(dc, left, top - 3 * b, LoadResString(res::IDS_LEGEND_HORIZONTAL), TextHAlign::Left, TextVAlign::Baseline);
    Text(dc, left, top - 2 * b, LoadResString(res::IDS_LEGEND_VERTICAL), TextHAlign::Left, TextVAlign::Baseline);
    // The black curve and its stroke come first; the red one follows in its own pen scope, so the
    // black pen is back afterwards.
    m_graph.DrawCartesianCurve(dc, false, left, top, right, bottom);
    dc.DrawLine(right, top - 2 * b, right - len, top - 2 * b);
    {
        CPenScope red(dc, Pen(kRed, 1, printing ? PenStyle::Dash : PenStyle::Solid));
        m_graph.DrawCartesianCurve(dc, true, left, top, right, bottom);
        dc.DrawLine(right, top - 3 * b, right - len, top - 3 * b);
    }
    // Labels come last so they stay over the curves.
    m_graph.DrawGridLabels(dc);
}

void CCaractProyeccion::DrawInfoBlock(CCanvas& dc, DrawRect& box, int page)
{
    // The base block moves box.top below itself; the floodlight figures follow from there.
    CCaractOstel::DrawInfoBlock(dc, box, page);
    const std::string label = LoadResString(res::IDS_MAX_INTENSITY);
    const DrawSize ext = dc.GetTextExtent(label);
    const int h = ext.cy;
    // Values start at one and a half label widths from the left, so they clear the label.
    const int x2 = box.left + 3 * ext.cx / 2;
    const double iMax = m_graph.m_dIMax;
    int y = box.top;
    Text(dc, box.left, y, label, TextHAlign::Left);
    Text(dc, x2, y, Fmt("Imax   = %6.1lf cd/klm", iMax), TextHAlign::Left);
    y += h;
    Text(dc, x2, y, Fmt("Imax/2 = %6.1lf cd/klm", iMax / 2), TextHAlign::Left);
    y += 2 * h;
    Text(dc, box.left, y, LoadResString(res::IDS_BEAM_TITLE), TextHAlign::Left);
    y += h;
    Text(dc, box.left, y, LoadResString(res::IDS_BEAM_HORIZONTAL) + " " + m_strBeamH, TextHAlign::Left);
    y += h;
    Text(dc, box.left, y, LoadResString(res::IDS_BEAM_VERTICAL) + " " + m_strBeamV, TextHAlign::Left);
    y += h;
    Text(dc, box.left, y, LoadResString(res::IDS_NOTES_CLASS) + " " + m_strClassText, TextHAlign::Left);
    // With line height h = 50, box.top ends 8h = 400 below where this part began: seven text and
    // gap lines, then one blank.
    box.top = y + 2 * h;
}

void CCaractProyeccion::DrawBetaAxes(CCanvas& dc, DrawRect& box)
{
    CPenScope pen(dc, Pen(kGrey));
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawSize ext = dc.GetTextExtent("-80 ");
    const int w = ext.cx, h = ext.cy;
    // Above the grid its title, below it the column labels half a line
    // down (clear of the last row's label, centred on the bottom line) and
    // the axis title: 1.5 + 2.5 lines.
    const int u = std::max(0, std::min((box.Width() - w) / 16, (box.Height() - 4 * h) / 16));
    // The grid is centred with half a label width added, leaving room for the row labels on its
    // left: x0 = left + (1100 - 896) / 2 = left + 102.
    const int x0 = box.left + (box.Width() + w - 16 * u) / 2;
    // Same example: y0 = top + 60 + (1200 - 896 - 160) / 2 = top + 132.
    const int y0 = box.top + 3 * h / 2 + (box.Height() - 16 * u - 4 * h) / 2;
    // Labels go through m_labels, so the isolines drawn later break around them.
    m_labels.Draw(dc, x0, y0 - h / 2, LoadResString(res::IDS_BETA_V), TextHAlign::Right, TextVAlign::Bottom);
    m_labels.Draw(dc, x0, y0 + 8 * u, LoadResString(res::IDS_BETA_V2), TextHAlign::Left, TextVAlign::Bottom);
    const int columns = y0 + 16 * u + h / 2;
    for (int k = 0; k <= 16; ++k) {
        const int y = y0 + k * u;
        dc.DrawLine(x0, y, x0 + 16 * u, y);
        // The row label is top-aligned half a line above its line, so it is centred on it. Rows
        // read 80 at the top down to -80.
        m_labels.Draw(dc, x0, y - h / 2, FmtInt("%d ", 80 - 10 * k), TextHAlign::Right, TextVAlign::Top);
        const int x = x0 + k * u;
        dc.DrawLine(x, y0, x, y0 + 16 * u);
        m_labels.Draw(dc, x, columns, FmtInt("%d ", -80 + 10 * k), TextHAlign::Centre, TextVAlign::Top);
    }
    m_labels.Draw(dc, x0 + 8 * u, columns + h, LoadResString(res::IDS_BETA_H), TextHAlign::Centre, TextVAlign::Top);
    // The box becomes the grid square itself, which DrawIsocandelaDiagram draws into.
    box = DrawRect{x0, y0, x0 + 16 * u, y0 + 16 * u};
}

void CCaractProyeccion::DrawIsocandelaDiagram(CCanvas& dc, const DrawRect& square)
{
    // No light: no level to trace.
    if (!m_pModel || !(m_graph.m_dIMax > 0.0) || square.IsEmpty())
        return;
    CPenScope pen(dc, Pen(kBlack, 2));
    Matrix grid;
    m_pModel->GetIntensityGridB(grid);
    grid = grid * 1.00001;
    // The tracer is given the address of grid, a local that lives through the whole call.
    CIsolinea tracer(2, &grid);
    // The square's width spans 160 degrees. A grid point's index times 5 minus 80 gives its
    // degrees: index 16 lands at the centre, index 0 at the left or top edge.
    const double scale = square.Width() / 160.0;
    const int cx = (square.left + square.right) / 2, cy = (square.top + square.bottom) / 2;
    // Lines stay inside the grid; afterwards the page's own clip comes back rather than no clip.
    dc.SetClipRect(square);
    DrawIsolines(
        dc, tracer, kIsocandelaPercent, std::size(kIsocandelaPercent),
        [&](int pct) { return m_graph.m_dIMax * pct / 100.0; },
        [&](const CPunto3D& p) {
            return DrawPoint{Trunc((p.m_dX * 5 - 80) * scale + cx + 0.5), Trunc((p.m_dY * 5 - 80) * scale + cy + 0.5)};
        },
        m_labels, square);
    RestorePageClip(dc);
}

void CCaractProyeccion::DrawFloodlightSymbols(CCanvas& dc, const DrawRect& box)
{
    const int W = box.Width(), H = box.Height();
    if (W <= 0 || H <= 0)
        return;
    CPenScope pen(dc, Pen(kBlack));
    CBrushScope brush(dc, DrawBrush{BrushStyle::None, kWhite});
    dc.SetBackgroundOpaque(false);
    // e is half a symbol's side (a quarter of the height) and p is the inset and axis overhang.
    // With H = 400: e = 100, p = 10, and the frame's legs run from y + 50 to y + 140.
    const int y = box.top + H / 2, e = H / 4, p = H / 40;
    // A square symbol a quarter of the way across, a round one three quarters across.
    const int centres[2] = {box.left + W / 4, box.right - W / 4};
    for (int i = 0; i < 2; ++i) {
        const int c = centres[i];
        if (i == 0) {
            dc.DrawRectangle(DrawRect{c - e, y - e, c + e, y + e});
            dc.DrawRectangle(DrawRect{c - e + p, y - e + p, c + e - p, y + e - p});
        } else {
            dc.DrawEllipse(DrawRect{c - e, y - e, c + e, y + e});
            dc.DrawEllipse(DrawRect{c - e + p, y - e + p, c + e - p, y + e - p});
        }
        dc.DrawLine(c - p - e, y, c + e + p, y);
        dc.DrawLine(c, y - p - e, c, y + e + p);
        Text(dc, c, y - p - e, "Y", TextHAlign::Centre, TextVAlign::Bottom);
        Text(dc, c, y + e + p, "Y", TextHAlign::Centre, TextVAlign::Top);
        Text(dc, c - p - e, y, "X", TextHAlign::Right, TextVAlign::Baseline);
        Text(dc, c + e + p, y, "X", TextHAlign::Left, TextVAlign::Baseline);
        dc.DrawPolyline({{c - p - e, y + H / 8}, {c - p - e, y + e + 4 * p},
                         {c + e + p, y + e + 4 * p}, {c + e + p, y + H / 8}});
    }
}

// ---------------------------------------------------------------- page

void CCaractProyeccion::DrawPageTitles(CCanvas& dc, DrawRect& area)
{
    const int w = area.Width();
    const std::string title = LoadResString(res::IDS_SHEET_TITLE);
    // The sheet title is centred over the right half.
    Text(dc, area.left + 3 * w / 4, area.top, title, TextHAlign::Centre);
    const std::string curves = LoadResString(res::IDS_FLOOD_CURVES_TITLE);
    const int h = dc.GetTextExtent(curves).cy;
    // The curves heading sits 12.7 title lines down, pushed further by m_nInfoShift when the
    // identification block takes extra lines.
    DrawHalfPageHeading(dc, area.left, area.left + w / 2, area.top + Trunc(12.7 * h + 0.5) + m_nInfoShift, curves,
                        TextVAlign::Top);
    area.top += dc.GetTextExtent(title).cy;
}

int CCaractProyeccion::InfoBlockTop(CCanvas& dc, const SheetPageSetup& setup) const
{
    CFontScope font(dc, PrinterFont(setup, 1.5));
    // Four lines of the base font, measured in the 1.5 font: a "99" 90 high gives 4 * 90 / 1.5 =
    // 240.
    return Trunc(4.0 * dc.GetTextExtent("99").cy / 1.5 + 0.5);
}

void CCaractProyeccion::DrawPage(CCanvas& dc, const SheetPageSetup& setup, int page)
{
    // The sheet has one page; any other number draws nothing.
    if (page != 1)
        return;
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    const DrawRect frame = PageFrame(dc, setup);
    const int left = frame.left, right = frame.right, bottom = frame.bottom;
    const int mid = left + (right - left) / 2;
    // Saves the current font, so it is back when DrawPage returns.
    CFontScope restore(dc, dc.GetFont());

    // Long texts take the lines they want in the identification block; the
    // beam diagram below gives up the room.
    const int top = frame.top + InfoBlockTop(dc, setup);
    DrawRect info{left, top, mid, bottom};
    {
        CFontScope font(dc, PrinterFont(setup, 1.0));
        // This must come before DrawPageTitles, which reads m_nInfoShift to move the curves
        // heading down by the same number of lines.
        m_nInfoExtraLines = InfoLinesWanted(dc, info);
        m_nInfoShift = m_nInfoExtraLines * dc.GetTextExtent(LoadResString(res::IDS_SHEET_LUMINAIRE)).cy;
    }
    dc.SetFont(PrinterFont(setup, 1.5));
    {
        DrawRect titles = frame;
        DrawPageTitles(dc, titles);
    }
    const int h99 = dc.GetTextExtent("99").cy;
    // The logo band is 2.2 title-font lines high, across the whole frame.
    DrawLogo(dc, left, frame.top, right, frame.top + Trunc(2.2 * h99 + 0.5));

    dc.SetFont(PrinterFont(setup, 1.0));
    DrawInfoBlock(dc, info, page);

    const DrawFont diagram = PrinterFont(setup, 0.6);
    dc.SetFont(diagram);
    const int L = std::abs(diagram.height);
    if (m_pModel) {
        // info.top is now below the identification block. Four diagram lines are left clear, then
        // a legend band of 6L, so the legend lines fall 4.5L and 3L above the grid.
        DrawRect grid{left, info.top + 4 * L + 6 * L, mid, bottom};
        m_graph.DrawCartesianGrid(dc, grid);
        DrawBeamCurves(dc, grid.top - (info.top + 4 * L), grid.left, grid.top, grid.right, grid.bottom);
    }

    // The right half from the block's top, two-thirds of the way down; DrawBetaAxes shrinks it to
    // the grid square.
    DrawRect square{mid, top, right, top + 2 * (bottom - top) / 3};
    DrawBetaAxes(dc, square);
    DrawIsocandelaDiagram(dc, square);
    // Below the axis titles under the square.
    const int symbolsTop = std::max(square.top + square.Height() / 16 * 18,
                                    square.bottom + 3 * dc.GetTextExtent("-80 ").cy);
    DrawFloodlightSymbols(dc, DrawRect{square.left, symbolsTop, square.right, bottom});
    dc.ResetClip();
}

int CCaractProyeccion::PrintTablePage(CCanvas& dc, const SheetPageSetup& setup, const std::string&)
{
    // The title passed in is ignored; the floodlight table's own title is drawn instead.
    const int y = CCaractOstel::PrintTablePage(dc, setup, LoadResString(res::IDS_FLOOD_TABLE_TITLE));
    IntensityTable table;
    table.columnTitle = "Beta(\xC2\xBA)";
    table.rowTitle = "B(\xC2\xBA)";
    table.columns.assign(std::begin(kTableColumns), std::end(kTableColumns));
    table.rows.assign(std::begin(kTableRows), std::end(kTableRows));
    // Rows are B and columns beta, matching the argument order of intensity(row, column).
    table.intensity = [this](double B, double beta) { return m_pModel->GetIntensityB(B, beta); };
    return PrintIntensityTable(dc, setup, y, table);
}
