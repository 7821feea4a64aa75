// The floodlight and road sheets through the recording canvas: the figures
// their pages print against the calculations, and a photometry without
// light, whose lines, shares and yields cannot be drawn.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "calc/Isolinea.h"
#include "calc/Orientacion.h"
#include "calc/RoadTables.h"
#include "diagrams/DiagramPages.h"
#include "diagrams/SheetFloodlight.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetPrint.h"
#include "diagrams/SheetRoad.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "platform/StringTable.h"
#include "res/ResourceSheets.h"
#include "tests/core/TestUtil.h"
#include "tests/diagrams/DiagramTestUtil.h"

using namespace diag;

namespace {

const SheetPageSetup kPage = LandscapeA4(300);

std::unique_ptr<CModelo> WithLamp(const CFotometria& f, double lampFlux, bool lamps = true)
{
    auto m = std::make_unique<CModelo>(f);
    m->m_strFileName = "analytic.ldt";
    m->m_nAreaLength = 500;
    m->m_nAreaWidth = 200;
    m->m_aLamps.clear();
    if (lamps) {
        auto lamp = std::make_unique<CLampara>();
        lamp->m_nCount = 1;
        lamp->m_dLampFlux = lampFlux;
        m->m_aLamps.push_back(std::move(lamp));
    }
    return m;
}

// A narrow cos^60 floodlight of 20000 cd/klm, and a photometry without light.
std::unique_ptr<CFotometria> Narrow()
{
    auto f = std::make_unique<CFotometria>();
    f->m_nFormat = FORMAT_EULUMDAT;
    SetTable(*f, Steps(0, 345, 15), Steps(0, 180, 1),
             [](double, double g) { return g <= 90 ? 20000 * std::pow(std::cos(Rad(g)), 60) : 0.0; });
    return f;
}

// A wide floodlight: 3 % of its peak about 78 degrees either side across,
// where the isocandela grid's "H = 0" stands, narrower up and down.
std::unique_ptr<CFotometria> Wide()
{
    auto f = std::make_unique<CFotometria>();
    f->m_nFormat = FORMAT_EULUMDAT;
    SetTable(*f, Steps(0, 355, 5), Steps(0, 180, 2.5), [](double C, double g) {
        const double V = std::asin(std::sin(Rad(g)) * std::cos(Rad(C)));
        const double H = std::atan2(std::sin(Rad(g)) * std::sin(Rad(C)), std::cos(Rad(g)));
        if (std::fabs(H) >= kPi / 2 || std::fabs(V) >= kPi / 2)
            return 0.0;
        return 1000.0 * std::pow(std::cos(H), 2.2) * std::pow(std::cos(V), 6);
    });
    return f;
}

std::unique_ptr<CFotometria> Dark()
{
    return MakePhotometry([](double, double) { return 0.0; });
}

// Forward throw with its maximum at C 0, gamma 65, and light at 88.
std::unique_ptr<CFotometria> Road()
{
    auto f = std::make_unique<CFotometria>();
    f->m_nFormat = FORMAT_EULUMDAT;
    SetTable(*f, Steps(0, 345, 15), Steps(0, 180, 2.5), [](double C, double g) {
        if (g > 90)
            return 0.0;
        const double side = 0.5 + 0.5 * std::cos(Rad(C));
        return 150 + 350 * side * std::exp(-std::pow((g - 65) / 12, 2)) * (g <= 88 ? 1.0 : 0.2);
    });
    return f;
}

template <class Sheet>
struct Opened
{
    std::unique_ptr<CFotometria> photometry;
    std::unique_ptr<CModelo> model;
    Sheet sheet;

    Opened(std::unique_ptr<CFotometria> f, double lampFlux = 10000, bool lamps = true)
        : photometry(std::move(f)), model(WithLamp(*photometry, lampFlux, lamps))
    {
        sheet.SetModel(model.get());
        stCalcSettings settings;
        settings.m_mRoadTable = LoadRTable(FixturePath("../../data/rtables"), kDefaultRoadClass);
        sheet.Open(settings);
    }
};

bool HasText(const CRecordingCanvas& dc, const std::string& text)
{
    return dc.FindText(text) != nullptr;
}

// The thick black lines: the isolines and the yield and utilisation curves.
std::size_t ThickLines(const CRecordingCanvas& dc)
{
    std::size_t n = 0;
    for (const RecordedPrimitive* p : dc.OfKind(RecordedPrimitive::Polyline))
        if (p->pen.width == 2 && p->pen.colour == kBlack)
            ++n;
    return n;
}

} // namespace

// ---------------------------------------------------------------- plane curves

TEST(SheetBase, EachPlaneCurveSharesItsPenWithItsLegendLine)
{
    Opened<CCaractInterior> interior(Road());
    Opened<CCaractViario> road(Road());
    const double cMax = road.sheet.m_graph.m_dCMax;
    using Draw = std::function<void(CCanvas&, int, const DrawRect&)>;
    const struct
    {
        CCaractOstel* sheet;
        Draw draw;
        std::vector<std::string> labels;
        std::vector<double> planes;
    } cases[] = {
        {&interior.sheet,
         [&](CCanvas& dc, int L, const DrawRect& g) { interior.sheet.DrawPolarCurves(dc, L, g.left, g.top, g.right, g.bottom); },
         {LoadResString(res::IDS_LEGEND_C0), LoadResString(res::IDS_LEGEND_C45), LoadResString(res::IDS_LEGEND_C90)},
         {0.0, 45.0, 90.0}},
        {&road.sheet,
         [&](CCanvas& dc, int L, const DrawRect& g) { road.sheet.DrawPlaneCurves(dc, L, g.left, g.top, g.right, g.bottom); },
         {LoadResString(res::IDS_LEGEND_C90_ROAD), LoadResString(res::IDS_LEGEND_C0_ROAD),
          LoadResString(res::IDS_LEGEND_CMAX) + Fmt(" (C = %5.1f)", cMax)},
         {90.0, 0.0, cMax}},
    };
    const Rgb colours[3] = {kBlack, {255, 0, 0}, {0, 0, 255}};
    for (const auto& c : cases) {
        for (CanvasKind kind : {CanvasKind::Screen, CanvasKind::Printer}) {
            SCOPED_TRACE(c.labels[0] + (kind == CanvasKind::Printer ? " on paper" : " on screen"));
            // Paper may lose the colours: the second and third curves are
            // broken lines there.
            const PenStyle styles[3] = {PenStyle::Solid, kind == CanvasKind::Printer ? PenStyle::Dash : PenStyle::Solid,
                                        kind == CanvasKind::Printer ? PenStyle::Dot : PenStyle::Solid};
            CRecordingCanvas dc(kind);
            dc.SetFont(DrawFont{"Arial", 10});
            DrawRect grid{0, 100, 600, 600};
            c.sheet->m_graph.DrawPolarGrid(dc, grid, true);
            dc.Clear();
            c.draw(dc, 50, grid);
            const auto curves = dc.OfKind(RecordedPrimitive::Polyline);
            const auto strokes = dc.OfKind(RecordedPrimitive::Line);
            ASSERT_EQ(curves.size(), 3u);
            ASSERT_EQ(strokes.size(), 3u);
            for (int i = 0; i < 3; ++i) {
                const RecordedPrimitive* label = dc.FindText(c.labels[i]);
                ASSERT_NE(label, nullptr) << c.labels[i];
                EXPECT_EQ(strokes[i]->points[0].y, label->points[0].y) << i;
                EXPECT_EQ(strokes[i]->pen.colour, colours[i]) << i;
                EXPECT_EQ(strokes[i]->pen.style, styles[i]) << i;
                EXPECT_EQ(curves[i]->pen.colour, colours[i]) << i;
                EXPECT_EQ(curves[i]->pen.style, styles[i]) << i;
                // The curve is that of the plane its legend names.
                CRecordingCanvas plane(kind);
                c.sheet->m_graph.DrawPlaneCurve(plane, grid.left, grid.top, grid.right, grid.bottom, c.planes[i]);
                ASSERT_EQ(plane.OfKind(RecordedPrimitive::Polyline).size(), 1u);
                EXPECT_EQ(curves[i]->points, plane.OfKind(RecordedPrimitive::Polyline)[0]->points) << i;
            }
        }
    }
}

