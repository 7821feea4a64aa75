// The diagram drawer, through the recording canvas: scales, centre, spokes,
// curves and the zone diagram, and one golden primitive list.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include "calc/ZoneLumens.h"
#include "diagrams/GraphFotomet.h"
#include "diagrams/LabelPlacer.h"
#include "model/Lampara.h"
#include "platform/Numbers.h"
#include "tests/core/TestUtil.h"
#include "tests/diagrams/DiagramTestUtil.h"

using namespace diag;

namespace {

// A canvas with the 13-unit font the geometry cases are worked out for:
// " -90" measures 28 x 13.
void UseFont(CCanvas& dc, int height = 13)
{
    DrawFont font;
    font.height = height;
    dc.SetFont(font);
}

// The angle (polar convention: 0 down, 90 right) of a line from the centre.
int SpokeAngle(const RecordedPrimitive& line)
{
    const DrawPoint a = line.points[0], b = line.points[1];
    return static_cast<int>(std::lround(std::atan2(b.x - a.x, b.y - a.y) * 180.0 / kPi));
}

std::set<std::string> TextSet(const CRecordingCanvas& dc)
{
    std::vector<std::string> t = dc.Texts();
    return std::set<std::string>(t.begin(), t.end());
}

// The grid of the polar diagram of a photometry of planes (or cones),
// drawn into 600 x 600; `r` becomes the grid's rectangle.
struct PolarGrid
{
    CGraphFotomet graph;
    CRecordingCanvas dc;
    DrawRect r{0, 0, 600, 600};

    PolarGrid(const CFotometria& f, bool planes)
    {
        graph.SetFotometria(&f);
        UseFont(dc);
        graph.DrawPolarGrid(dc, r, planes);
        graph.DrawGridLabels(dc);
    }

    // The angles of its spokes.
    std::set<int> Spokes() const
    {
        std::set<int> angles;
        for (const RecordedPrimitive* l : GreyLines(dc))
            angles.insert(SpokeAngle(*l));
        return angles;
    }
};

} // namespace

TEST(GraphFotomet, ScaleStepsFollowTheMaximum)
{
    struct Case
    {
        double iMax;
        int ringStep, rings, valueStep;
    } cases[] = {
        {600, 100, 11, 150},   // labels 100, 200, ...
        {20, 10, 4, 50},
        {290, 50, 10, 50},     // cartesian labels 300 down to 0
        {29.9, 10, 5, 50},
        {30, 10, 5, 50},       // the ring step's rounding edge
        {299.9, 50, 11, 100},  // the value step's
        {0, 10, 0, 50},        // no light: a step, no rings
        {3116, 520, 11, 550},  // rings closer than their labels are wide
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.iMax);
        EXPECT_EQ(CGraphFotomet::PolarRingStep(c.iMax), c.ringStep);
        EXPECT_EQ(CGraphFotomet::PolarRingCount(c.iMax), c.rings);
        EXPECT_EQ(CGraphFotomet::CartesianValueStep(c.iMax), c.valueStep);

        // The grid draws that many rings, each as two half arcs, labelled
        // with the step's multiples.
        auto f = MakePhotometry([&](double, double g) { return g <= 90 ? c.iMax : 0.0; });
        CGraphFotomet graph;
        graph.SetFotometria(f.get());
        EXPECT_DOUBLE_EQ(graph.m_dIMax, c.iMax);
        CRecordingCanvas dc;
        UseFont(dc);
        DrawRect r{0, 0, 500, 500};
        graph.DrawPolarGrid(dc, r, true);
        graph.DrawGridLabels(dc);
        int grey = 0;
        for (const RecordedPrimitive* a : dc.OfKind(RecordedPrimitive::Arc))
            grey += a->pen.colour == Rgb{128, 128, 128};
        EXPECT_EQ(grey, 2 * c.rings);
        // Labels at multiples of the step; none runs into another.
        std::vector<DrawRect> labels;
        for (const RecordedPrimitive* t : dc.OfKind(RecordedPrimitive::Text)) {
            if (t->vAlign != TextVAlign::Bottom || t->text.find("cd") != std::string::npos)
                continue;
            EXPECT_EQ(std::fmod(std::stod(t->text), c.ringStep), 0.0) << t->text;
            labels.push_back(CRecordingCanvas::TextBox(*t));
        }
        if (c.rings > 2) {
            EXPECT_FALSE(labels.empty());
        }
        for (std::size_t i = 0; i < labels.size(); ++i)
            for (std::size_t k = i + 1; k < labels.size(); ++k)
                EXPECT_FALSE(LabelsClash(labels[i], labels[k], 1)) << i << " " << k;
    }
}

