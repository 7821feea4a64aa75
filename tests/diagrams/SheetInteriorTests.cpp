// The sheet base, the print job of a sheet and the interior sheet through
// the recording canvas: what each page shows against the calculations, and
// the cases where a figure cannot be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "calc/Availability.h"
#include "calc/Orientacion.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetPrint.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"
#include "tests/core/TestUtil.h"
#include "tests/diagrams/DiagramTestUtil.h"

using namespace diag;

namespace {

// A model of `f` with one lamp set of `lampFlux` lm and a luminous area.
std::unique_ptr<CModelo> ModelOf(const CFotometria& f, double lampFlux, int areaMm = 600)
{
    // Clearing the lamp sets before adding one leaves exactly one set of one lamp, so the total
    // lamp flux is lampFlux; length and width both take areaMm, giving a square luminous area, and
    // areaMm 0 gives none.
    auto m = std::make_unique<CModelo>(f);
    m->m_strFileName = "analytic.ldt";
    m->m_strLuminaire = "Analytic";
    m->m_nAreaLength = areaMm;
    m->m_nAreaWidth = areaMm;
    m->m_aLamps.clear();
    auto lamp = std::make_unique<CLampara>();
    lamp->m_nCount = 1;
    lamp->m_dLampFlux = lampFlux;
    m->m_aLamps.push_back(std::move(lamp));
    return m;
}

// A blank opaque white RGBA image, four bytes per pixel all set to 255; the size is multiplied in
// size_t so large sizes cannot overflow int.
RgbaImage Image(int w, int h)
{
    RgbaImage img;
    img.width = w;
    img.height = h;
    img.pixels.assign(std::size_t(w) * std::size_t(h) * 4, 255);
    return img;
}

// Keeps the photometry and the model alive as long as the sheet, which is handed only a raw
// pointer to the model.
struct OpenInterior
{
    std::unique_ptr<CFotometria> photometry;
    std::unique_ptr<CModelo> model;
    CCaractInterior sheet;

    // photometry is declared before model, so it is already set when ModelOf dereferences it in
    // the initialiser list.
    OpenInterior(std::unique_ptr<CFotometria> f, double lampFlux, int areaMm = 600)
        : photometry(std::move(f)), model(ModelOf(*photometry, lampFlux, areaMm))
    {
        // The model must be attached before Open, which takes the figures from it with default
        // calculation settings.
        sheet.SetModel(model.get());
        sheet.Open(stCalcSettings());
    }
};

// One landscape A4 setup at 300 shared by the pages drawn directly and by the fake driver's
// PageSetup.
const SheetPageSetup kPage = LandscapeA4(300);

// True when FindText reports a recorded text for the string.
bool HasText(const CRecordingCanvas& dc, const std::string& text)
{
    return dc.FindText(text) != nullptr;
}

// Only lines and polylines count, and only when style, width and colour all equal the pen's;
// rectangles and texts are ignored.
std::vector<const RecordedPrimitive*> LinesOfPen(const CRecordingCanvas& dc, const DrawPen& pen)
{
    std::vector<const RecordedPrimitive*> found;
    for (const RecordedPrimitive& p : dc.Primitives())
        if ((p.kind == RecordedPrimitive::Line || p.kind == RecordedPrimitive::Polyline) &&
            p.pen.style == pen.style && p.pen.width == pen.width && p.pen.colour == pen.colour)
            found.push_back(&p);
    return found;
}

// A printer that records what the job asks of it and fails where told.
class CFakeDriver : public IPrintDriver
{
public:
    // The call is logged even when it fails, so with failDoc the log holds exactly this one entry.
    bool StartDoc(const std::string& name) override
    {
        log.push_back("doc " + name);
        return !failDoc;
    }
    // pages counts every StartPage call from 1, and failPage names the call that fails; the
    // default -1 never matches.
    bool StartPage() override
    {
        log.push_back("page");
        return ++pages != failPage;
    }
    // Compared against the number of the page just started, so failEndPage 1 fails the end of the
    // first page.
    bool EndPage() override
    {
        log.push_back("end page");
        return pages != failEndPage;
    }
    bool EndDoc() override
    {
        log.push_back("end doc");
        return true;
    }
    // Logged so the tests can check that a failed job ends with an abort.
    void AbortDoc() override { log.push_back("abort"); }
    CCanvas& Canvas() override { return canvas; }
    SheetPageSetup PageSetup() override { return kPage; }