// ---------------------------------------------------------------- floodlight

TEST(FloodlightSheet, PagePrintsTheBeamFiguresOfTheCalculations)
{
    Opened<CCaractProyeccion> s(Narrow());
    CModelo copy(static_cast<const CFotometria&>(*s.model));
    const stFloodlightFigures figures = copy.GetFloodlightFigures();
    EXPECT_EQ(s.sheet.m_strBeamH, figures.strHorizontal50);
    EXPECT_EQ(s.sheet.m_strClassText, figures.strNema);
    EXPECT_EQ(s.sheet.PageCount(), 1);

    CRecordingCanvas page(CanvasKind::Printer), none(CanvasKind::Printer);
    s.sheet.DrawPage(page, kPage, 1);
    s.sheet.DrawPage(none, kPage, 2);
    EXPECT_TRUE(none.Primitives().empty());
    EXPECT_TRUE(HasText(page, Fmt("Imax   = %6.1lf cd/klm", s.sheet.m_graph.m_dIMax)));
    EXPECT_TRUE(HasText(page, LoadResString(res::IDS_BEAM_HORIZONTAL) + " " + figures.strHorizontal50));
    EXPECT_TRUE(HasText(page, LoadResString(res::IDS_NOTES_CLASS) + " " + figures.strNema));
    // Isocandela lines: 70 to 3 labelled, the 95 % line not.
    for (const char* label : {"70", "50", "30", "10", "3"})
        EXPECT_TRUE(HasText(page, label)) << label;
    EXPECT_FALSE(HasText(page, "95"));
    EXPECT_GE(ThickLines(page), 9u);
}

namespace {

// A photometry of the corpus, or null when the corpus is absent.
std::unique_ptr<CFotometria> CorpusFile(const std::string& relative)
{
    const std::string path = SharedPath(relative);
    const std::size_t slash = path.find_last_of('/');
    auto f = std::make_unique<CFotometria>();
    f->m_strFileName = path.substr(slash + 1);
    if (!f->Load(path.substr(0, slash + 1)))
        return nullptr;
    return f;
}

// Whether a recorded polyline runs through the box (its edges excluded).
bool LineThrough(const RecordedPrimitive& line, const DrawRect& box)
{
    const DrawRect in{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1};
    for (std::size_t i = 0; i + 1 < line.points.size(); ++i) {
        const DrawPoint a = line.points[i], b = line.points[i + 1];
        // Sampled every unit along the segment.
        const int n = std::max(std::abs(b.x - a.x), std::abs(b.y - a.y));
        for (int k = 0; k <= n; ++k) {
            const double t = n ? double(k) / n : 0.0;
            const double x = a.x + t * (b.x - a.x), y = a.y + t * (b.y - a.y);
            if (x > in.left && x < in.right && y > in.top && y < in.bottom)
                return true;
        }
    }
    return false;
}

} // namespace

// The isocandela diagram of real and analytic floodlights: one line for
// each crossing of a level, each line carrying its percentage once, on the
// line (which breaks for it), clear of every other text, and no text of the
// page struck through by a line. A level at the grid's node values broke
// the lines into pieces, each labelled ("50 5 5"), and labels stood on
// their lines, struck through.
TEST(FloodlightSheet, IsocandelaLabelsOneOnEachLineClearOfLinesAndTexts)
{
    std::vector<std::pair<std::string, std::unique_ptr<CFotometria>>> cases;
    cases.emplace_back("narrow", Narrow());
    cases.emplace_back("road", Road());
    cases.emplace_back("wide", Wide());
    for (const char* file : {"corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/wiki-flood.ldt",
                             "corpus/echowuzangye+CU-calculations-based-on-IES-file/ies/flood/2.1.IES",
                             "corpus/holg+eulumdat-rs/tests/files/Floodlight_12W 3000K 54\xC2\xB0.ies"})
        if (auto f = CorpusFile(file))
            cases.emplace_back(file, std::move(f));
    for (auto& [name, photometry] : cases) {
        SCOPED_TRACE(name);
        Opened<CCaractProyeccion> s(std::move(photometry));
        CRecordingCanvas page(CanvasKind::Printer);
        s.sheet.DrawPage(page, kPage, 1);

        // The lines of each level, traced as the sheet traces them.
        Matrix grid;
        s.model->GetIntensityGridB(grid);
        grid = grid * 1.00001;
        CIsolinea tracer(2, &grid);
        std::map<std::string, std::size_t> lines;
        for (int pct : CCaractProyeccion::kIsocandelaPercent)
            lines[std::to_string(pct)] = TraceSmoothedIsolines(tracer, s.sheet.m_graph.m_dIMax * pct / 100.0).size();

        std::vector<const RecordedPrimitive*> labels, others;
        for (const RecordedPrimitive* t : page.OfKind(RecordedPrimitive::Text))
            (lines.count(t->text) && t->text != "95" ? labels : others).push_back(t);
        std::map<std::string, std::size_t> labelled;
        for (const RecordedPrimitive* l : labels)
            ++labelled[l->text];
        for (const auto& [text, n] : labelled)
            EXPECT_LE(n, lines[text]) << "labels \"" << text << "\"";
        EXPECT_FALSE(labels.empty());
        for (const RecordedPrimitive* l : labels) {
            const DrawRect a = CRecordingCanvas::TextBox(*l);
            for (const RecordedPrimitive* t : page.OfKind(RecordedPrimitive::Text)) {
                if (t == l)
                    continue;
                const DrawRect b = CRecordingCanvas::TextBox(*t);
                const bool apart = a.right <= b.left || b.right <= a.left || a.bottom <= b.top || b.bottom <= a.top;
                EXPECT_TRUE(apart) << "\"" << l->text << "\" over \"" << t->text << "\"";
            }
        }
        // No isocandela line runs through a text, its labels' nor the axes'
        // ("H = 0" stands inside the grid), nor comes within its pen's
        // width of one: a line that ended at the edge of "H = 0" touched it.
        for (const RecordedPrimitive* t : page.OfKind(RecordedPrimitive::Text))
            for (const RecordedPrimitive* p : page.OfKind(RecordedPrimitive::Polyline))
                if (p->pen.width == 2) {
                    const DrawRect b = CRecordingCanvas::TextBox(*t);
                    const int w = p->pen.width;
                    EXPECT_FALSE(LineThrough(*p, DrawRect{b.left - w, b.top - w, b.right + w, b.bottom + w}))
                        << "\"" << t->text << "\" struck through or touched";
                }
    }
}