TEST(GraphFotomet, CentreAndScaleFromCurveExtents)
{
    struct Case
    {
        const char* what;
        std::unique_ptr<CFotometria> f;
        DrawRect area;
        DrawRect inner;
        int cx, cy;
        double scale;
    };
    Case cases[] = {
        // No upward light: the centre sits on the inner top edge.
        {"downlight", Downlight(100), {0, 0, 401, 421}, {55, 25, 344, 394}, 199, 25, 2.4565},
        // 10 % upward light lowers the centre so that the upper lobe fits.
        {"10% up", Downlight(100, 0.10), {0, 0, 401, 421}, {55, 25, 344, 394}, 199, 53, 2.4565},
        // Under 2 % of the downward reach counts as none.
        {"1% up", Downlight(100, 0.01), {0, 0, 401, 421}, {55, 25, 344, 394}, 199, 25, 2.4565},
        // Limited by the height: the curves' x extents are centred.
        {"forward throw, wide area", ForwardThrow(), {0, 0, 801, 301}, {55, 25, 744, 274}, 313, 25, 2.1165},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.what);
        CGraphFotomet graph;
        graph.SetFotometria(c.f.get());
        CRecordingCanvas dc;
        UseFont(dc);
        DrawRect r = c.area;
        graph.DrawPolarGrid(dc, r, true);
        EXPECT_EQ(r, c.inner);
        EXPECT_EQ(graph.m_nCentreX, c.cx);
        EXPECT_EQ(graph.m_nCentreY, c.cy);
        EXPECT_NEAR(graph.m_dScale, c.scale, 1e-9);
        // The frame is the inner rectangle.
        auto frames = dc.OfKind(RecordedPrimitive::Rectangle);
        ASSERT_EQ(frames.size(), 1u);
        EXPECT_EQ(frames[0]->rect, c.inner);
    }
}

TEST(GraphFotomet, SpokesAndLabelsOfPlaneAndConeGrids)
{
    // Centre inside the grid: every spoke not on a multiple of 20; none at
    // 0 or 180; the spoke at 90 carries no label.
    {
        auto f = Downlight(100, 0.5);
        PolarGrid grid(*f, true);
        EXPECT_EQ(grid.Spokes(), (std::set<int>{-170, -150, -130, -110, -90, -70, -50, -30, -10, 10, 30,
                                                50, 70, 90, 110, 130, 150, 170}));
        const std::set<std::string> texts = TextSet(grid.dc);
        EXPECT_EQ(texts.count("90 "), 0u);
        EXPECT_EQ(texts.count("0 "), 0u);
        EXPECT_EQ(texts.count("-90 "), 1u);
        EXPECT_EQ(texts.count("GM = 0"), 1u);
        EXPECT_TRUE(grid.dc.FindText("GM = 0")->opaque);
        // The side labels sit on the grid's edges, right- or left-aligned.
        const RecordedPrimitive* left = grid.dc.FindText("-90 ");
        EXPECT_EQ(left->points[0].x, grid.r.left);
        EXPECT_EQ(left->hAlign, TextHAlign::Right);
    }
    // Centre on the top edge (no upward light): no spokes upward.
    {
        auto f = Downlight(100);
        PolarGrid grid(*f, true);
        EXPECT_EQ(grid.Spokes(), (std::set<int>{-90, -70, -50, -30, -10, 10, 30, 50, 70, 90}));
    }
    // Cones: the half C 270 through 0 to 90, labelled in C.
    {
        auto f = Downlight(100);
        PolarGrid grid(*f, false);
        EXPECT_EQ(grid.graph.m_nCentreY, grid.r.top);
        std::set<std::string> labels;
        for (const std::string& t : grid.dc.Texts())
            if (!t.empty() && t.back() == ' ')
                labels.insert(t);
        EXPECT_EQ(labels, (std::set<std::string>{"270 ", "280 ", "290 ", "300 ", "310 ", "320 ",
                                                 "330 ", "340 ", "350 ", "10 ", "20 ", "30 ", "40 ",
                                                 "50 ", "60 ", "70 ", "80 "}));
        EXPECT_NE(grid.dc.FindText("C = 0"), nullptr);
        EXPECT_EQ(grid.dc.FindText("270 ")->points[0].x, grid.r.left);
    }
}