    bool failDoc = false;
    int failPage = -1;
    int failEndPage = -1;
    int pages = 0;
    std::vector<std::string> log;
    // One canvas serves every page, so its texts appear in the order the pages were printed.
    CRecordingCanvas canvas{CanvasKind::Printer};
};

} // namespace

// ---------------------------------------------------------------- base

TEST(SheetBase, LogoKeepsItsAspectAndNeedsRoomAndAnImage)
{
    CCaractInterior sheet;
    CRecordingCanvas dc(CanvasKind::Printer);
    // A new sheet has no logo image, so nothing is drawn.
    sheet.DrawLogo(dc, 0, 0, 400, 100);   // no logo in the pack
    sheet.m_logo = Image(200, 50);
    sheet.DrawLogo(dc, 10, 10, 10, 100);  // no width
    sheet.DrawLogo(dc, 10, 10, 300, 10);  // no height
    // An empty box, like a box with either side too small, draws no bitmap.
    sheet.DrawLogo(dc, 0, 0, 0, 0);
    EXPECT_TRUE(dc.OfKind(RecordedPrimitive::Bitmap).empty());

    // The 200x50 image is 4:1: in a 400x50 box the height of 50 gives a width of 200, and in a
    // 100x200 box the width of 100 gives a height of 25, both at the box's top-left corner.
    sheet.DrawLogo(dc, 0, 0, 400, 50);    // wider box: height decides
    sheet.DrawLogo(dc, 0, 0, 100, 200);   // taller box: width decides
    const auto bitmaps = dc.OfKind(RecordedPrimitive::Bitmap);
    ASSERT_EQ(bitmaps.size(), 2u);
    EXPECT_EQ(bitmaps[0]->rect, (DrawRect{0, 0, 200, 50}));
    EXPECT_EQ(bitmaps[1]->rect, (DrawRect{0, 0, 100, 25}));
}

TEST(SheetBase, FittedTextAndFooterShrinkTheirFontButNotBelowOne)
{
    CCaractInterior sheet;
    CRecordingCanvas dc(CanvasKind::Printer);
    dc.SetFont(DrawFont{"Arial", 20});
    const std::string name(30, 'n');
    sheet.DrawFittedText(dc, name, DrawRect{0, 0, 200, 20});
    const RecordedPrimitive* fitted = dc.FindText(name);
    ASSERT_NE(fitted, nullptr);
    // The name and "XXX" fit between the value column and the right edge.
    EXPECT_LE(33 * CRecordingCanvas::CharWidth(fitted->font.height), 200);
    // Together the two checks bound the chosen height from both sides: 33 characters fit at it and
    // 34 do not fit at one size larger.
    EXPECT_GT(34 * CRecordingCanvas::CharWidth(fitted->font.height + 1), 200);

    dc.Clear();
    // Five hundred characters cannot fit in 10 units at any size, so the shrinking stops at a
    // height of 1.
    sheet.DrawFittedText(dc, std::string(500, 'n'), DrawRect{0, 0, 10, 20});
    EXPECT_EQ(dc.OfKind(RecordedPrimitive::Text)[0]->font.height, 1);

    dc.Clear();
    // The footer is aligned to the bottom-right corner of the rectangle and is at most a third of
    // its 900 width.
    sheet.DrawPageFooter(dc, DrawRect{0, 0, 900, 600});
    const RecordedPrimitive* footer = dc.OfKind(RecordedPrimitive::Text)[0];
    EXPECT_LE(CRecordingCanvas::TextBox(*footer).right - CRecordingCanvas::TextBox(*footer).left, 300);
    EXPECT_EQ(CRecordingCanvas::TextBox(*footer).right, 900);
    EXPECT_EQ(CRecordingCanvas::TextBox(*footer).bottom, 600);
}

