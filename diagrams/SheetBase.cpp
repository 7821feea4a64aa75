/*
 * Shared drawing for the sheets. Page geometry comes from the page setup (LandscapeA4,
 * MarginFrame), and figures are formatted with '.' as the decimal point using resource format
 * strings that are checked before use. Headers, tables and info blocks are drawn, fitting text
 * into widths by wrapping it or shrinking the font. Isolines are drawn with one label each, placed
 * through CLabelSpace. PageFrame must run first on each page: it sets m_frame and m_clip, which
 * the table layout and RestorePageClip rely on. DrawIsolines traces every line before placing any
 * label, and draws the lines last, cut around every box taken.
 */
#include "diagrams/SheetBase.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "calc/Isolinea.h"
#include "calc/Spline.h"
#include "diagrams/SheetDraw.h"
#include "diagrams/TextFit.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"
#include "platform/Numbers.h"

using namespace sheetdraw;

namespace {

// One printf conversion of `kinds` (with flags, width, precision and an
// optional 'l') and no other conversion but "%%".
bool IsSingleConversion(const std::string& format, const char* kinds)
{
    // Counts the conversions; "%%" is skipped, so "%d%%" with "di" passes.
    int found = 0;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%')
            continue;
        ++i;
        if (i < format.size() && format[i] == '%')
            continue;
        // Skips the flags, the width, the precision and an optional 'l'. A '*' width, a conversion
        // letter outside `kinds`, or a '%' at the very end rejects the format: "%.1f cd" passes
        // with "efgEG", while "%s %d" fails on 's'.
        while (i < format.size() && std::strchr("-+ #0", format[i]))
            ++i;
        while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
            ++i;
        if (i < format.size() && format[i] == '.') {
            ++i;
            while (i < format.size() && std::isdigit(static_cast<unsigned char>(format[i])))
                ++i;
        }
        if (i < format.size() && format[i] == 'l')
            ++i;
        if (i >= format.size() || !std::strchr(kinds, format[i]))
            return false;
        ++found;
    }
    // A format with no conversion fails too, so callers fall back to appending the number.
    return found == 1;
}

// With `font` selected: makes it smaller until `text` is at most `width`
// wide (height 1 at the least); the text's extent in the font selected.
DrawSize SelectFontFitting(CCanvas& dc, DrawFont& font, const std::string& text, int width)
{
    // Shrinks the font by one unit at a time, measuring again after each step; the caller's `font`
    // is left at the final height. A height of 1 or less is never changed.
    DrawSize ext = dc.GetTextExtent(text);
    while (ext.cx > width && font.height > 1) {
        --font.height;
        dc.SetFont(font);
        ext = dc.GetTextExtent(text);
    }
    return ext;
}

} // namespace

SheetPageSetup LandscapeA4(int dpi)
{
    SheetPageSetup s;
    s.dpiX = s.dpiY = dpi;
    // Millimetres to dots, rounded: at 96 dpi, 1122.5 becomes 1123 and 793.7 becomes 794.
    const int w = Trunc(297.0 / 25.4 * dpi + 0.5);
    const int h = Trunc(210.0 / 25.4 * dpi + 0.5);
    s.drawing = DrawRect{0, 0, w, h};
    s.paper = s.drawing;
    return s;
}

DrawRect MarginFrame(const SheetPageSetup& setup)
{
    // Margins are in centimetres, converted at the setup's resolution and truncated: 2 cm at 96
    // dpi gives 75.59, so 75.
    const int top = Trunc(setup.dpiY * setup.marginTop / 2.54);
    const int bottom = Trunc(setup.dpiY * setup.marginBottom / 2.54);
    const int left = Trunc(setup.dpiX * setup.marginLeft / 2.54);
    const int right = Trunc(setup.dpiX * setup.marginRight / 2.54);
    return DrawRect{setup.paper.left + left, setup.paper.top + top, setup.paper.right - right,
                    setup.paper.bottom - bottom};
}

int MulDiv(int a, int b, int c)
{
    // A divisor of 0 gives -1 instead of dividing.
    if (c == 0)
        return -1;
    // The product is formed in 64 bits, and the quotient is rounded half away from zero:
    // MulDiv(12, 300, 96) = 37.5, which gives 38.
    const long long p = static_cast<long long>(a) * b;
    const long long q = std::llabs(p) + std::llabs(static_cast<long long>(c)) / 2;
    const long long r = q / std::llabs(static_cast<long long>(c));
    return static_cast<int>(((p < 0) != (c < 0)) ? -r : r);
}

DrawFont ToDrawFont(const LogFont& font, int height)
{
    DrawFont f;
    // An empty face name becomes Arial, and a weight of 0 or less becomes 400.
    f.face = font.lfFaceName.empty() ? "Arial" : font.lfFaceName;
    f.height = height;
    f.weight = font.lfWeight > 0 ? font.lfWeight : 400;
    f.italic = font.lfItalic != 0;
    f.underline = font.lfUnderline != 0;
    return f;
}