TEST(GraphFotomet, PlaneAndConeCurvesRunTheirAngles)
{
    auto f = ForwardThrow();
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    EXPECT_EQ(graph.m_dCMax, 0.0);
    CRecordingCanvas dc;
    UseFont(dc);
    DrawRect r{0, 0, 600, 500};
    graph.DrawPolarGrid(dc, r, true);
    const DrawPoint c{graph.m_nCentreX, graph.m_nCentreY};
    const double s = graph.m_dScale;

    dc.Clear();
    graph.DrawPlaneCurve(dc, r.left, r.top, r.right, r.bottom, 0.0);
    auto curves = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<DrawPoint>& p = curves[0]->points;
    // The starting point, then gamma -180 to 180 in 2.5-degree steps.
    ASSERT_EQ(p.size(), 146u);
    EXPECT_TRUE(curves[0]->clipped);
    EXPECT_EQ(curves[0]->clip, r);
    // Gamma 30 in C 0 lies right of the nadir at 100 cd/klm; gamma -30 is
    // read in C 180 and lies left at 20.
    const DrawPoint plus30 = p[1 + 84], minus30 = p[1 + 60], nadir = p[1 + 72];
    EXPECT_GT(plus30.x, c.x);
    EXPECT_NEAR(Distance(plus30, c), 100 * s, 1.0);
    EXPECT_LT(minus30.x, c.x);
    EXPECT_NEAR(Distance(minus30, c), 20 * s, 1.0);
    EXPECT_EQ(nadir.x, c.x);
    EXPECT_NEAR(nadir.y - c.y, 100 * s, 0.5);
    EXPECT_EQ(p[0], p[1]);

    dc.Clear();
    graph.DrawConeCurve(dc, r.left, r.top, r.right, r.bottom, 30.0);
    curves = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curves.size(), 1u);
    const std::vector<DrawPoint>& q = curves[0]->points;
    // The starting point, then C 0 to 360 in 5-degree steps.
    ASSERT_EQ(q.size(), 74u);
    const DrawPoint c0 = q[1], c90 = q[1 + 18], c180 = q[1 + 36], c270 = q[1 + 54];
    EXPECT_NEAR(c0.y - c.y, 100 * s, 1.0);   // C 0 downward
    EXPECT_NEAR(c90.x - c.x, 20 * s, 1.0);   // C 90 to the right
    EXPECT_NEAR(c.y - c180.y, 20 * s, 1.0);  // C 180 upward
    EXPECT_NEAR(c.x - c270.x, 20 * s, 1.0);  // C 270 to the left
}

TEST(GraphFotomet, NoLightDrawsGridsWithoutCurves)
{
    // File New's photometry: one plane, one angle, no light.
    CFotometria f;
    f.m_nFormat = FORMAT_TM14;
    SetTable(f, {0}, {0}, [](double, double) { return 0.0; });
    CGraphFotomet graph;
    graph.SetFotometria(&f);
    for (bool planes : {true, false}) {
        CRecordingCanvas dc;
        UseFont(dc);
        DrawRect r{0, 0, 400, 300};
        graph.DrawPolarGrid(dc, r, planes);
        graph.DrawGridLabels(dc);
        EXPECT_FALSE(r.IsEmpty());
        EXPECT_FALSE(GreyLines(dc).empty());
        if (planes)
            graph.DrawPlaneCurve(dc, r.left, r.top, r.right, r.bottom, 0.0);
        else
            graph.DrawConeCurve(dc, r.left, r.top, r.right, r.bottom, 0.0);
        EXPECT_TRUE(dc.OfKind(RecordedPrimitive::Polyline).empty());
        for (const std::string& t : dc.Texts())
            EXPECT_EQ(t.find("nan"), std::string::npos) << t;
    }
}