TEST(SheetBase, InfoBlockShowsDashesWithoutUpwardLight)
{
    // A table that stops at the horizontal has no upward light to show.
    auto half = std::make_unique<CFotometria>();
    half->m_nFormat = FORMAT_EULUMDAT;
    // C planes 0 to 270 every 90 and gammas 0 to 90 every 5, a cosine fall-off that ends at the
    // horizontal.
    SetTable(*half, Steps(0, 270, 90), Steps(0, 90, 5), [](double, double g) { return 300 * std::cos(Rad(g)); });
    OpenInterior down(std::move(half), 1000);
    OpenInterior up(Downlight(300, 0.3), 1000);
    for (OpenInterior* s : {&down, &up}) {
        CRecordingCanvas dc(CanvasKind::Printer);
        DrawRect box{0, 0, 1000, 1000};
        s->sheet.DrawInfoBlock(dc, box, 1);
        // DrawInfoBlock moves box.top down past what it drew.
        EXPECT_GT(box.top, 0);
        EXPECT_EQ(HasText(dc, "-----"), s == &down);
        EXPECT_EQ(HasText(dc, s->sheet.m_strLorUp), s == &up);
    }
}

TEST(SheetBase, PrinterFontFollowsTheResolution)
{
    CCaractInterior sheet;   // Arial -13 until the settings say otherwise
    sheet.m_logFont.lfHeight = -13;
    // At 96 the height stays -13; at 600 it is -13 x 600 / 96 = -81.25, kept as -81.
    EXPECT_EQ(sheet.PrinterFont(LandscapeA4(96), 1.0).height, -13);
    EXPECT_EQ(sheet.PrinterFont(LandscapeA4(600), 1.0).height, -81);
    EXPECT_EQ(sheet.PrinterFont(LandscapeA4(600), 1.5).height, -121);
    EXPECT_EQ(MulDiv(-13, 600, 96), -81);
    // MulDiv rounds halves away from zero: 5 / 2 = 2.5 gives 3, and -2.5 gives -3.
    EXPECT_EQ(MulDiv(5, 1, 2), 3);   // halves away from zero
    EXPECT_EQ(MulDiv(-5, 1, 2), -3);
}

TEST(SheetBase, PackFormatsTakeOnlyTheirOwnConversion)
{
    // Copies the current table, which must be a CMapStringTable, so only the three strings below
    // differ from the current pack.
    auto strings = std::make_shared<CMapStringTable>(*std::dynamic_pointer_cast<const CMapStringTable>(GetStringTable()));
    strings->Set(res::IDS_LAMP_FLUX_KLM, "flux %.2f klm");
    strings->Set(res::IDS_UGR_LAMP_FLUX, "flux %s %d");   // a damaged pack
    strings->Set(res::IDS_COUNT_LUX, "%d lx");
    const auto old = GetStringTable();
    SetStringTable(strings);
    EXPECT_EQ(FormatPackDouble(res::IDS_LAMP_FLUX_KLM, 2.5), "flux 2.50 klm");
    // A pack string whose conversions do not match the one value is not used as a format; the
    // value is appended after a space instead, a double with three decimals.
    EXPECT_EQ(FormatPackDouble(res::IDS_UGR_LAMP_FLUX, 2.5), "flux %s %d 2.500");
    EXPECT_EQ(FormatPackInt(res::IDS_COUNT_LUX, 300), "300 lx");
    EXPECT_EQ(FormatPackInt(res::IDS_LAMP_FLUX_KLM, 3), "flux %.2f klm 3");
    // The table is restored so later tests see the usual pack.
    SetStringTable(old);
    EXPECT_EQ(RoundHalfAway(-2.5), -3);
    EXPECT_EQ(RoundHalfAway(2.5), 3);
}

// ---------------------------------------------------------------- print job