// Every figure of a sheet is written with '.' as its decimal point, as in
// the table and the files, whatever the language of the program.
std::string Fmt(const char* format, double value)
{
    return FormatC(format, value);
}

std::string FmtInt(const char* format, int value)
{
    return FormatC(format, value);
}

std::string FormatPackDouble(unsigned id, double value)
{
    const std::string format = LoadResString(id);
    // The pack's string is used as the format only when it holds exactly one floating conversion,
    // so it can never read an argument of the wrong type. Otherwise the number is appended, so
    // "Flux" gives "Flux 1.234".
    if (IsSingleConversion(format, "efgEG"))
        return FormatC(format.c_str(), value);
    return format + Fmt(" %.3f", value);
}

std::string FormatPackInt(unsigned id, int value)
{
    const std::string format = LoadResString(id);
    // The integer counterpart: one %d or %i conversion, else the text is followed by " %d".
    if (IsSingleConversion(format, "di"))
        return FormatC(format.c_str(), value);
    return format + FmtInt(" %d", value);
}

int RoundHalfAway(double value)
{
    // Halves round away from zero: 2.5 gives 3 and -2.5 gives -3.
    return static_cast<int>(std::lround(value));
}

double LampFluxKlm(const CFotometria& photometry)
{
    // The lamps' summed flux, in thousands of lumens.
    return SumLampFlux(photometry.m_aLamps) / 1000.0;
}

// ---------------------------------------------------------------- sheet

CCaractOstel::CCaractOstel(int templateId) : m_nTemplateId(templateId)
{
    // Used until Open reads the dialog font.
    m_logFont = DefaultSheetFont();
}

CCaractOstel::~CCaractOstel() = default;

void CCaractOstel::SetModel(CModelo* model)
{
    m_pModel = model;
    m_graph.SetFotometria(model);
}

void CCaractOstel::Open(const stCalcSettings& settings)
{
    // The font is read again on each Open, and values are computed only when a model is set.
    GetDialogFont(&m_logFont);
    if (m_pModel)
        Compute(settings);
}

DrawFont CCaractOstel::PrinterFont(const SheetPageSetup& setup, double factor) const
{
    // The font height, given in 96-dpi pixels, is scaled to the printer's resolution as a
    // character height and then multiplied by `factor`. For example, lfHeight -12 at 300 dpi gives
    // -38, and a factor of 0.5 then gives -19.
    const int h = -MulDiv(-m_logFont.lfHeight, setup.dpiY, 96);
    return ToDrawFont(m_logFont, Trunc(h * factor));
}

DrawRect CCaractOstel::PageFrame(CCanvas& dc, const SheetPageSetup& setup)
{
    const DrawRect frame = MarginFrame(setup);
    const int left = frame.left - setup.paper.left, top = frame.top - setup.paper.top;
    const int right = setup.paper.right - frame.right, bottom = setup.paper.bottom - frame.bottom;
    // The clip leaves half the margin around the frame, so that the accents
    // of capitals on the top line and the descenders on the bottom line are
    // not cut.
    m_frame = frame;
    // Clears the label record kept for the previous page.
    m_labels.Clear();
    m_clip = DrawRect{frame.left - left / 2, frame.top - top / 2, frame.right + right / 2,
                      frame.bottom + bottom / 2};
    // With a 75-pixel margin the clip lies 37 pixels outside the frame on that side.
    dc.SetClipRect(m_clip);
    return frame;
}

int CCaractOstel::PrintTablePage(CCanvas& dc, const SheetPageSetup& setup,
                                 const std::string& title)
{
    CFontScope font(dc, PrinterFont(setup, 1.0));
    const DrawRect frame = PageFrame(dc, setup);
    const int left = frame.left, top = frame.top, right = frame.right;

    // Every spacing of the header derives from the height of this one label in the printer font.
    const int h0 = dc.GetTextExtent(LoadResString(res::IDS_SHEET_OBSERVER)).cy;
    // The band holding the logo is 3.3 of those lines high; two 1-pixel rules under it make a
    // 2-pixel rule.
    const int bandBottom = top + Trunc(3.3 * h0 + 0.5);
    DrawLogo(dc, left, top, right, bandBottom);
    {
        CPenScope pen(dc, DrawPen{PenStyle::Solid, 1, kBlack});
        dc.DrawLine(left, bandBottom, right, bandBottom);
        dc.DrawLine(left, bandBottom + 1, right, bandBottom + 1);
    }

    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
    dc.SetTextColour(kBlack);
    dc.SetBackgroundOpaque(false);
    int y = bandBottom + h0;
    const std::string label = LoadResString(res::IDS_SHEET_LUMINAIRE);
    const DrawSize ext = dc.GetTextExtent(label);
    const int h1 = ext.cy;
    // Values start at one and a half times the luminaire label's width, so they clear the label.
    const int x2 = left + Trunc(1.5 * ext.cx);
    const std::string fileName = m_pModel ? m_pModel->m_strFileName : std::string();
    // The texts wrap across the page; the table below has room for a line
    // more of each.
    const TextMeasure measure = [&dc](const std::string& s) { return dc.GetTextExtent(s).cx; };
    // A label and the first line of its text share a row, and y moves down one line for each line
    // of text drawn.
    auto lines = [&](const std::string& label, const std::string& text) {
        dc.DrawText(left, y, label);
        for (const std::string& line : FitLines(text, right - x2, kTableHeaderTextLines, measure)) {
            dc.DrawText(x2, y, line);
            y += h1;
        }
    };
    lines(label, m_pModel ? m_pModel->m_strLuminaire : std::string());
    lines(LoadResString(res::IDS_SHEET_LAMPS), m_pModel ? m_pModel->GetLampListText() : std::string());
    dc.DrawText(left, y, LoadResString(res::IDS_SHEET_FILE));
    DrawFittedText(dc, fileName, DrawRect{x2, y, right, y + h1});
    y += 2 * h1;
    dc.DrawText(left, y, title);
    // The table starts three lines below the title.
    return y + 3 * h1;
}