TEST(FloodlightSheet, WithoutLightItPrintsZerosAndNoIsocandelaLine)
{
    Opened<CCaractProyeccion> s(Dark());
    CRecordingCanvas page(CanvasKind::Printer);
    s.sheet.DrawPage(page, kPage, 1);
    EXPECT_TRUE(HasText(page, "Imax   =    0.0 cd/klm"));
    EXPECT_TRUE(HasText(page, "Imax/2 =    0.0 cd/klm"));
    EXPECT_EQ(ThickLines(page), 0u);
}

TEST(FloodlightSheet, TablePageRoundsTheTypeBIntensities)
{
    Opened<CCaractProyeccion> s(Narrow());
    CRecordingCanvas dc(CanvasKind::Printer);
    CSheetPrintJob(s.sheet, SheetPrintMode::Table).DrawPage(dc, kPage, 1);
    const auto texts = dc.Texts();
    for (double V : {0.0, 5.0, 10.0}) {
        const std::string value = FmtInt("%6d", RoundHalfAway(s.model->GetIntensityB(0.0, V)));
        EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end()) << V;
    }
    EXPECT_TRUE(HasText(dc, LoadResString(res::IDS_FLOOD_TABLE_TITLE)));
}

// ---------------------------------------------------------------- road

TEST(RoadSheet, PagesPrintTheRoadFiguresOfTheCalculations)
{
    Opened<CCaractViario> s(Road());
    CModelo copy(static_cast<const CFotometria&>(*s.model));
    const stRoadFigures road = copy.GetRoadFigures();
    EXPECT_EQ(s.sheet.m_strThrow, road.strThrow);
    EXPECT_EQ(s.sheet.m_strClassText, road.strCutoff);
    EXPECT_EQ(s.sheet.PageCount(), 3);

    CRecordingCanvas p1(CanvasKind::Printer), p2(CanvasKind::Printer), p3(CanvasKind::Printer),
        p4(CanvasKind::Printer);
    s.sheet.DrawPage(p1, kPage, 1);
    s.sheet.DrawPage(p2, kPage, 2);
    s.sheet.DrawPage(p3, kPage, 3);
    s.sheet.DrawPage(p4, kPage, 4);
    EXPECT_TRUE(p4.Primitives().empty());
    double I80 = 0, I88 = 0, I90 = 0;
    copy.GetCutoffIntensities(I80, I88, I90);
    EXPECT_TRUE(HasText(p1, Fmt("%7.2lf cd/klm", I80)));
    EXPECT_TRUE(HasText(p1, Fmt("%7.2lf", I80 / I88)));
    // The isocandela lines of the hemisphere and the isolux and isoluminance
    // lines, yield and utilisation curves of page 2.
    EXPECT_GE(ThickLines(p1), 5u);
    EXPECT_GE(ThickLines(p2), 10u);
    EXPECT_TRUE(HasText(p2, "Emax=100%"));
    EXPECT_TRUE(HasText(p2, Fmt("fi=%5.3f", s.sheet.DrawIsoCurves(p4, s.sheet.m_mIlluminance, DrawRect{0, 0, 900, 400}) / 1000.0)));
    EXPECT_TRUE(HasText(p2, "Qo = 0.07"));
    // TM-15 zone lumens on the lamp lumens of the LCS page.
    const CLcsFigures lcs = ComputeLCS(*s.model, 0);
    EXPECT_DOUBLE_EQ(s.sheet.m_zone.FL, lcs.zones.FL);
    EXPECT_DOUBLE_EQ(s.sheet.m_zone.LampLumens, lcs.zones.LampLumens);
    EXPECT_EQ(s.sheet.m_strBUG, lcs.rating);
    EXPECT_TRUE(HasText(p3, Fmt("%.1lf lm", lcs.zones.BM)));
    EXPECT_TRUE(HasText(p3, Fmt("%.1lf %%", lcs.zones.FL / lcs.zones.LampLumens * 100.0)));
}

TEST(RoadSheet, AnI88OfZeroShowsStarsForTheRatio)
{
    auto f = MakePhotometry([](double, double g) { return g < 85 ? 200.0 : 0.0; });
    Opened<CCaractViario> s(std::move(f));
    EXPECT_TRUE(s.sheet.m_bI88Substituted);
    CRecordingCanvas p1(CanvasKind::Printer);
    s.sheet.DrawPage(p1, kPage, 1);
    EXPECT_TRUE(HasText(p1, "*******"));
}

TEST(RoadSheet, WithoutLightNothingIsTracedAndNoShareIsInvented)
{
    Opened<CCaractViario> dark(Dark());
    CRecordingCanvas p1(CanvasKind::Printer), p2(CanvasKind::Printer), p3(CanvasKind::Printer);
    dark.sheet.DrawPage(p1, kPage, 1);
    dark.sheet.DrawPage(p2, kPage, 2);
    dark.sheet.DrawPage(p3, kPage, 3);
    // No isocandela, isolux or isoluminance line; the utilisation curves
    // stay on the axis.
    EXPECT_EQ(ThickLines(p1), 0u);
    for (const RecordedPrimitive* p : p2.OfKind(RecordedPrimitive::Polyline)) {
        if (p->pen.width != 2)
            continue;
        for (const DrawPoint& pt : p->points)
            EXPECT_EQ(pt.x, p->points.front().x);
    }
    // The shares of a total of no lumens.
    const auto texts = p3.Texts();
    EXPECT_GE(std::count(texts.begin(), texts.end(), "-"), 11);

    // No lamp flux: no yield curve, and the factors read "-".
    Opened<CCaractViario> noLamps(Road(), 0.0, false);
    CRecordingCanvas q2(CanvasKind::Printer);
    noLamps.sheet.DrawPage(q2, kPage, 2);
    EXPECT_TRUE(HasText(q2, "fi=-"));
    EXPECT_TRUE(HasText(q2, "fl=-"));
    EXPECT_FALSE(HasText(q2, " A"));   // the yield curves' letters
}