TEST(SheetPrintJob, PrintsTheRangeAskedInItsOrderWithinTheSheetsPages)
{
    OpenInterior s(Downlight(300), 1000);
    CSheetPrintJob job(s.sheet, SheetPrintMode::Sheet);
    EXPECT_EQ(job.MaxPage(), 2);
    EXPECT_EQ(s.sheet.m_nPages, 2);
    // The sheet mode prints the sheet's two pages, the table mode a single page.
    EXPECT_EQ(CSheetPrintJob(s.sheet, SheetPrintMode::Table).MaxPage(), 1);
    const struct
    {
        int from, to;
        std::vector<int> pages;
    } cases[] = {{1, 2, {1, 2}}, {2, 1, {2, 1}}, {1, 65535, {1, 2}}, {3, 9, {2}}, {0, 1, {1}}, {2, 2, {2}}};
    for (const auto& c : cases)
        EXPECT_EQ(job.PageOrder(c.from, c.to), c.pages) << c.from << "-" << c.to;

    CFakeDriver driver;
    // Asking for 2 to 1 prints page 2 first; each page is started and ended in turn and the
    // document ends once.
    EXPECT_EQ(job.Run(driver, 2, 1), PrintOutcome::Printed);
    EXPECT_EQ(driver.log, (std::vector<std::string>{"doc " + LoadResString(res::IDS_SHEET_DOC_NAME),
                                                    "page", "end page", "page", "end page", "end doc"}));
    // The count comes from the finished run, which completed both pages.
    EXPECT_EQ(job.PagesPrinted(), 2);
    // Page 2 first: the UGR heading comes before page 1's title.
    const auto texts = driver.canvas.Texts();
    const auto ugr = std::find(texts.begin(), texts.end(), LoadResString(res::IDS_UGR_TITLE));
    const auto title = std::find(texts.begin(), texts.end(), LoadResString(res::IDS_INTERIOR_TITLE));
    ASSERT_NE(ugr, texts.end());
    ASSERT_NE(title, texts.end());
    EXPECT_LT(ugr, title);
}

TEST(SheetPrintJob, AFailureIsReportedAndNeverPrintedOn)
{
    OpenInterior s(Downlight(300), 1000);
    CSheetPrintJob job(s.sheet, SheetPrintMode::Sheet);
    {
        CFakeDriver driver;
        driver.failDoc = true;
        EXPECT_EQ(job.Run(driver, 1, 2), PrintOutcome::Failed);
        // With StartDoc failing there is no abort, no end and nothing drawn, so the log holds only
        // the doc entry.
        EXPECT_EQ(driver.log.size(), 1u);   // nothing to end, nothing drawn
        EXPECT_TRUE(driver.canvas.Primitives().empty());
    }
    {
        CFakeDriver driver;
        driver.failPage = 2;
        // The second StartPage fails after page 1 has ended, so the job aborts with one page
        // counted as printed.
        EXPECT_EQ(job.Run(driver, 1, 2), PrintOutcome::Failed);
        EXPECT_EQ(driver.log.back(), "abort");
        EXPECT_EQ(job.PagesPrinted(), 1);
    }
    {
        CFakeDriver driver;
        // The first EndPage fails, so the first page does not count and the job aborts with none
        // printed.
        driver.failEndPage = 1;
        EXPECT_EQ(job.Run(driver, 1, 2), PrintOutcome::Failed);
        EXPECT_EQ(driver.log.back(), "abort");
        EXPECT_EQ(job.PagesPrinted(), 0);
    }
    // The failure message is given as the id of the pack string, not as text.
    EXPECT_EQ(CSheetPrintJob::FailureMessage(), unsigned(res::IDS_PRINT_FAILED));
}

// ---------------------------------------------------------------- interior sheet