void CCaractOstel::DrawTablePage(CCanvas& dc, const SheetPageSetup& setup)
{
    // The same header with no title.
    PrintTablePage(dc, setup, std::string());
}

DrawFont CCaractOstel::TableFont(const SheetPageSetup& setup) const
{
    DrawFont font = PrinterFont(setup, 1.0);
    // 70% of the printer font, kept as a character height: -38 gives MulDiv(38, 7, 10) = 27, so
    // -27.
    font.height = -MulDiv(std::abs(font.height), 7, 10);
    return font;
}

int CCaractOstel::PrintIntensityTable(CCanvas& dc, const SheetPageSetup& setup, int y,
                                      const IntensityTable& table)
{
    CFontScope scope(dc, TableFont(setup));
    const DrawSize ext = dc.GetTextExtent(Fmt("%6.1f", -999.9));
    // Room for five figures and a space: a narrow beam reaches 10000s.
    const int d = std::max(ext.cx, dc.GetTextExtent(" 99999 ").cx), l = ext.cy;
    const int x0 = m_frame.left;
    // Figures end a tenth of a column short of the cell's right edge.
    const int pad = d / 10;
    const int columns = static_cast<int>(table.columns.size());
    const int rows = static_cast<int>(table.rows.size());
    // One column for the row angles plus one for each table column.
    const int width = (columns + 1) * d;
    CPenScope pen(dc, Pen(kBlack));
    Text(dc, x0 + (columns + 1) / 2 * d, y, table.columnTitle, TextHAlign::Centre);
    Text(dc, x0, y, table.rowTitle, TextHAlign::Left);
    // The vertical rule reaches half a line below the last row, which ends at y + 3.5l + rows·l.
    dc.DrawLine(x0 + d, y, x0 + d, y + (rows + 4) * l);
    dc.DrawLine(x0, y + l, x0 + width, y + l);
    dc.DrawLine(x0, y + 3 * l, x0 + width, y + 3 * l);
    // Column heads sit half a line into the band between the two rules, and rows start half a line
    // under the second rule.
    const int heads = y + l + l / 2;
    for (int k = 0; k < columns; ++k)
        Text(dc, x0 + d + (k + 1) * d - pad, heads, Fmt("%6.1lf", table.columns[k]), TextHAlign::Right);
    int row = y + 3 * l + l / 2;
    for (double angle : table.rows) {
        Text(dc, x0 + d - pad, row, Fmt("%6.1lf", angle), TextHAlign::Right);
        for (int k = 0; k < columns; ++k) {
            // With no model every intensity is drawn as 0.
            const double I = m_pModel ? table.intensity(angle, table.columns[k]) : 0.0;
            Text(dc, x0 + d + (k + 1) * d - pad, row, FmtInt("%6d", RoundHalfAway(I)), TextHAlign::Right);
        }
        row += l;
    }
    if (table.closingRule)
        dc.DrawLine(x0, row, x0 + width, row);
    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
    // Returns the y just below the last row, which is where any closing rule is drawn.
    return row;
}

void CCaractOstel::DrawPlaneCurvesWithLegend(CCanvas& dc, int L, int left, int top, int right,
                                             int bottom, const std::string (&labels)[3],
                                             const double (&planes)[3])
{
    if (!m_pModel)
        return;
    const bool printing = dc.IsPrinting();
    // The legend's sample line is a sixth of the grid's width on paper and 50 pixels on screen.
    const int len = printing ? (right - left) / 6 : 50;
    const int b = L / 5;
    // On paper the red and blue planes are also dashed and dotted, so they stay apart even without
    // colour.
    const DrawPen pens[3] = {Pen(kBlack), Pen(kRed, 1, printing ? PenStyle::Dash : PenStyle::Solid),
                             Pen(kBlue, 1, printing ? PenStyle::Dot : PenStyle::Solid)};
    dc.SetBackgroundOpaque(false);
    dc.SetTextColour(kBlack);
    for (int i = 0; i < 3; ++i) {
        // Legend rows sit 4, 3 and 2 fifths of L above the grid's top, each a sample line in the
        // same pen as its curve.
        const int y = top - (4 - i) * b;
        CPenScope pen(dc, pens[i]);
        Text(dc, left, y, labels[i], TextHAlign::Left, TextVAlign::Baseline);
        dc.DrawLine(right, y, right - len, y);
        m_graph.DrawPlaneCurve(dc, left, top, right, bottom, planes[i]);
    }
    // The grid's labels are drawn once, after all three curves.
    m_graph.DrawGridLabels(dc);
}