TEST(RoadSheet, AnAllZeroGridDrawsNoLines)
{
    Opened<CCaractViario> s(Road());
    CRecordingCanvas dc(CanvasKind::Printer);
    EXPECT_EQ(s.sheet.DrawIsoCurves(dc, Matrix(17, 37), DrawRect{0, 0, 900, 400}), 0.0);
    EXPECT_TRUE(dc.Primitives().empty());
    EXPECT_GT(s.sheet.DrawIsoCurves(dc, s.sheet.m_mIlluminance, DrawRect{0, 0, 900, 400}), 0.0);
    EXPECT_FALSE(dc.OfKind(RecordedPrimitive::Polyline).empty());
    EXPECT_FALSE(HasText(dc, "99"));
    EXPECT_TRUE(HasText(dc, "90"));
}

TEST(RoadSheet, TablePageHoldsTheRoadAnglesIntensities)
{
    Opened<CCaractViario> s(Road());
    CRecordingCanvas dc(CanvasKind::Printer);
    CSheetPrintJob(s.sheet, SheetPrintMode::Table).DrawPage(dc, kPage, 1);
    const auto texts = dc.Texts();
    for (double C : {0.0, 90.0, 270.0})
        for (double g : {0.0, 65.0, 87.5}) {
            const std::string value = FmtInt("%6d", RoundHalfAway(s.model->GetIntensityC(C, g)));
            EXPECT_NE(std::find(texts.begin(), texts.end(), value), texts.end()) << C << "/" << g;
        }
    EXPECT_TRUE(HasText(dc, Fmt("%6.1lf", 355.0)));
}

namespace {

// The x of a polyline where it crosses height y (linear between its points);
// -1 when it does not reach y.
double XAt(const RecordedPrimitive& line, int y)
{
    const auto& p = line.points;
    for (std::size_t i = 1; i < p.size(); ++i) {
        const int lo = std::min(p[i - 1].y, p[i].y), hi = std::max(p[i - 1].y, p[i].y);
        if (y < lo || y > hi)
            continue;
        if (p[i].y == p[i - 1].y)
            return p[i].x;
        return p[i - 1].x + double(p[i].x - p[i - 1].x) * (y - p[i - 1].y) / (p[i].y - p[i - 1].y);
    }
    return -1.0;
}

} // namespace

// A Lambertian luminaire (I = 1000 / pi cos gamma cd/klm) sends half its flux
// to each side, and the strip from 0 to w mounting heights receives
// sin(atan w) / 2 of it: 0.354 at h, 0.447 at 2h and 0.474 at 3h (the
// derivation is with the road utilisation tests). The curves plot that
// share, 0.6 across the strip, one mounting height every quarter of its
// height from the luminaire's line a quarter down.
TEST(RoadSheet, UtilisationCurvesPlotTheShareOfTheLampFluxOnTheStrip)
{
    Opened<CCaractViario> s(Downlight(1000.0 / kPi));
    CRecordingCanvas dc(CanvasKind::Printer);
    const DrawRect strip{0, 0, 600, 400};   // 0.6 is 600 wide, h is 100 high, the line at 100
    s.sheet.DrawUtilisationCurves(dc, strip);
    const auto curves = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curves.size(), 2u);
    const RecordedPrimitive& house = *curves[0];
    const RecordedPrimitive& road = *curves[1];
    auto x = [](double share) { return 600.0 * share / 0.6; };
    EXPECT_NEAR(XAt(house, 0), x(std::sin(std::atan(1.0)) / 2.0), 4.0) << "house side, h";
    EXPECT_NEAR(XAt(road, 200), x(std::sin(std::atan(1.0)) / 2.0), 4.0) << "road side, h";
    EXPECT_NEAR(XAt(road, 300), x(std::sin(std::atan(2.0)) / 2.0), 4.0) << "road side, 2h";
    EXPECT_NEAR(XAt(road, 400), x(std::sin(std::atan(3.0)) / 2.0), 4.0) << "road side, 3h";
    EXPECT_EQ(house.points.front(), (DrawPoint{0, 100}));
    EXPECT_EQ(road.points.front(), (DrawPoint{0, 100}));
}