TEST(GraphFotomet, AnAbsolutePhotometryIsLabelledInTheUnitOfItsValues)
{
    // The reader scales an absolute file's candelas to its luminaire flux:
    // the table holds cd/klm, and the rings say so.
    const std::string path =
        SharedPath("corpus/echowuzangye+CU-calculations-based-on-IES-file/ies/flood/2.2.ies");
    if (path.empty() || !std::filesystem::exists(path))
        GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
    CFotometria f;
    f.m_strFileName = "2.2.ies";
    ASSERT_TRUE(f.Load(std::filesystem::path(path).parent_path().string()));
    ASSERT_TRUE(f.m_bAbsolute);
    CGraphFotomet graph;
    graph.SetFotometria(&f);
    // The file's peak is 12718.04 cd.
    const double klm = SumLampFlux(f.m_aLamps) / 1000.0;
    EXPECT_NEAR(graph.m_dIMax * klm, 12718.04, 1e-6);
    for (bool planes : {true, false}) {
        CRecordingCanvas dc;
        UseFont(dc);
        DrawRect r{0, 0, 600, 500};
        graph.DrawPolarGrid(dc, r, planes);
        graph.DrawGridLabels(dc);
        EXPECT_NE(dc.FindText("cd/klm"), nullptr);
        EXPECT_EQ(dc.FindText("cd"), nullptr);
    }
}

TEST(GraphFotomet, AreaTooSmallDrawsOnlyTheFrame)
{
    auto f = Downlight(300);
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    for (DrawRect area : {DrawRect{10, 10, 60, 50}, DrawRect{0, 0, 200, 20}}) {
        CRecordingCanvas dc;
        UseFont(dc);
        DrawRect r = area;
        graph.DrawPolarGrid(dc, r, true);
        EXPECT_TRUE(r.IsEmpty());
        ASSERT_EQ(dc.Primitives().size(), 1u);
        EXPECT_EQ(dc.Primitives()[0].kind, RecordedPrimitive::Rectangle);
        EXPECT_EQ(dc.Primitives()[0].rect, area);
        graph.DrawPlaneCurve(dc, r.left, r.top, r.right, r.bottom, 0.0);
        EXPECT_EQ(dc.Primitives().size(), 1u);

        dc.Clear();
        r = area;
        graph.DrawCartesianGrid(dc, r);
        EXPECT_TRUE(r.IsEmpty());
        EXPECT_EQ(dc.Primitives().size(), 1u);
        graph.DrawCartesianCurve(dc, true, r.left, r.top, r.right, r.bottom);
        EXPECT_EQ(dc.Primitives().size(), 1u);
    }
}