void CCaractOstel::DrawPlanesPreview(CCanvas& dc, const DrawRect& area,
                                     const std::function<void(int L, const DrawRect& grid)>& curves)
{
    // Font a thirtieth of the area's width; without a model the preview is just a white area.
    CFontScope font(dc, DrawFont{"Arial", area.Width() / 30});
    dc.FillRect(area, kWhite);
    if (!m_pModel)
        return;
    DrawRect grid = area;
    // The grid starts four text lines lower, leaving that band for the legend; `curves` gets its
    // height as L.
    grid.top += 4 * dc.GetTextExtent(LoadResString(res::IDS_LEGEND_C90_ROAD)).cy;
    m_graph.DrawPolarGrid(dc, grid, true);
    curves(grid.top - area.top, grid);
}

std::vector<SheetText> CCaractOstel::Texts() const
{
    return {{res::IDC_SHEET_LOR_DOWN, m_strLorDown},
            {res::IDC_SHEET_LOR_UP, m_strLorUp},
            {res::IDC_SHEET_LOR_TOTAL, m_strLorTotal}};
}

std::string CCaractOstel::FittedTitle(const std::string& title, int width, const TextMeasure& measure) const
{
    // The title is kept when it fits or when there is no model.
    if (!m_pModel || measure(title) <= width)
        return title;
    std::string fitted;
    // Otherwise the luminaire (followed by " -") and the lamp list are each wrapped into at most
    // kTitleTextLinesMost lines, joined by newlines; pop_back removes the last newline.
    if (!m_pModel->m_strLuminaire.empty())
        for (const std::string& line : FitLines(m_pModel->m_strLuminaire + " -", width, kTitleTextLinesMost, measure))
            fitted += line + "\n";
    for (const std::string& line : FitLines(m_pModel->GetLampListText(), width, kTitleTextLinesMost, measure))
        fitted += line + "\n";
    fitted.pop_back();
    return fitted;
}

std::vector<SheetDrawing> CCaractOstel::Drawings()
{
    // The base sheet has no drawings of its own.
    return {};
}

void CCaractOstel::DrawLogo(CCanvas& dc, int left, int top, int right, int bottom) const
{
    const int w = right - left, h = bottom - top;
    const int W = m_logo.width, H = m_logo.height;
    // No logo, or no room for one: nothing to draw (and no division by 0).
    if (m_logo.IsEmpty() || w <= 0 || h <= 0)
        return;
    // The logo is fitted into the box keeping its proportions, compared by integer ratios. A
    // 600×100 logo in a 300×100 box gives 2 > 1, so its height becomes 300·100/600 = 50. A 600×200
    // logo gives 2 > 2, which is false, so its width becomes 100·600/200 = 300.
    if (W / w > H / h)
        bottom = top + static_cast<int>(static_cast<long long>(w) * H / W);
    else
        right = left + static_cast<int>(static_cast<long long>(h) * W / H);
    // Scaling can leave no width or no height, for example a very wide logo in a short box.
    if (right <= left || bottom <= top)
        return;
    dc.DrawBitmap(m_logo, DrawRect{left, top, right, bottom});
}

CCaractOstel::InfoTexts CCaractOstel::FitInfoTexts(CCanvas& dc, int width, int extra) const
{
    const TextMeasure measure = [&dc](const std::string& s) { return dc.GetTextExtent(s).cx; };
    const std::string luminaire = m_pModel ? m_pModel->m_strLuminaire : std::string();
    const std::string lamps = m_pModel ? m_pModel->GetLampListText() : std::string();
    auto needed = [&](const std::string& text) {
        // The lines a text needs is the newlines of its wrapped form plus one.
        const std::string wrapped = WrapText(text, width, measure);
        return static_cast<int>(std::count(wrapped.begin(), wrapped.end(), '\n')) + 1;
    };
    // The luminaire first, then the lamps, each in as many lines as it
    // needs within the room and the cap; an ellipsis where it cannot.
    extra = std::max(0, extra);
    // Each text always gets one line and shares `extra` spare lines, the luminaire first. With
    // extra 2, a luminaire needing 2 lines takes 2 and leaves 1, so lamps needing 4 get min(4, 2)
    // = 2, when kInfoTextLinesMost is no lower.
    const int luminaireLines = std::min({needed(luminaire), 1 + extra, kInfoTextLinesMost});
    extra -= luminaireLines - 1;
    const int lampLines = std::min({needed(lamps), 1 + extra, kInfoTextLinesMost});
    return InfoTexts{FitLines(luminaire, width, std::size_t(luminaireLines), measure),
                     FitLines(lamps, width, std::size_t(lampLines), measure)};
}