// A road luminaire that throws most of its light to the street side (C 90)
// sends 0.77 of its lamp flux onto a strip 3h wide there: its curve passed
// the 0-0.6 grid and was drawn beyond the strip's right edge. The scale now
// ends at the largest factor rounded up to a tenth.
TEST(RoadSheet, UtilisationScaleHoldsTheWholeCurve)
{
    auto f = std::make_unique<CFotometria>();
    f->m_nFormat = FORMAT_EULUMDAT;
    SetTable(*f, Steps(0, 345, 15), Steps(0, 180, 2.5), [](double C, double g) {
        return g <= 90 ? 1000.0 / kPi * std::cos(Rad(g)) * (1.0 + std::sin(Rad(C))) : 0.0;
    });
    Opened<CCaractViario> s(std::move(f));
    const double largest = s.sheet.m_utilisation.Largest();
    ASSERT_GT(largest, 0.7);
    ASSERT_LT(largest, 0.8);
    EXPECT_DOUBLE_EQ(s.sheet.UtilisationScale(), 0.8);

    CRecordingCanvas page(CanvasKind::Printer);
    s.sheet.DrawPage(page, kPage, 2);
    // The lower strip's scale: the figures on the row of the last "0.0".
    const RecordedPrimitive* zero = nullptr;
    for (const RecordedPrimitive* t : page.OfKind(RecordedPrimitive::Text))
        if (t->text == "0.0")
            zero = t;
    ASSERT_NE(zero, nullptr);
    std::vector<const RecordedPrimitive*> scale;
    for (const RecordedPrimitive* t : page.OfKind(RecordedPrimitive::Text))
        if (t->points[0].y == zero->points[0].y && t->text.size() == 3 && t->text[1] == '.')
            scale.push_back(t);
    ASSERT_GE(scale.size(), 2u);
    const RecordedPrimitive* last = scale.back();
    EXPECT_EQ(last->text, "0.8");
    const int left = zero->points[0].x, right = last->points[0].x;
    // Both utilisation curves start on the strip's left edge below its
    // scale; every point lies within the strip.
    int curves = 0;
    for (const RecordedPrimitive* p : page.OfKind(RecordedPrimitive::Polyline)) {
        if (p->pen.width != 2 || p->points.front().x != left || p->points.front().y < zero->points[0].y)
            continue;
        ++curves;
        int far = left;
        for (const DrawPoint& q : p->points)
            far = std::max(far, q.x);
        EXPECT_LE(far, right);
        if (curves == 2) {   // the street side ends at the largest factor
            EXPECT_NEAR(far, left + (right - left) * largest / 0.8, 2);
        }
    }
    EXPECT_EQ(curves, 2);
    // The luminance yield curves keep within their own strip above, on its
    // own scale.
    const RecordedPrimitive* upperZero = page.FindText("0.0");
    ASSERT_NE(upperZero, nullptr);
    ASSERT_LT(upperZero->points[0].y, zero->points[0].y);
    const RecordedPrimitive* upperLast = upperZero;
    for (const RecordedPrimitive* t : page.OfKind(RecordedPrimitive::Text))
        if (t->points[0].y == upperZero->points[0].y && t->text.size() == 3 && t->text[1] == '.' &&
            t->points[0].x > upperLast->points[0].x)
            upperLast = t;
    EXPECT_EQ(upperLast->text, Fmt("%3.1f", s.sheet.YieldScale()));
    const int upperRight = upperLast->points[0].x;
    int yields = 0;
    for (const RecordedPrimitive* p : page.OfKind(RecordedPrimitive::Polyline)) {
        if (p->pen.width != 2 || p->points.front().x != left || p->points.front().y > zero->points[0].y)
            continue;
        ++yields;
        for (const DrawPoint& q : p->points)
            EXPECT_LE(q.x, upperRight);
    }
    EXPECT_EQ(yields, 6);   // three observers, each to both sides
    // A luminaire within 0.6 keeps the scale of 0 to 0.6.
    Opened<CCaractViario> lambert(Downlight(1000.0 / kPi));
    EXPECT_DOUBLE_EQ(lambert.sheet.UtilisationScale(), 0.6);
    EXPECT_DOUBLE_EQ(CCaractViario::StripScale(0.7000000000000001), 0.7);
    EXPECT_DOUBLE_EQ(CCaractViario::StripScale(1.3), 1.4);
}

// The diagrams of page 2 put C 0 along +x, to the right, and C 90 down. The
// symbols beside them, and the sketch of the screen view, show C 0 on the
// side where a luminaire strong toward C 0 has its light.
TEST(RoadSheet, SymbolsShowC0OnTheSideWhereItsLightIsDrawn)
{
    Opened<CCaractViario> s(Road());   // its maximum at C 0, gamma 65
    EXPECT_EQ(s.sheet.m_graph.m_dCMax, 0.0);
    // On the luminaire's line (row 12, y = 0) the road is lit far more at
    // x = 2.5 (column 34) than at x = -2.5 (column 14): the light lies right
    // of the luminaire (column 24).
    const Matrix& E = s.sheet.m_mIlluminance;
    ASSERT_EQ(E.Cols(), 37);
    EXPECT_GT(E.Get(12, 34), 2.0 * E.Get(12, 14));

    CRecordingCanvas symbol(CanvasKind::Printer);
    symbol.SetFont(DrawFont{"Arial", 20});
    CCaractViario::DrawLuminaireSymbol(symbol, 200, true, 500, 500);
    const RecordedPrimitive* zero = symbol.FindText(" 0");
    const RecordedPrimitive* back = symbol.FindText("180 ");
    ASSERT_NE(zero, nullptr);
    ASSERT_NE(back, nullptr);
    EXPECT_GT(CRecordingCanvas::TextBox(*zero).left, 500);
    EXPECT_LT(CRecordingCanvas::TextBox(*back).right, 500);

    CRecordingCanvas sketch(CanvasKind::Screen);
    s.sheet.DrawOrientationSketch(sketch, DrawRect{0, 0, 260, 350});
    const RecordedPrimitive* sketchZero = sketch.FindText("0");
    const RecordedPrimitive* sketchBack = sketch.FindText("180");
    ASSERT_NE(sketchZero, nullptr);
    ASSERT_NE(sketchBack, nullptr);
    EXPECT_GT(CRecordingCanvas::TextBox(*sketchZero).left, 130);
    EXPECT_LT(CRecordingCanvas::TextBox(*sketchBack).right, 130);
    // The blue stroke toward the maximum (C 0 here) points right.
    bool pointsRight = false;
    for (const RecordedPrimitive* line : sketch.OfKind(RecordedPrimitive::Line))
        if (line->pen.colour == Rgb{0, 0, 255})
            pointsRight = line->points[1].x > line->points[0].x;
    EXPECT_TRUE(pointsRight);
}

namespace {

// The label that a layout of a language pack puts before control `name`.
std::string LabelBefore(const std::string& code, const std::string& name)
{
    const std::string xrc = ReadFileBytes(FixturePath("../../lang/" + code + "/pack/xrc/sheets.xrc"));
    const std::size_t control = xrc.find("name=\"" + name + "\"");
    if (control == std::string::npos)
        return std::string();
    const std::size_t open = xrc.rfind("<label>", control);
    const std::size_t close = xrc.find("</label>", open);
    return open == std::string::npos || close == std::string::npos ? std::string()
                                                                   : xrc.substr(open + 7, close - open - 7);
}

} // namespace

// The NEMA types are given horizontal first ("7 X 6": 7 across, 6 up and
// down), and so the heading of the sheet's screen view says, in both
// languages.
TEST(FloodlightSheet, NemaHeadingNamesItsTypesInTheirOrder)
{
    // Wide across (the horizontal line, C 90 - C 270), narrow up and down.
    auto f = std::make_unique<CFotometria>();
    f->m_nFormat = FORMAT_EULUMDAT;
    SetTable(*f, Steps(0, 345, 15), Steps(0, 180, 1), [](double C, double g) {
        if (g >= 90)
            return 0.0;
        const double across = std::fabs(std::sin(Rad(C)));
        return 1000.0 * std::pow(std::cos(Rad(g)), 2 + 40 * (1 - across));
    });
    Opened<CCaractProyeccion> s(std::move(f));
    const stFloodlightFigures& r = s.sheet.m_figures;
    EXPECT_EQ(r.strNema, r.strNemaHorizontal + " X " + r.strNemaVertical);
    EXPECT_GT(std::stoi(r.strNemaHorizontal), std::stoi(r.strNemaVertical));
    for (const char* code : {"ESN", "ENG"}) {
        const std::string heading = LabelBefore(code, "7504");
        EXPECT_NE(heading.find("(H x V)"), std::string::npos) << code << ": " << heading;
    }
}