TEST(InteriorSheet, PagesShowTheFiguresOfTheCalculations)
{
    // A lamp flux of 2000 lm, shown on page 2 as 2.0 klm.
    OpenInterior s(Downlight(300), 2000);
    CCaractInterior& sheet = s.sheet;
    // The figures are those of the calculations, computed once as it opens.
    CModelo copy(static_cast<const CFotometria&>(*s.model));
    const stInteriorFigures figures = copy.GetInteriorFigures();
    EXPECT_EQ(sheet.m_strFluxCode, figures.strFluxCode);
    EXPECT_EQ(sheet.m_strLorDown, figures.strDownwardLOR);
    // With a 600 mm square luminous area the UGR figures exist.
    ASSERT_TRUE(sheet.m_bUgr);

    CRecordingCanvas page1(CanvasKind::Printer), page2(CanvasKind::Printer), page3(CanvasKind::Printer);
    sheet.DrawPage(page1, kPage, 1);
    sheet.DrawPage(page2, kPage, 2);
    sheet.DrawPage(page3, kPage, 3);
    // Page 3 is past the sheet's two pages and draws nothing.
    EXPECT_TRUE(page3.Primitives().empty());

    // Flux code N1..N4 and the flux, one value per tab stop.
    for (double n : figures.N)
        EXPECT_TRUE(HasText(page1, Fmt("%5.1lf", n))) << n;
    EXPECT_TRUE(HasText(page1, figures.strUteClass));
    EXPECT_TRUE(HasText(page1, LoadResString(res::IDS_INTERIOR_TITLE)));
    // UGR corners and the lamp flux line.
    const Matrix& T = sheet.m_ugr.table;
    // Checks the four corner cells of the UGR table, each written with one decimal.
    for (int r : {0, kUgrRooms - 1})
        for (int c : {0, kUgrColumns - 1})
            EXPECT_TRUE(HasText(page2, Fmt("%.1lf", T.Get(r, c)))) << r << "," << c;
    EXPECT_TRUE(HasText(page2, FormatPackDouble(res::IDS_UGR_LAMP_FLUX, 2.0)));
    // The count chart: one line per mounting height.
    EXPECT_EQ(LinesOfPen(page2, DrawPen{PenStyle::Dash, 1, {255, 0, 0}}).size(), 2u);   // line and stub
}

TEST(InteriorSheet, FiguresKeepTheirDecimalPointUnderACommaLocale)
{
    // The Spanish pack puts the toolkit, and so printf, in a locale whose
    // decimal separator is a comma; the sheet's figures must not follow it,
    // or one page would mix "9,5" with "0.60".
    const char* spanish = std::setlocale(LC_ALL, "es_ES.UTF-8");
    // setlocale returns null when the locale cannot be set, and the test then stops at once.
    ASSERT_NE(spanish, nullptr) << "the locale es_ES.UTF-8 is not installed; run scripts/install-deps.sh";
    OpenInterior s(Downlight(300), 2000);
    CRecordingCanvas page1(CanvasKind::Printer), page2(CanvasKind::Printer);
    s.sheet.DrawPage(page1, kPage, 1);
    s.sheet.DrawPage(page2, kPage, 2);
    // The C locale is restored before checking, so the Fmt calls below write a decimal point.
    std::setlocale(LC_ALL, "C");
    // Matches a comma between two digits, as a decimal comma would be written; a comma followed by
    // a space does not match.
    const std::regex decimalComma("[0-9],[0-9]");
    for (const CRecordingCanvas* page : {&page1, &page2})
        for (const std::string& text : page->Texts())
            EXPECT_FALSE(std::regex_search(text, decimalComma)) << text;
    const Matrix& T = s.sheet.m_ugr.table;
    // Drawn under the comma locale, the cell still matches a point-decimal Fmt made under C.
    EXPECT_TRUE(HasText(page2, Fmt("%.1lf", T.Get(0, 0))));
}

TEST(InteriorSheet, TablePageHoldsTheThreeUtilisationTables)
{
    OpenInterior s(Downlight(300), 1000);
    CRecordingCanvas dc(CanvasKind::Printer);
    // In table mode page 1 holds the three utilisation tables.
    CSheetPrintJob job(s.sheet, SheetPrintMode::Table);
    job.DrawPage(dc, kPage, 1);
    CModelo copy(static_cast<const CFotometria&>(*s.model));
    const stUtilisationTables tables = copy.GetUtilisationTables();
    const auto texts = dc.Texts();
    auto count = [&](const std::string& t) { return std::count(texts.begin(), texts.end(), t); };
    // The corner cells, rows 0 and 9 and columns 0 and 14, of each of the three tables, each six
    // characters wide with two decimals.
    for (const Matrix* m : {&tables.ceiling, &tables.walls, &tables.workPlane})
        for (int r : {0, 9})
            for (int c : {0, 14})
                EXPECT_GE(count(Fmt("%6.2lf", m->Get(r, c))), 1) << r << "," << c;
    EXPECT_EQ(count("   873"), 3);
    EXPECT_EQ(count(LoadResString(res::IDS_UTIL_TITLE)), 1);
    CRecordingCanvas none(CanvasKind::Printer);
    // The table mode has one page, so page 2 draws nothing.
    job.DrawPage(none, kPage, 2);
    EXPECT_TRUE(none.Primitives().empty());
}