int CCaractOstel::InfoTextWidth(CCanvas& dc, const DrawRect& box) const
{
    // Matches x2 in DrawInfoBlock: values start two label widths in from the box's left edge.
    return box.right - (box.left + 2 * dc.GetTextExtent(LoadResString(res::IDS_SHEET_LUMINAIRE)).cx);
}

int CCaractOstel::InfoLinesWanted(CCanvas& dc, const DrawRect& box) const
{
    // Asks with as many spare lines as both texts could ever use, and returns the lines wanted
    // beyond the first line of each.
    const InfoTexts all = FitInfoTexts(dc, InfoTextWidth(dc, box), 2 * (kInfoTextLinesMost - 1));
    return static_cast<int>(all.luminaire.size() + all.lamps.size()) - 2;
}

int CCaractOstel::InfoBlockHeight(CCanvas& dc, int textLines) const
{
    const int h = dc.GetTextExtent(LoadResString(res::IDS_SHEET_LUMINAIRE)).cy;
    // For h = 20 and 4 text lines, this gives 5·20 + 2·30 = 160.
    return (textLines + 1) * h + 2 * Trunc(1.5 * h + 0.5);
}

void CCaractOstel::DrawInfoBlock(CCanvas& dc, DrawRect& box, int)
{
    // Drawing is clipped to the block until RestorePageClip at the end.
    dc.SetClipRect(box);
    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
    dc.SetTextColour(kBlack);
    dc.SetBackgroundOpaque(false);
    const std::string luminaire = LoadResString(res::IDS_SHEET_LUMINAIRE);
    const DrawSize ext = dc.GetTextExtent(luminaire);
    const int h = ext.cy;
    const int x2 = box.left + 2 * ext.cx;
    // The name and the lamps read whole: broken into lines within the
    // block, as many as the sheet has room for.
    const InfoTexts texts = FitInfoTexts(dc, InfoTextWidth(dc, box), m_nInfoExtraLines);
    int y = box.top;
    dc.DrawText(box.left, y, luminaire);
    for (const std::string& line : texts.luminaire) {
        dc.DrawText(x2, y, line);
        y += h;
    }
    dc.DrawText(box.left, y, LoadResString(res::IDS_SHEET_LAMPS));
    for (const std::string& line : texts.lamps) {
        dc.DrawText(x2, y, line);
        y += h;
    }
    dc.DrawText(box.left, y, LoadResString(res::IDS_SHEET_FILE));
    DrawFittedText(dc, m_pModel ? m_pModel->m_strFileName : std::string(),
                   DrawRect{x2, y, box.right, y + h});
    y += Trunc(1.5 * h + 0.5);
    const std::string down = LoadResString(res::IDS_SHEET_LOR_DOWN);
    const std::string up = LoadResString(res::IDS_SHEET_LOR_UP);
    // Past the longer of the two labels, whichever it is in the pack.
    const int x3 = box.left + Trunc(1.05 * std::max(dc.GetTextExtent(down).cx, dc.GetTextExtent(up).cx));
    dc.DrawText(box.left, y, down);
    dc.DrawText(x3, y, m_strLorDown);
    y += h;
    dc.DrawText(box.left, y, up);
    // Dashes stand in for the upward ratio when the model sends no light upward.
    dc.DrawText(x3, y, m_pModel && m_pModel->HasUpwardLight() ? m_strLorUp : "-----");
    // box.top moves below the block, so the caller can go on drawing under it.
    box.top = y + Trunc(1.5 * h + 0.5);
    RestorePageClip(dc);
}

void CCaractOstel::DrawFittedText(CCanvas& dc, const std::string& text, const DrawRect& box) const
{
    // The sheet font is used at the current line height. The text is measured with "XXX" appended,
    // which leaves about three characters of room, and it is set on the box's bottom edge.
    DrawFont font = ToDrawFont(m_logFont, dc.GetFontMetrics().height);
    CFontScope scope(dc, font);
    const DrawSize ext = SelectFontFitting(dc, font, text + "XXX", box.Width());
    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
    dc.DrawText(box.left, box.bottom - ext.cy, text);
}

void CCaractOstel::DrawTextInWidth(CCanvas& dc, int x, int y, const std::string& text, TextHAlign h,
                                   TextVAlign v, int width) const
{
    CFontScope scope(dc, dc.GetFont());
    // A text that fits keeps the current font. Otherwise the sheet font's style is used at the
    // current height in the current face, then shrunk until the text fits.
    if (dc.GetTextExtent(text).cx > width) {
        DrawFont font = ToDrawFont(m_logFont, dc.GetFontMetrics().height);
        font.face = dc.GetFont().face;
        dc.SetFont(font);
        SelectFontFitting(dc, font, text, width);
    }
    Text(dc, x, y, text, h, v);
}