// The axes sketch of the floodlight sheet's screen view keeps every letter
// inside its area, the X at both ends of each X axis included, whether the
// area is narrow (the sketch takes its full width) or wide.
TEST(FloodlightSheet, AxesSketchKeepsItsLettersInsideItsArea)
{
    Opened<CCaractProyeccion> s(Narrow());
    for (const DrawRect area : {DrawRect{0, 0, 100, 400}, DrawRect{0, 0, 300, 300}}) {
        SCOPED_TRACE(area.Width());
        CRecordingCanvas dc(CanvasKind::Screen);
        s.sheet.DrawAxesSketch(dc, area);
        const auto texts = dc.OfKind(RecordedPrimitive::Text);
        EXPECT_EQ(texts.size(), 8u);
        for (const RecordedPrimitive* t : texts) {
            const DrawRect box = CRecordingCanvas::TextBox(*t);
            EXPECT_GE(box.left, area.left) << t->text;
            EXPECT_LE(box.right, area.right) << t->text;
            EXPECT_GE(box.top, area.top) << t->text;
            EXPECT_LE(box.bottom, area.bottom) << t->text;
        }
    }
}

// ---------------------------------------------------------------- printed pages

namespace {

// A landscape Letter sheet at `dpi`, printable to its edges, 1 cm margins.
SheetPageSetup LandscapeLetter(int dpi)
{
    SheetPageSetup s = LandscapeA4(dpi);
    s.drawing = DrawRect{0, 0, int(std::lround(279.4 / 25.4 * dpi)), int(std::lround(215.9 / 25.4 * dpi))};
    s.paper = s.drawing;
    return s;
}

// Where the recorded primitives put ink, within their clip rectangles:
// texts without the blanks they are padded with, lines and outlines with
// their pens, pictures; a white fill is none.
DrawRect RecordedInk(const CRecordingCanvas& dc)
{
    bool any = false;
    DrawRect ink;
    auto add = [&](DrawRect r, const RecordedPrimitive& p) {
        if (p.clipped) {
            r.left = std::max(r.left, p.clip.left);
            r.top = std::max(r.top, p.clip.top);
            r.right = std::min(r.right, p.clip.right);
            r.bottom = std::min(r.bottom, p.clip.bottom);
        }
        if (r.right < r.left || r.bottom < r.top)
            return;
        ink = any ? DrawRect{std::min(ink.left, r.left), std::min(ink.top, r.top), std::max(ink.right, r.right),
                             std::max(ink.bottom, r.bottom)}
                  : r;
        any = true;
    };
    for (const RecordedPrimitive& p : dc.Primitives()) {
        const int pen = (std::max(1, p.pen.width) + 1) / 2;
        switch (p.kind) {
        case RecordedPrimitive::Text: {
            const std::size_t first = p.text.find_first_not_of(' ');
            if (first == std::string::npos)
                break;
            DrawRect box = CRecordingCanvas::TextBox(p);
            const int cw = CRecordingCanvas::CharWidth(p.font.height);
            box.left += int(first) * cw;
            box.right -= int(p.text.size() - 1 - p.text.find_last_not_of(' ')) * cw;
            add(box, p);
            break;
        }
        case RecordedPrimitive::Line:
        case RecordedPrimitive::Polyline:
        case RecordedPrimitive::Polygon: {
            if (p.points.empty() || p.pen.style == PenStyle::None)
                break;
            DrawRect r{p.points[0].x, p.points[0].y, p.points[0].x, p.points[0].y};
            for (const DrawPoint& q : p.points)
                r = DrawRect{std::min(r.left, q.x), std::min(r.top, q.y), std::max(r.right, q.x),
                             std::max(r.bottom, q.y)};
            add(DrawRect{r.left - pen, r.top - pen, r.right + pen, r.bottom + pen}, p);
            break;
        }
        case RecordedPrimitive::Rectangle:
        case RecordedPrimitive::Ellipse:
        case RecordedPrimitive::Arc:
        case RecordedPrimitive::Pie:
            add(DrawRect{p.rect.left - pen, p.rect.top - pen, p.rect.right + pen, p.rect.bottom + pen}, p);
            break;
        case RecordedPrimitive::Fill:
            if (p.fill != kWhite)
                add(p.rect, p);
            break;
        case RecordedPrimitive::Bitmap:
            add(p.rect, p);
            break;
        default:
            break;
        }
    }
    return any ? ink : DrawRect{};
}

} // namespace

// Every page of the three sheets, printed on A4 and on Letter, has its ink
// centred across the paper and within the margins. The sheets laid their
// pages out from the frame's top-left corner: a page whose drawings ended
// short of the right margin (the floodlight sheet's, by 13 mm) had more
// paper on its right than on its left.
TEST(SheetPrintJob, EveryPageIsCentredAcrossThePaperWithinItsMargins)
{
    Opened<CCaractInterior> interior(Downlight(300));
    Opened<CCaractProyeccion> flood(Narrow());
    Opened<CCaractViario> road(Road());
    interior.sheet.m_logo.width = 400;
    interior.sheet.m_logo.height = 100;
    interior.sheet.m_logo.pixels.assign(400 * 100 * 4, 0);
    const struct
    {
        CCaractOstel* sheet;
        const char* name;
    } sheets[] = {{&interior.sheet, "interior"}, {&flood.sheet, "floodlight"}, {&road.sheet, "road"}};
    const int dpi = 300;
    const int threeMm = int(3.0 / 25.4 * dpi);
    for (const SheetPageSetup& setup : {LandscapeA4(dpi), LandscapeLetter(dpi)})
        for (const auto& s : sheets)
            for (SheetPrintMode mode : {SheetPrintMode::Sheet, SheetPrintMode::Table}) {
                CSheetPrintJob job(*s.sheet, mode);
                for (int page = 1; page <= job.MaxPage(); ++page) {
                    SCOPED_TRACE(testing::Message() << s.name << (mode == SheetPrintMode::Table ? " table" : "")
                                                    << " page " << page << " on paper " << setup.paper.right);
                    CRecordingCanvas dc(CanvasKind::Printer);
                    job.DrawPage(dc, setup, page);
                    const DrawRect ink = RecordedInk(dc);
                    const DrawRect frame = MarginFrame(setup);
                    ASSERT_FALSE(ink.IsEmpty());
                    EXPECT_GE(ink.left, frame.left);
                    EXPECT_LE(ink.right, frame.right);
                    EXPECT_GE(ink.top, frame.top);
                    EXPECT_LE(ink.bottom, frame.bottom);
                    EXPECT_NEAR(ink.left - setup.paper.left, setup.paper.right - ink.right, threeMm);
                }
            }
}

// ---------------------------------------------------------------- identification block