TEST(InteriorSheet, TabbedTextPutsOneValuePerStop)
{
    CRecordingCanvas dc(CanvasKind::Printer);
    dc.SetFont(DrawFont{"Arial", 10});   // 5 units per character; stops every 40
    dc.SetTextAlign(TextHAlign::Right, TextVAlign::Top);
    // The text is split at each tab and piece i is right-aligned at i x 40: "" at 0 and "" at 80
    // draw nothing, "1.0" goes at 40 and "22" at 120.
    CCaractInterior::DrawTabbedText(dc, "\t1.0\t\t22", 8, 0, 0);
    const auto texts = dc.OfKind(RecordedPrimitive::Text);
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0]->points[0].x, 40);
    EXPECT_EQ(texts[1]->points[0].x, 120);   // the empty value leaves its stop empty
}

TEST(InteriorSheet, ZonalFluxCurveReachesTheLampFluxOnlyWhenAllGoesOut)
{
    for (double peak : {318.31, 200.0}) {   // flux = lamp flux, and less
        OpenInterior s(Downlight(peak), 1000);
        CRecordingCanvas dc(CanvasKind::Printer);
        dc.SetFont(DrawFont{"Arial", 10});
        DrawRect grid{0, 0, 2000, 600};
        s.sheet.DrawZonalFluxGrid(dc, grid);
        s.sheet.DrawZonalFluxCurve(dc, grid);
        const auto curves = dc.OfKind(RecordedPrimitive::Polyline);
        ASSERT_EQ(curves.size(), 1u);
        // The curve starts at zero flux, at the grid's bottom-left corner.
        EXPECT_EQ(curves[0]->points.front(), (DrawPoint{grid.left, grid.bottom}));
        const int end = curves[0]->points.back().y;
        // With all the lamp flux going out the curve ends at the top within 3 units; with about
        // 63% of it the end stays more than 100 units below the top.
        if (peak > 300)
            EXPECT_NEAR(end, grid.top, 3);
        else
            EXPECT_GT(end, grid.top + 100);
        EXPECT_TRUE(HasText(dc, "GM=0"));
        EXPECT_TRUE(HasText(dc, "180"));
        EXPECT_FALSE(HasText(dc, "10"));
        EXPECT_FALSE(HasText(dc, "    0% "));
    }
}

TEST(InteriorSheet, WithoutLuminousAreaOrFluxNothingUndrawableIsDrawn)
{
    // No luminous area: no luminance curve and no UGR table, but its note.
    OpenInterior noArea(Downlight(300), 1000, 0);
    CRecordingCanvas dc(CanvasKind::Printer);
    DrawRect g1{0, 0, 1000, 400}, g2{0, 500, 1000, 900};
    noArea.sheet.DrawLuminanceCurve(dc, g1, g2);
    EXPECT_TRUE(dc.OfKind(RecordedPrimitive::Polyline).empty());
    EXPECT_FALSE(noArea.sheet.m_bUgr);
    CRecordingCanvas page2(CanvasKind::Printer);
    noArea.sheet.DrawPage(page2, kPage, 2);
    EXPECT_TRUE(HasText(page2, LoadResString(res::IDS_UGR_NOT_AVAILABLE)));

    // No lamp flux: no luminaire count, so no count lines (the stubs stay).
    OpenInterior noFlux(Downlight(300), 0.0);
    EXPECT_FALSE(IsAvailable(noFlux.sheet.m_aCounts[0][0]));
    CRecordingCanvas chart(CanvasKind::Printer);
    noFlux.sheet.DrawPage(chart, kPage, 2);
    // Only one dashed red line is left, the stub the comment mentions.
    EXPECT_EQ(LinesOfPen(chart, DrawPen{PenStyle::Dash, 1, {255, 0, 0}}).size(), 1u);
    // Every recorded point lies within 100000 units, so no unavailable count turned into a
    // coordinate far off the page.
    for (const RecordedPrimitive& p : chart.Primitives())
        for (const DrawPoint& pt : p.points)
            EXPECT_TRUE(std::abs(pt.x) < 100000 && std::abs(pt.y) < 100000);
}