TEST(GraphFotomet, CartesianGridAndCurves)
{
    auto f = MakePhotometry([](double, double g) { return g <= 90 ? 290.0 * std::cos(Rad(g)) : 0.0; });
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    CRecordingCanvas dc(CanvasKind::Printer);
    UseFont(dc, 10);
    DrawRect r{0, 0, 600, 400};
    graph.DrawCartesianGrid(dc, r);
    graph.DrawGridLabels(dc);
    // " 99999 " is 35 x 10: columns of trunc((600 - 52.5) / 18) = 30, rows
    // of (400 - 30) / 6 = 61, centred.
    EXPECT_EQ(r, (DrawRect{48, 12, 588, 378}));
    for (const char* label : {" 300 ", " 250 ", " 200 ", " 150 ", " 100 ", "  50 ", "   0 "})
        EXPECT_NE(dc.FindText(label), nullptr) << label;
    EXPECT_NE(dc.FindText("-80.0"), nullptr);
    EXPECT_NE(dc.FindText("80.0"), nullptr);
    // Half the maximum: 145 of 300 over 366 units, 2 units wide on paper.
    const RecordedPrimitive* half = dc.OfKind(RecordedPrimitive::Line).back();
    EXPECT_EQ(half->pen.colour, (Rgb{0, 0, 255}));
    EXPECT_EQ(half->pen.width, 2);
    EXPECT_EQ(half->points[0].y, 378 - 177);
    // Its label stands above it, clear of the pen: on the line, the label's
    // descent and the stroke of its "/" were struck through.
    const RecordedPrimitive* label = dc.FindText("Imax/2");
    ASSERT_NE(label, nullptr);
    const DrawRect box = CRecordingCanvas::TextBox(*label);
    EXPECT_LE(box.bottom, half->points[0].y - (half->pen.width + 1) / 2);
    EXPECT_GE(box.bottom, half->points[0].y - 2 * half->pen.width - 1);   // still beside it
    EXPECT_EQ(box.left, r.left + CRecordingCanvas::CharWidth(10));   // a blank inside the grid
    // On a ground cleared to white inside the grid, after the lines: no
    // grid line runs through it.
    const auto fills = dc.OfKind(RecordedPrimitive::Fill);
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills.back()->fill, kWhite);
    EXPECT_LE(fills.back()->rect.left, box.left);
    EXPECT_GE(fills.back()->rect.right, box.right);
    EXPECT_LT(fills.back(), label);
    EXPECT_LT(half, label);
    EXPECT_EQ(label->textColour, kBlack);

    dc.Clear();
    graph.DrawCartesianCurve(dc, true, r.left, r.top, r.right, r.bottom);
    auto curve = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curve.size(), 1u);
    ASSERT_EQ(curve[0]->points.size(), 74u);
    // The peak (V 0) in the middle at 290 of 300.
    const DrawPoint mid = curve[0]->points[1 + 36];
    EXPECT_EQ(mid.x, 48 + 270);
    EXPECT_EQ(mid.y, 378 - 354);
    EXPECT_EQ(curve[0]->points.back().x, 588);
}