namespace {

// The lines drawn for `whole`: the first text that starts it and the texts
// drawn right after it as long as they go on with it; `right` gets the
// rightmost end of their boxes.
std::string LinesOf(const CRecordingCanvas& dc, const std::string& whole, int& right)
{
    const auto texts = dc.OfKind(RecordedPrimitive::Text);
    auto starts = [&](const std::string& s) { return whole.compare(0, s.size(), s) == 0; };
    for (std::size_t i = 0; i < texts.size(); ++i) {
        if (texts[i]->text.size() < 10 || !starts(texts[i]->text))
            continue;
        std::string got = texts[i]->text;
        right = CRecordingCanvas::TextBox(*texts[i]).right;
        for (std::size_t k = i + 1; k < texts.size(); ++k) {
            const std::string& t = texts[k]->text;
            const std::string next = starts(got + " " + t) ? got + " " + t : got + t;
            if (t.empty() || !starts(next))
                break;
            got = next;
            right = std::max(right, CRecordingCanvas::TextBox(*texts[k]).right);
        }
        return got;
    }
    return std::string();
}

} // namespace

// A long luminaire name and lamp list read whole on every page with an
// identification block: broken into lines that keep within the block's half
// of the page (the table page's header: within the page), in either
// language's labels.
TEST(SheetBase, IdentificationBlockWrapsLongTextsWithinItsHalfOfThePage)
{
    struct Restore
    {
        std::shared_ptr<const CStringTable> table = GetStringTable();
        ~Restore() { SetStringTable(table); }
    } restore;
    auto withLongTexts = [](CModelo& m) {
        m.m_strLuminaire = "Proyector LED de alta potencia para estadios y grandes superficies, "
                           "\xC3\xB3ptica asim\xC3\xA9trica extensiva, 4000 K, IP66 IK08, gris grafito";
        auto lamp = std::make_unique<CLampara>();
        lamp->m_nCount = 2;
        lamp->m_dLampFlux = 24000;
        lamp->m_dWatts = 240;
        lamp->m_strType = "LED modular de alto rendimiento con driver regulable DALI-2";
        lamp->m_strCode = "LM-4000K-CRI80-ASIMETRICA-EXTENSIVA";
        m.m_aLamps.push_back(std::move(lamp));
    };
    Opened<CCaractInterior> interior(Narrow());
    Opened<CCaractProyeccion> floodlight(Narrow());
    Opened<CCaractViario> road(Road());
    const std::pair<CCaractOstel*, int> pages[] = {
        {&interior.sheet, 1}, {&interior.sheet, 2}, {&floodlight.sheet, 1}, {&road.sheet, 1}};
    for (CModelo* m : {interior.model.get(), floodlight.model.get(), road.model.get()})
        withLongTexts(*m);
    const DrawRect frame = MarginFrame(kPage);
    const int mid = frame.left + frame.Width() / 2;
    for (const char* code : {"ESN", "ENG"}) {
        auto strings = std::make_shared<CMapStringTable>();
        ASSERT_TRUE(strings->Parse(ReadFileBytes(std::string(ORVANTA_LANG_DIR) + "/" + code +
                                                 "/pack/strings/sheets.txt"), nullptr));
        SetStringTable(strings);
        for (const auto& [sheet, page] : pages) {
            SCOPED_TRACE(std::string(code) + " template " + std::to_string(sheet->TemplateId()) + " page " +
                         std::to_string(page));
            CRecordingCanvas dc(CanvasKind::Printer), table(CanvasKind::Printer);
            sheet->DrawPage(dc, kPage, page);
            // The table page's header runs across the whole page.
            CSheetPrintJob(*sheet, SheetPrintMode::Table).DrawPage(table, kPage, 1);
            for (const std::string& whole : {sheet->Model()->m_strLuminaire, sheet->Model()->GetLampListText()}) {
                int right = 0;
                EXPECT_EQ(LinesOf(dc, whole, right), whole);
                EXPECT_LE(right, mid) << whole;
                EXPECT_EQ(LinesOf(table, whole, right), whole);
                EXPECT_LE(right, frame.right) << whole;
            }
        }
    }
}


namespace {

// The luminaire and lamp texts of a real roadway file, its lamp text whole
// (four lines in the identification block) or up to its flux (three).
void WithLongTexts(CModelo& m, bool wholeLamp)
{
    m.m_strLuminaire = kLongLuminaire;
    m.m_aLamps[0]->m_strType = wholeLamp ? kLongLamp : kLongLamp.substr(0, kLongLamp.find(", flujo"));
}

// The texts of the sheets and diagrams of a language pack.
void UseSheetLanguage(const std::string& code)
{
    auto strings = std::make_shared<CMapStringTable>();
    for (const char* part : {"sheets", "diagrams"})
        ASSERT_TRUE(strings->Parse(ReadFileBytes(std::string(ORVANTA_LANG_DIR) + "/" + code + "/pack/strings/" +
                                                 part + ".txt"),
                                   nullptr));
    SetStringTable(strings);
}

// Words printed over one another: ink boxes in the printed metrics that
// overlap once each loses a tenth of its height at top and bottom (the
// line box of a font is taller than its letters).
std::string WordsOverOthers(const CRecordingCanvas& dc)
{
    std::string faults;
    const auto texts = dc.OfKind(RecordedPrimitive::Text);
    auto inner = [&](const RecordedPrimitive& t) {
        DrawRect b = dc.InkOf(t);
        const int s = b.Height() / 10;
        return DrawRect{b.left, b.top + s, b.right, b.bottom - s};
    };
    for (std::size_t i = 0; i < texts.size(); ++i)
        for (std::size_t j = i + 1; j < texts.size(); ++j) {
            const DrawRect a = inner(*texts[i]), b = inner(*texts[j]);
            if (!a.IsEmpty() && !b.IsEmpty() && a.left < b.right && b.left < a.right && a.top < b.bottom &&
                b.top < a.bottom)
                faults += " \"" + texts[i]->text + "\" over \"" + texts[j]->text + "\";";
        }
    return faults;
}

struct Paper
{
    SheetPageSetup setup;
    const char* name;
};

const Paper kPapers[] = {{LandscapeA4(300), "A4"}, {LandscapeLetter(300), "Letter"}};

// Every page of the sheet, as its print job draws it, through `check`.
void ForEveryPage(CCaractOstel& sheet, const std::function<void(const CRecordingCanvas&, const std::string&)>& check)
{
    for (const Paper& paper : kPapers)
        for (SheetPrintMode mode : {SheetPrintMode::Sheet, SheetPrintMode::Table}) {
            CSheetPrintJob job(sheet, mode);
            for (int page = 1; page <= job.MaxPage(); ++page) {
                CRecordingCanvas dc(CanvasKind::Printer, RecordedMetrics::Printed);
                job.DrawPage(dc, paper.setup, page);
                check(dc, std::string(paper.name) + (mode == SheetPrintMode::Table ? " table" : " page ") +
                              (mode == SheetPrintMode::Table ? std::string() : std::to_string(page)));
            }
        }
}

struct RestoreStrings
{
    std::shared_ptr<const CStringTable> table = GetStringTable();
    ~RestoreStrings() { SetStringTable(table); }
};

} // namespace