void CCaractOstel::DrawHalfPageHeading(CCanvas& dc, int left, int right, int y, const std::string& text,
                                       TextVAlign v) const
{
    const int blank = dc.GetTextExtent(" ").cx;
    // Centred between left and right, keeping a blank's width free at each side.
    DrawTextInWidth(dc, left + (right - left) / 2, y, text, TextHAlign::Centre, v, right - left - 2 * blank);
}

void CCaractOstel::DrawPageFooter(CCanvas& dc, const DrawRect& box) const
{
    const std::string text = LoadResString(res::IDS_SHEET_FILE) + " " +
                             (m_pModel ? m_pModel->m_strFileName : std::string());
    DrawFont font = ToDrawFont(m_logFont, dc.GetFontMetrics().height);
    CFontScope scope(dc, font);
    // The footer may take a third of the box's width at most; it is right-aligned at the box's
    // bottom right, and alignment goes back to left-top afterwards.
    const DrawSize ext = SelectFontFitting(dc, font, text, box.Width() / 3);
    dc.SetTextAlign(TextHAlign::Right, TextVAlign::Top);
    dc.DrawText(box.right, box.bottom - ext.cy, text);
    dc.SetTextAlign(TextHAlign::Left, TextVAlign::Top);
}

namespace {

DrawRect PointsBounds(const std::vector<DrawPoint>& points)
{
    // Needs at least one point; front() on an empty line is undefined.
    DrawRect r{points.front().x, points.front().y, points.front().x, points.front().y};
    for (const DrawPoint& p : points)
        r = DrawRect{std::min(r.left, p.x), std::min(r.top, p.y), std::max(r.right, p.x), std::max(r.bottom, p.y)};
    return r;
}

} // namespace

bool PolylineMeetsBox(const std::vector<DrawPoint>& points, const DrawRect& box)
{
    // True when any segment meets the box, edges included; a one-point line counts only when that
    // point lies in the box, and an empty line never meets it.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double t0 = 0.0, t1 = 1.0;
        if (SegmentMeetsBox(points[i], points[i + 1], box, t0, t1))
            return true;
    }
    return points.size() == 1 && points[0].x >= box.left && points[0].x <= box.right && points[0].y >= box.top &&
           points[0].y <= box.bottom;
}

std::vector<std::vector<CPunto3D>> TraceSmoothedIsolines(CIsolinea& tracer, double level)
{
    std::vector<std::vector<CPunto3D>> lines;
    // The tracer keeps contours from earlier calls, so only those added by this Trace are taken.
    const std::size_t before = tracer.GetContours().size();
    tracer.Trace(level);
    const std::vector<CContour>& contours = tracer.GetContours();
    for (std::size_t i = before; i < contours.size(); ++i) {
        const CContour& c = contours[i];
        // Contours of fewer than three points, or not at this level, are skipped.
        if (c.size() < 3 || c.front().m_dZ != level)
            continue;
        CSpline spline;
        spline.m_nDegree = 3;
        spline.m_nTotal = 1000;
        spline.m_nMode = SPLINE_BSPLINE;
        spline.m_dLevel = level;
        // A contour whose ends differ gives an open spline; its first and last points are left out
        // of the input.
        spline.m_bOpen = (c.front().m_dX != c.back().m_dX || c.front().m_dY != c.back().m_dY) ? 1 : 0;
        spline.m_aInput.assign(c.begin() + 1, c.end() - 1);
        spline.Compute();
        std::vector<CPunto3D> out;
        for (const CPunto3D& p : spline.m_aOutput) {
            // The output is read up to its first point that is off the level; the rest is dropped.
            if (p.m_dZ != level)
                break;
            out.push_back(p);
        }
        if (out.size() >= 2)
            lines.push_back(std::move(out));
    }
    return lines;
}