TEST(GraphFotomet, LcsSectorsRadiiColoursAndRingLabels)
{
    stZoneLumens z;
    z.FL = 200;
    z.FM = 100;
    z.FH = 50;
    z.BL = 100;
    z.BM = 25;
    z.UL = 10;
    z.UH = 40;
    z.MaxZone = 200;
    z.LampLumens = 1000;
    z.Total = 525;
    CRecordingCanvas dc;
    UseFont(dc);
    CGraphFotomet::DrawLCSDiagram(dc, z, 0, nullptr, 0, 0, 400, 400);
    // " 100º " is 42 wide: R = min(200 - 42, 200 - 19.5) = 158.
    struct Sector
    {
        int radius;
        double start, sweep;
        Rgb colour;
    } expected[] = {
        {158, -90, 30, {100, 255, 100}},  {79, -60, 30, {120, 235, 120}},
        {39, -30, 20, {140, 215, 140}},   {0, -10, 10, {160, 195, 160}},
        {79, -120, 30, {100, 100, 255}},  {19, -150, 30, {120, 120, 235}},
        {0, -170, 20, {140, 140, 215}},   {0, -180, 10, {160, 160, 192}},
        {7, 0, 10, {255, 100, 100}},      {7, -190, 10, {255, 100, 100}},
        {31, 10, 160, {215, 140, 140}},
    };
    auto pies = dc.OfKind(RecordedPrimitive::Pie);
    ASSERT_EQ(pies.size(), std::size(expected));
    for (std::size_t i = 0; i < pies.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pies[i]->rect, (DrawRect{200 - expected[i].radius, 200 - expected[i].radius,
                                           200 + expected[i].radius, 200 + expected[i].radius}));
        EXPECT_EQ(pies[i]->start, expected[i].start);
        EXPECT_EQ(pies[i]->sweep, expected[i].sweep);
        EXPECT_EQ(pies[i]->brush.colour, expected[i].colour);
        EXPECT_EQ(pies[i]->pen.colour, (Rgb{128, 128, 128}));
    }
    // Rings at R, 3/4, 1/2, 1/4 of the largest zone, in per cent of the lamp lumens.
    for (const char* label : {"20.0%", "15.0%", "10.0%", "5.0%"})
        EXPECT_NE(dc.FindText(label), nullptr) << label;
    EXPECT_EQ(dc.OfKind(RecordedPrimitive::Ellipse).size(), 4u);
    EXPECT_EQ(dc.OfKind(RecordedPrimitive::Ellipse)[0]->brush.style, BrushStyle::None);
    // The outer circle's value stands clear below "180", which names the
    // circle's top point: the two touched, "180" over "20.0%".
    const RecordedPrimitive* up = dc.FindText(" 180\xC2\xBA ");
    const RecordedPrimitive* outer = dc.FindText("20.0%");
    ASSERT_NE(up, nullptr);
    ASSERT_NE(outer, nullptr);
    EXPECT_GE(CRecordingCanvas::TextBox(*outer).top - CRecordingCanvas::TextBox(*up).bottom, 13 / 5);
    EXPECT_NE(dc.FindText("% lamp lumens"), nullptr);

    // Own colours replace the defaults, by the drawer's order.
    Rgb colours[10];
    for (int i = 0; i < 10; ++i)
        colours[i] = Rgb{std::uint8_t(i), 0, 0};
    dc.Clear();
    CGraphFotomet::DrawLCSDiagram(dc, z, 0, colours, 0, 0, 400, 400);
    EXPECT_EQ(dc.OfKind(RecordedPrimitive::Pie)[0]->brush.colour, (Rgb{4, 0, 0}));
    EXPECT_EQ(dc.OfKind(RecordedPrimitive::Pie)[4]->brush.colour, (Rgb{0, 0, 0}));

    // The ring labels by mode; a base of no lumens has no percentage.
    struct ModeCase
    {
        int mode;
        double lamp, total;
        const char* outer;
        const char* title;
    } modes[] = {
        {1, 1000, 525, "38.1%", "% luminaire lumens"},
        {2, 1000, 525, "200.0", "Lumens"},
        {0, 0, 525, "-", "% lamp lumens"},
        {1, 1000, 0, "-", "% luminaire lumens"},
    };
    for (const ModeCase& m : modes) {
        z.LampLumens = m.lamp;
        z.Total = m.total;
        dc.Clear();
        CGraphFotomet::DrawLCSDiagram(dc, z, m.mode, nullptr, 0, 0, 400, 400);
        const RecordedPrimitive* outer = nullptr;
        for (const RecordedPrimitive* t : dc.OfKind(RecordedPrimitive::Text))
            // A quarter of a line below the circle's top point.
            if (t->points[0] == DrawPoint{200, 42 + 13 / 4} && t->vAlign == TextVAlign::Top)
                outer = t;
        ASSERT_NE(outer, nullptr);
        EXPECT_EQ(outer->text, m.outer);
        EXPECT_NE(dc.FindText(m.title), nullptr);
        for (const std::string& t : dc.Texts()) {
            EXPECT_EQ(t.find("inf"), std::string::npos) << t;
            EXPECT_EQ(t.find("nan"), std::string::npos) << t;
        }
    }

    // No light: sectors of no size, the outer ring from the 1e-6 floor.
    dc.Clear();
    stZoneLumens none;
    none.MaxZone = 1e-6;
    none.LampLumens = 1000;
    CGraphFotomet::DrawLCSDiagram(dc, none, 0, nullptr, 0, 0, 400, 400);
    for (const RecordedPrimitive* p : dc.OfKind(RecordedPrimitive::Pie))
        EXPECT_TRUE(p->rect.IsEmpty());
    EXPECT_NE(dc.FindText("0.0%"), nullptr);
}