// A roadway luminaire whose luminaire and lamp texts wrap to four lines
// each (and to four and three), on every page of the three sheets, on A4
// and on Letter, in both languages: no word is printed over another. The
// interior sheet on A4 printed its polar diagram's heading across the
// zonal flux diagram's angles, and its UTE class touched the zonal flux
// heading.
TEST(SheetBase, NoWordOverAnotherWhateverTheIdentificationBlockHolds)
{
    RestoreStrings restore;
    for (bool wholeLamp : {true, false}) {
        Opened<CCaractInterior> interior(Road());
        Opened<CCaractProyeccion> floodlight(Road());
        Opened<CCaractViario> road(Road());
        for (CModelo* m : {interior.model.get(), floodlight.model.get(), road.model.get()})
            WithLongTexts(*m, wholeLamp);
        for (const char* code : {"ESN", "ENG"}) {
            UseSheetLanguage(code);
            for (CCaractOstel* sheet : std::initializer_list<CCaractOstel*>{&interior.sheet, &floodlight.sheet, &road.sheet})
                ForEveryPage(*sheet, [&](const CRecordingCanvas& dc, const std::string& page) {
                    SCOPED_TRACE(std::string(code) + " template " + std::to_string(sheet->TemplateId()) + " " + page +
                                 (wholeLamp ? ", whole lamp text" : ", short lamp text"));
                    EXPECT_EQ(WordsOverOthers(dc), "");
                    if (sheet != &interior.sheet || page.find("page 1") == std::string::npos)
                        return;
                    // Half a line at least between the UTE class and the
                    // zonal flux heading below it.
                    const RecordedPrimitive* ute = dc.FindText(LoadResString(res::IDS_NOTES_UTE));
                    const RecordedPrimitive* heading = dc.FindText(LoadResString(res::IDS_ZONAL_FLUX_TITLE));
                    ASSERT_NE(ute, nullptr);
                    ASSERT_NE(heading, nullptr);
                    EXPECT_GE(dc.InkOf(*heading).top - dc.InkOf(*ute).bottom, dc.InkOf(*ute).Height() / 2);
                });
        }
    }
}

// The labels of every diagram of the three sheets, on the printed pages
// and in the screen views, stand on a clear ground: no curve, isoline or
// grid line is drawn through one after it, and where one was drawn before
// it the ground under the label is cleared. A curve crossed the floodlight
// sheet's "Imax/2" (a road luminaire), the luminance yield curves crossed
// their letters "C" and "A", the hemisphere's meridians its ring values,
// and the grid lines ran through the isolines' percentages.
TEST(SheetBase, EveryLabelStandsOnAClearGround)
{
    RestoreStrings restore;
    std::vector<std::pair<std::string, std::unique_ptr<CFotometria>>> cases;
    cases.emplace_back("road", Road());
    cases.emplace_back("wide", Wide());
    for (const char* file : {"corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/road_luminaire.ldt",
                             "corpus/echowuzangye+CU-calculations-based-on-IES-file/ies/2.IES",
                             "corpus/holg+eulumdat-rs/crates/eulumdat-wasm/templates/wiki-flood.ldt"})
        if (auto f = CorpusFile(file))
            cases.emplace_back(file, std::move(f));
    for (auto& [name, photometry] : cases) {
        Opened<CCaractInterior> interior(std::make_unique<CFotometria>(*photometry));
        Opened<CCaractProyeccion> floodlight(std::make_unique<CFotometria>(*photometry));
        Opened<CCaractViario> road(std::move(photometry));
        for (const char* code : {"ESN", "ENG"}) {
            UseSheetLanguage(code);
            for (CCaractOstel* sheet : std::initializer_list<CCaractOstel*>{&interior.sheet, &floodlight.sheet, &road.sheet}) {
                const std::string what = name + " " + code + " template " + std::to_string(sheet->TemplateId());
                ForEveryPage(*sheet, [&](const CRecordingCanvas& dc, const std::string& page) {
                    EXPECT_EQ(StrokesThroughLabels(dc), "") << what << " " << page;
                });
                for (const SheetDrawing& drawing : sheet->Drawings())
                    for (const DrawRect& area : {DrawRect{0, 0, 300, 250}, DrawRect{0, 0, 600, 400}}) {
                        CRecordingCanvas dc;
                        drawing.draw(dc, area);
                        EXPECT_EQ(StrokesThroughLabels(dc), "")
                            << what << " view " << drawing.control << " " << area.right << "x" << area.bottom;
                    }
            }
        }
    }
}

// The title of a sheet's view within its width: as it stands when it fits;
// else the luminaire and then the lamps from a line of their own, each in
// three lines at most, ending in an ellipsis where cut. One line cut at the
// edge lost the lamps.
TEST(SheetBase, ViewTitleShowsTheLampsWithinItsWidth)
{
    Opened<CCaractInterior> s(Road());
    const TextMeasure measure = [](const std::string& t) { return 7 * int(t.size()); };
    const std::string shortTitle = s.sheet.m_strTitle;
    EXPECT_EQ(s.sheet.FittedTitle(shortTitle, 7 * int(shortTitle.size()), measure), shortTitle);

    WithLongTexts(*s.model, true);
    const std::string lamps = s.model->GetLampListText();
    const std::string title = s.model->GetTitleText();
    for (int width : {700, 420, 250}) {
        SCOPED_TRACE(width);
        std::vector<std::string> lines;
        std::istringstream in(s.sheet.FittedTitle(title, width, measure));
        for (std::string line; std::getline(in, line);)
            lines.push_back(line);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_LE(lines.size(), 2 * CCaractOstel::kTitleTextLinesMost);
        for (const std::string& line : lines)
            EXPECT_LE(measure(line), width) << line;
        EXPECT_EQ(lines.front().compare(0, 20, kLongLuminaire, 0, 20), 0);
        const auto lamp = std::find_if(lines.begin(), lines.end(),
                                       [&](const std::string& l) { return l.compare(0, 20, lamps, 0, 20) == 0; });
        ASSERT_NE(lamp, lines.end());
        // The luminaire's last line ends the luminaire or in an ellipsis.
        const std::string& end = *(lamp - 1);
        EXPECT_TRUE(end.size() >= 3 && (end.compare(end.size() - 3, 3, "\xE2\x80\xA6") == 0 ||
                                        end.compare(end.size() - 2, 2, " -") == 0))
            << end;
    }
}