namespace {

// The parts of a line outside the box, each cut where it meets the box's
// edge.
std::vector<std::vector<DrawPoint>> PartsOutside(const std::vector<DrawPoint>& points, const DrawRect& box)
{
    // Points inside the box are dropped, and each segment that meets it ends the current part at
    // its entry and starts the next at its exit. A segment from (0,5) to (20,5) across a box
    // spanning x 8..12 gives (0,5)-(8,5) and (12,5)-(20,5).
    std::vector<std::vector<DrawPoint>> parts(1);
    auto inside = [&](DrawPoint p) {
        return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
    };
    for (std::size_t i = 0; i < points.size(); ++i) {
        const DrawPoint p = points[i];
        if (i > 0) {
            const DrawPoint a = points[i - 1];
            double t0 = 0.0, t1 = 1.0;
            if (SegmentMeetsBox(a, p, box, t0, t1)) {
                auto at = [&](double t) {
                    return DrawPoint{CanvasCoordNear(a.x + t * (p.x - a.x)), CanvasCoordNear(a.y + t * (p.y - a.y))};
                };
                if (!inside(a))
                    parts.back().push_back(at(t0));
                if (!parts.back().empty())
                    parts.emplace_back();
                if (!inside(p))
                    parts.back().push_back(at(t1));
            }
        }
        if (!inside(p))
            parts.back().push_back(p);
    }
    std::vector<std::vector<DrawPoint>> drawn;
    // Parts with fewer than two points draw nothing and are dropped.
    for (auto& part : parts)
        if (part.size() >= 2)
            drawn.push_back(std::move(part));
    return drawn;
}

// How often a line passes through the box: its runs of segments that meet
// it (a closed line's run across its start counts once), and how many
// segments those runs hold.
int PassesThrough(const std::vector<DrawPoint>& points, const DrawRect& box, std::size_t& segments)
{
    int runs = 0;
    bool in = false, first = false, last = false;
    segments = 0;
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        double t0 = 0.0, t1 = 1.0;
        const bool meets = SegmentMeetsBox(points[i], points[i + 1], box, t0, t1);
        if (meets) {
            ++segments;
            // A run starts at each segment that meets the box after one that did not.
            if (!in)
                ++runs;
            if (i == 0)
                first = true;
            if (i + 2 == points.size())
                last = true;
        }
        in = meets;
    }
    const bool closed = points.size() > 2 && points.front() == points.back();
    // A closed square whose start lies in the box meets it with its first and last segments,
    // giving 2 runs, counted as 1.
    if (closed && first && last && runs > 1)
        --runs;
    return runs;
}

} // namespace

void DrawIsolines(CCanvas& dc, CIsolinea& tracer, const int* percents, std::size_t count,
                  const std::function<double(int percent)>& level,
                  const std::function<DrawPoint(const CPunto3D&)>& place, CLabelSpace& labels,
                  const DrawRect& allowed)
{
    std::vector<std::vector<DrawPoint>> lines;
    std::vector<std::size_t> percentOf;
    for (std::size_t i = 0; i < count; ++i) {
        for (const auto& line : TraceSmoothedIsolines(tracer, level(percents[i]))) {
            std::vector<DrawPoint> points;
            points.reserve(line.size());
            for (const CPunto3D& p : line)
                points.push_back(place(p));
            lines.push_back(std::move(points));
            // percentOf maps each traced line back to the index of its percent.
            percentOf.push_back(i);
        }
    }
    std::vector<DrawRect> bounds;
    for (const std::vector<DrawPoint>& points : lines)
        bounds.push_back(PointsBounds(points));
    // Whether a line other than `own` runs through the box.
    auto crossed = [&](const DrawRect& box, std::size_t own) {
        for (std::size_t k = 0; k < lines.size(); ++k) {
            const DrawRect& b = bounds[k];
            if (k == own || b.right < box.left || b.left > box.right || b.bottom < box.top || b.top > box.bottom)
                continue;
            if (PolylineMeetsBox(lines[k], box))
                return true;
        }
        return false;
    };

    // One label on each line, once every line is known, standing on its
    // line: a quarter of the way along it first, then in sixteenths further
    // from there, where its line passes through it once and no other line
    // comes near; else where other lines pass too; else wherever its line
    // reaches it. Its text lies over no other text, and every line breaks
    // where it meets a text of the page (its labels and those of the axes
    // drawn before): no text is struck through.
    static const int kOrder[] = {4, 5, 3, 6, 2, 7, 1, 8, 9, 10, 11, 12, 13, 14, 15};
    for (std::size_t k = 0; k < lines.size(); ++k) {
        // Lines of the first percent get no label.
        if (percentOf[k] == 0)
            continue;
        const std::vector<DrawPoint>& points = lines[k];
        const std::string text = FmtInt("%d", percents[percentOf[k]]);
        const DrawSize ext = dc.GetTextExtent(text);
        const int w = ext.cx, h = ext.cy;
        // A fifth of a line's height kept between two texts.
        const int gap = std::max(1, h / 5);
        // The line stops short of the text by about a pen's width and a
        // little more.
        const int clear = std::max(2, h / 6) + dc.GetPen().width;
        for (int pass = 0; pass < 3; ++pass) {
            bool placed = false;
            for (int sixteenth : kOrder) {
                // With 100 points, sixteenth 4 picks point 25. kOrder tries the quarter, then
                // steps outward both ways up to 1 and 8, then 9 to 15.
                const DrawPoint p = points[points.size() * std::size_t(sixteenth) / 16];
                const int left = p.x - w / 2, top = p.y - h / 2;
                const DrawRect box{left - clear, top, left + w + clear, top + h};
                if (!labels.IsFree(box, allowed, gap))
                    continue;
                std::size_t inside = 0;
                // Passes 0 and 1 need a single run through the box holding under a quarter as many
                // segments as the line has points; pass 2 takes any free box.
                if (pass < 2 && !(PassesThrough(points, box, inside) == 1 && inside * 4 < points.size()))
                    continue;
                const DrawRect around{box.left - clear / 2, box.top - clear / 2, box.right + clear / 2,
                                      box.bottom + clear / 2};
                // Only pass 0 also needs no other line within half the clearance of the box.
                if (pass == 0 && crossed(around, k))
                    continue;
                labels.Take(box);
                // On a clear ground: the grid's lines stop at it too, but
                // not the diagram's outline.
                const DrawRect ground =
                    allowed.IsEmpty() ? box
                                      : DrawRect{std::max(box.left, allowed.left + 1), std::max(box.top, allowed.top + 1),
                                                 std::min(box.right, allowed.right - 1),
                                                 std::min(box.bottom, allowed.bottom - 1)};
                // The ground stays one pixel inside `allowed`, so the outline is not painted over;
                // an empty `allowed` clears the whole box.
                if (!ground.IsEmpty())
                    dc.FillRect(ground, kWhite);
                Text(dc, left, top, text, TextHAlign::Left, TextVAlign::Top);
                placed = true;
                break;
            }
            if (placed)
                break;
        }
    }
    // A line stops short of a text by about its pen's width, not at the
    // text's edge, where its stroke would touch the letters ("H = 0").
    const int margin = dc.GetPen().width + std::max(1, dc.GetTextExtent("0").cy / 8);
    // Lines are drawn only now, each cut around every box taken, the axes' labels included; boxes
    // beyond a line's bounds are skipped.
    for (std::size_t k = 0; k < lines.size(); ++k) {
        std::vector<std::vector<DrawPoint>> parts{lines[k]};
        const DrawRect& b = bounds[k];
        for (const DrawRect& taken : labels.Taken()) {
            const DrawRect box{taken.left - margin, taken.top - margin, taken.right + margin, taken.bottom + margin};
            if (b.right < box.left || b.left > box.right || b.bottom < box.top || b.top > box.bottom)
                continue;
            std::vector<std::vector<DrawPoint>> cut;
            for (const std::vector<DrawPoint>& part : parts)
                for (std::vector<DrawPoint>& piece : PartsOutside(part, box))
                    cut.push_back(std::move(piece));
            parts = std::move(cut);
        }
        for (const std::vector<DrawPoint>& part : parts)
            dc.DrawPolyline(part);
    }
}