TEST(InteriorSheet, LuminanceCurvesFollowTheLuminousArea)
{
    // A luminaire without height at C 0: both curves on the upper diagram.
    OpenInterior flat(Downlight(300), 1000);
    CRecordingCanvas dc(CanvasKind::Printer);
    const DrawRect g1{0, 0, 1000, 400}, g2{0, 500, 1000, 900};
    flat.sheet.DrawLuminanceCurve(dc, g1, g2);
    const auto curves = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    for (const auto* c : curves)
        EXPECT_EQ(c->clip, g1);
    // A cosine distribution is equally bright at every angle: L = I Φ / (A cos γ).
    double L = 0.0;
    // CurveLuminance returns true when it computed L.
    ASSERT_TRUE(flat.sheet.CurveLuminance(true, 60.0, L));
    // The area is 0.6 m x 0.6 m = 0.36 m², so L = 300 x 0.5 / (0.36 x 0.5), about 833 cd/m².
    EXPECT_NEAR(L, 300 * std::cos(Rad(60)) / (0.36 * std::cos(Rad(60))), 5.0);
}

TEST(InteriorSheet, CountsUseTheCustomaryReflectances)
{
    OpenInterior s(Downlight(300), 3000);
    CModelo copy(static_cast<const CFotometria&>(*s.model));
    const stReflectances rho{0.7, 0.5, 0.2};   // ceiling, walls, floor
    EXPECT_DOUBLE_EQ(CCaractInterior::kCountReflectances.dCeiling, 0.7);
    EXPECT_DOUBLE_EQ(CCaractInterior::kCountReflectances.dWalls, 0.5);
    EXPECT_DOUBLE_EQ(CCaractInterior::kCountReflectances.dFloor, 0.2);
    // The sheet's first count must equal a direct ComputeLuminaireCount with the same
    // reflectances.
    EXPECT_DOUBLE_EQ(s.sheet.m_aCounts[0][0], ComputeLuminaireCount(copy, 4.0, 2.5, 3.0, 0.0, 10.0, rho, 300.0));
    EXPECT_GT(s.sheet.m_aCounts[2][1], s.sheet.m_aCounts[0][1]);   // higher rooms need more
}

// ---------------------------------------------------------------- texts over rules