TEST(GraphFotomet, LcsForwardAndBackLabelsByFormatFamily)
{
    struct Case
    {
        int format;
        const char* back;
        const char* forward;
    } cases[] = {
        {FORMAT_EULUMDAT, "Back (270\xC2\xBA)", "Forward (90\xC2\xBA)"},
        {FORMAT_TM14, "Back (270\xC2\xBA)", "Forward (90\xC2\xBA)"},
        {FORMAT_PHILLUM, "Back (270\xC2\xBA)", "Forward (90\xC2\xBA)"},
        {FORMAT_IES2002, "Back (180\xC2\xBA)", "Forward (0\xC2\xBA)"},
        {FORMAT_IES, "Back (180\xC2\xBA)", "Forward (0\xC2\xBA)"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto f = MakePhotometry([](double, double g) { return g <= 90 ? 100.0 : 0.0; }, c.format);
        stZoneLumens z;
        std::string rating;
        f->GetLCSZoneLumens(false, rating, 1000, z);
        CRecordingCanvas dc;
        UseFont(dc);
        CGraphFotomet::DrawLCSDiagram(dc, z, 0, nullptr, 0, 0, 400, 300);
        const RecordedPrimitive* back = dc.FindText(c.back);
        const RecordedPrimitive* forward = dc.FindText(c.forward);
        ASSERT_NE(back, nullptr);
        ASSERT_NE(forward, nullptr);
        // Back on the left, forward on the right, both at the bottom.
        EXPECT_EQ(back->points[0], (DrawPoint{50, 294}));
        EXPECT_EQ(forward->points[0], (DrawPoint{350, 294}));
        EXPECT_EQ(back->vAlign, TextVAlign::Bottom);
    }
}

// One small photometry's plane diagram, primitive by primitive. Set
// ORVANTA_UPDATE_GOLDEN=1 to write the file again after a deliberate change.
TEST(GraphFotomet, GoldenPlaneDiagram)
{
    auto f = ForwardThrow();
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    CRecordingCanvas dc;
    UseFont(dc, 10);
    DrawRect r{0, 0, 240, 200};
    graph.DrawPolarGrid(dc, r, true);
    {
        CPenScope pen(dc, DrawPen{PenStyle::Solid, 1, {0, 0, 255}});
        graph.DrawPlaneCurve(dc, r.left, r.top, r.right, r.bottom, graph.m_dCMax);
    }
    graph.DrawGridLabels(dc);
    const std::string path = std::string(ORVANTA_DIAGRAM_GOLDEN_DIR) + "/plane_diagram.txt";
    if (std::getenv("ORVANTA_UPDATE_GOLDEN"))
        WriteFileBytes(path, dc.Dump());
    EXPECT_EQ(dc.Dump(), ReadFileBytes(path));
}

TEST(GraphFotomet, CartesianScalesReadTheAnglesTheirCurvesAreDrawnAt)
{
    // The maximum 60 degrees off the axis in the plane C 0: on the vertical
    // type-B line through H = 0, at V = 60 (either sign).
    auto f = MakePhotometry([](double C, double g) {
        return C == 0 && g <= 90 ? 100 + 900 * std::exp(-std::pow((g - 60) / 10, 2)) : 100.0;
    });
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    ASSERT_NEAR(std::fabs(graph.m_dVMax), 60.0, 1e-9);
    CRecordingCanvas dc;
    UseFont(dc, 10);
    DrawRect r{0, 0, 600, 400};
    graph.DrawCartesianGrid(dc, r);
    graph.DrawCartesianCurve(dc, true, r.left, r.top, r.right, r.bottom);
    graph.DrawGridLabels(dc);
    const auto curve = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curve.size(), 1u);
    DrawPoint peak = curve[0]->points[0];
    for (const DrawPoint& p : curve[0]->points)
        if (p.y < peak.y)
            peak = p;
    // The upper scale (the vertical line's) names the peak's column V of
    // the maximum; the lower one names H of the maximum plus the offset.
    const RecordedPrimitive* above = nullptr;
    for (const RecordedPrimitive* t : dc.OfKind(RecordedPrimitive::Text))
        if (t->textColour == Rgb{128, 0, 0} && t->points[0].x == peak.x)
            above = t;
    ASSERT_NE(above, nullptr) << "no label above the peak at x = " << peak.x;
    EXPECT_EQ(above->text, FormatC("%.1f", graph.m_dVMax));
    for (int a = -80; a <= 80; a += 20) {
        EXPECT_NE(dc.FindText(FormatC("%.1f", double(a))), nullptr) << a;
        EXPECT_NE(dc.FindText(FormatC("%.1f", a + graph.m_dHMax)), nullptr) << a;
    }
}