DrawRect CLabelSpace::Box(CCanvas& dc, int x, int y, const std::string& text, TextHAlign h, TextVAlign v)
{
    const DrawSize ext = dc.GetTextExtent(text);
    int left = x, top = y;
    if (h == TextHAlign::Centre)
        left -= ext.cx / 2;
    else if (h == TextHAlign::Right)
        left -= ext.cx;
    // The box covers the full extent, padding blanks included; a baseline anchor moves up by the
    // font's ascent.
    if (v == TextVAlign::Bottom)
        top -= ext.cy;
    else if (v == TextVAlign::Baseline)
        top -= dc.GetFontMetrics().ascent;
    return DrawRect{left, top, left + ext.cx, top + ext.cy};
}

void CLabelSpace::Draw(CCanvas& dc, int x, int y, const std::string& text, TextHAlign h, TextVAlign v)
{
    Take(Box(dc, x, y, text, h, v));
    Text(dc, x, y, text, h, v);
}

bool CLabelSpace::IsFree(const DrawRect& box, const DrawRect& allowed, int gap) const
{
    // An empty `allowed` sets no bound.
    if (!allowed.IsEmpty() && (box.left < allowed.left || box.top < allowed.top || box.right > allowed.right ||
                               box.bottom > allowed.bottom))
        return false;
    return std::none_of(m_taken.begin(), m_taken.end(), [&](const DrawRect& t) {
        // Boxes clash when they come closer than `gap` on both axes. With gap 2 and a taken box
        // ending at right 100, a box starting at left 101 still clashes if the two overlap
        // vertically.
        return box.left < t.right + gap && t.left < box.right + gap && box.top < t.bottom + gap &&
               t.top < box.bottom + gap;
    });
}

bool CLabelSpace::Place(CCanvas& dc, const std::string& text, const std::vector<DrawPoint>& places, TextHAlign h,
                        TextVAlign v, const DrawRect& allowed)
{
    // A fifth of a line's height between two texts: side by side they still
    // read as two.
    const int gap = std::max(1, dc.GetTextExtent(text).cy / 5);
    // The first free place in the order given wins; when none is free nothing is drawn and false
    // is returned.
    for (const DrawPoint& at : places) {
        const DrawRect box = Box(dc, at.x, at.y, text, h, v);
        if (IsFree(box, allowed, gap)) {
            Take(box);
            Text(dc, at.x, at.y, text, h, v);
            return true;
        }
    }
    return false;
}

void CCaractOstel::RestorePageClip(CCanvas& dc) const
{
    // Before any PageFrame, m_clip is empty and the clip is removed instead.
    if (!m_clip.IsEmpty())
        dc.SetClipRect(m_clip);
    else
        dc.ResetClip();
}