namespace {

// Whether the segment from a to b passes through the inside of the box
// (its edges one unit in).
bool Crosses(DrawPoint a, DrawPoint b, const DrawRect& box)
{
    // Shrinking the box one unit on each side keeps lines that only touch its edges from counting
    // as crossings.
    const DrawRect in{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    // Four samples per unit along the longer axis, so a segment 10 long is sampled every quarter
    // unit; max(1, ...) keeps a zero-length segment at four steps.
    const int steps = 4 * std::max(1, std::max(std::abs(b.x - a.x), std::abs(b.y - a.y)));
    for (int i = 0; i <= steps; ++i) {
        const double x = a.x + double(b.x - a.x) * i / steps, y = a.y + double(b.y - a.y) * i / steps;
        // The comparisons are strict, so a sample on the shrunk edge is still outside.
        if (x > in.left && x < in.right && y > in.top && y < in.bottom)
            return true;
    }
    return false;
}

// The texts of the canvas whose boxes a line, polyline or rectangle runs
// through.
std::vector<std::string> TextsCrossedByLines(const CRecordingCanvas& dc)
{
    std::vector<std::string> crossed;
    // Each text is added at most once, however many lines run through it.
    for (const RecordedPrimitive* t : dc.OfKind(RecordedPrimitive::Text)) {
        const DrawRect box = CRecordingCanvas::TextBox(*t);
        bool hit = false;
        for (const RecordedPrimitive& p : dc.Primitives()) {
            std::vector<DrawPoint> path = p.points;
            // A rectangle is checked as its closed outline of four edges; any other kind that is
            // not a line or polyline is skipped.
            if (p.kind == RecordedPrimitive::Rectangle)
                path = {{p.rect.left, p.rect.top}, {p.rect.right, p.rect.top}, {p.rect.right, p.rect.bottom},
                        {p.rect.left, p.rect.bottom}, {p.rect.left, p.rect.top}};
            else if (p.kind != RecordedPrimitive::Line && p.kind != RecordedPrimitive::Polyline)
                continue;
            // Once hit is set it stays set, and the remaining segments and primitives are not
            // checked.
            for (std::size_t i = 1; i < path.size() && !hit; ++i)
                hit = Crosses(path[i - 1], path[i], box);
        }
        if (hit)
            crossed.push_back(t->text);
    }
    return crossed;
}

} // namespace

// The axes' labels of the viewing pictograms stand beyond the ends of their
// axes, clear of the boxes and of the frame, whichever pictograms are framed.
TEST(InteriorSheet, PictogramLabelsKeepClearOfTheirBoxesAndFrames)
{
    const struct
    {
        const char* what;
        int length, width, heightC0;
    } cases[] = {{"flat", 600, 600, 0}, {"long", 1200, 100, 80}, {"short", 600, 400, 80}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        OpenInterior s(Downlight(300), 1000);
        s.model->m_nAreaLength = c.length;
        s.model->m_nAreaWidth = c.width;
        s.model->m_nAreaHeightC0 = c.heightC0;
        CRecordingCanvas dc(CanvasKind::Printer);
        dc.SetFont(DrawFont{"Arial", -24});
        s.sheet.DrawViewingPictograms(dc, DrawRect{0, 0, 1600, 220}, DrawRect{0, 1800, 1600, 2020});
        // Eight labels are expected in every case.
        EXPECT_EQ(dc.OfKind(RecordedPrimitive::Text).size(), 8u);
        EXPECT_EQ(TextsCrossedByLines(dc), std::vector<std::string>());
    }
}

// The labels of the UGR table's first column keep within it, however long
// the pack's wording: the column's rule runs through none of them.
TEST(InteriorSheet, UgrTableLabelsKeepWithinTheirColumn)
{
    OpenInterior s(Downlight(300), 1000);
    ASSERT_TRUE(s.sheet.m_bUgr);
    const auto own = GetStringTable();
    auto strings = std::make_shared<CMapStringTable>();
    // Starts from the current pack when it is a CMapStringTable, or from an empty table otherwise.
    if (auto* map = dynamic_cast<const CMapStringTable*>(own.get()))
        *strings = *map;
    // Long wordings that a narrow first column would have to fit.
    strings->Set(res::IDS_UGR_ROOM, "Tamaño del local");
    strings->Set(res::IDS_UGR_REFERENCE, "Tabla normalizada");
    strings->Set(res::IDS_UGR_DIFFERENCE, "Sumando de corrección");
    SetStringTable(strings);
    CRecordingCanvas dc(CanvasKind::Printer);
    dc.SetFont(DrawFont{"Arial", -32});
    const int w = dc.GetFontMetrics().averageWidth;
    // The table is 100 average character widths wide and starts at x = 100.
    s.sheet.DrawUGRTable(dc, DrawRect{100, 100, 100 + 100 * w, 2000});
    // The pack is restored before any assertion can end the test, so a failure cannot leave it
    // replaced.
    SetStringTable(own);
    for (int id : {res::IDS_UGR_ROOM, res::IDS_UGR_REFERENCE, res::IDS_UGR_DIFFERENCE}) {
        const RecordedPrimitive* label = dc.FindText(strings->Get(id));
        ASSERT_NE(label, nullptr) << id;
        // Each label must end before 100 + 18 average widths and start after the table's left
        // edge.
        EXPECT_LT(CRecordingCanvas::TextBox(*label).right, 100 + 18 * w) << label->text;
        EXPECT_GT(CRecordingCanvas::TextBox(*label).left, 100) << label->text;
    }
}
