// Pages and sheets of photometries whose peaks run from 1e3 to 1e300
// cd/klm: every figure is scaled in doubles, so rings, grid values and
// curves are drawn for each, and no coordinate runs beyond what a canvas
// draws (an int that overflowed would put a point at -2147483648).
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <regex>
#include <string>

#include "calc/RoadTables.h"
#include "diagrams/DiagramPages.h"
#include "diagrams/SheetFloodlight.h"
#include "diagrams/SheetInterior.h"
#include "diagrams/SheetRoad.h"
#include "model/Lampara.h"
#include "model/Modelo.h"
#include "tests/core/TestUtil.h"
#include "tests/diagrams/DiagramTestUtil.h"

using namespace diag;

namespace {

const double kPeaks[] = {1e3, 1e9, 1e15, 1e300, 2e306};

bool InRange(int v)
{
    return std::abs(static_cast<double>(v)) <= kCoordinateLimit;
}

// What is wrong with the drawing: coordinates out of range, texts that are
// no numbers.
std::string Faults(const CRecordingCanvas& dc)
{
    std::string faults;
    for (const RecordedPrimitive& p : dc.Primitives()) {
        bool out = false;
        for (const DrawPoint& pt : p.points)
            out = out || !InRange(pt.x) || !InRange(pt.y);
        if (p.kind != RecordedPrimitive::Text && p.kind != RecordedPrimitive::Bitmap &&
            p.kind != RecordedPrimitive::Scale)
            out = out || !InRange(p.rect.left) || !InRange(p.rect.top) || !InRange(p.rect.right) ||
                  !InRange(p.rect.bottom);
        if (out)
            faults += "\n  coordinate out of range in a primitive of kind " +
                      std::to_string(static_cast<int>(p.kind)) + " \"" + p.text + "\"";
        static const std::regex bad("(^|[^A-Za-z])(nan|inf)([^A-Za-z]|$)|2147483647|2147483648");
        if (p.kind == RecordedPrimitive::Text && std::regex_search(p.text, bad))
            faults += "\n  text \"" + p.text + "\"";
    }
    return faults;
}

// The values the rings of a polar grid are labelled with.
std::vector<double> RingValues(const CRecordingCanvas& dc)
{
    std::vector<double> values;
    for (const RecordedPrimitive* t : dc.OfKind(RecordedPrimitive::Text)) {
        // The spokes' labels end in a blank; the rings' are a number alone.
        char* end = nullptr;
        const double v = std::strtod(t->text.c_str(), &end);
        if (end != t->text.c_str() && *end == '\0')
            values.push_back(v);
    }
    return values;
}

std::unique_ptr<CModelo> Model(const CFotometria& f, double lampFlux)
{
    auto m = std::make_unique<CModelo>(f);
    m->m_strFileName = "peak.ldt";
    m->m_nAreaLength = 500;
    m->m_nAreaWidth = 200;
    m->m_aLamps.clear();
    auto lamp = std::make_unique<CLampara>();
    lamp->m_nCount = 1;
    lamp->m_dLampFlux = lampFlux;
    m->m_aLamps.push_back(std::move(lamp));
    return m;
}

} // namespace

TEST(ExtremePeaks, PagesAndPreviewScaleInDoubles)
{
    for (double peak : kPeaks) {
        SCOPED_TRACE(peak);
        auto f = Downlight(peak, 0.1);
        f->m_bHasData = true;
        CGraphFotomet graph;
        graph.SetFotometria(f.get());
        for (int mode : {0, 1}) {
            C2DViewOptions options;
            options.mode = mode;
            options.ResetAngles(graph);
            CRecordingCanvas dc;
            Draw2DView(dc, graph, options, {0, 0, 800, 600});
            EXPECT_EQ(Faults(dc), "");
            // Rings every step up to the peak, labelled with its multiples.
            const double step = CGraphFotomet::PolarRingStep(peak);
            EXPECT_GT(step, peak / 10);
            EXPECT_GE(dc.OfKind(RecordedPrimitive::Arc).size(), 10u);
            const std::vector<double> rings = RingValues(dc);
            EXPECT_FALSE(rings.empty());
            for (double v : rings) {
                // Three significant digits for the largest.
                const double k = v / step;
                EXPECT_NEAR(k, std::round(k), 0.005 * k) << v;
                EXPECT_LE(v, 2 * peak) << v;
            }
            EXPECT_EQ(dc.OfKind(RecordedPrimitive::Polyline).size(), 3u);
        }

        DrawRect grid{0, 0, 400, 300};
        CRecordingCanvas cartesian;
        graph.DrawCartesianGrid(cartesian, grid);
        graph.DrawCartesianCurve(cartesian, true, grid.left, grid.top, grid.right, grid.bottom);
        graph.DrawGridLabels(cartesian);
        EXPECT_EQ(Faults(cartesian), "");
        EXPECT_GE(CGraphFotomet::CartesianValueStep(peak) * 6, peak);
        // The curve reaches its peak within the grid.
        const auto curve = cartesian.OfKind(RecordedPrimitive::Polyline);
        ASSERT_EQ(curve.size(), 1u);
        int top = grid.bottom;
        for (const DrawPoint& p : curve[0]->points)
            top = std::min(top, p.y);
        EXPECT_GE(top, grid.top);
        EXPECT_LT(top, grid.bottom - grid.Height() / 2);

        // The zone diagram, also with a lamp flux beyond every zone's range.
        for (double lamp : {1000.0, 1e308}) {
            stZoneLumens zones;
            std::string rating;
            f->GetLCSZoneLumens(false, rating, lamp, zones);
            for (int lcsMode : {0, 1, 2}) {
                CRecordingCanvas lcs;
                DrawLCSView(lcs, true, zones, lcsMode, nullptr, {0, 0, 400, 300});
                EXPECT_EQ(Faults(lcs), "") << lamp << " mode " << lcsMode;
            }
        }
    }
}

TEST(ExtremePeaks, SheetsScaleInDoubles)
{
    stCalcSettings settings;
    settings.m_mRoadTable = LoadRTable(FixturePath("../../data/rtables"), kDefaultRoadClass);
    const SheetPageSetup page = LandscapeA4(300);
    for (double peak : kPeaks) {
        SCOPED_TRACE(peak);
        auto f = Downlight(peak, 0.1);
        f->m_bHasData = true;
        auto model = Model(*f, 1000);
        auto check = [&](CCaractOstel& sheet, const char* what) {
            sheet.SetModel(model.get());
            sheet.Open(settings);
            for (int n = 1; n <= sheet.PageCount(); ++n) {
                CRecordingCanvas dc(CanvasKind::Printer);
                sheet.DrawPage(dc, page, n);
                EXPECT_EQ(Faults(dc), "") << what << " page " << n;
            }
            CRecordingCanvas table(CanvasKind::Printer);
            sheet.DrawTablePage(table, page);
            EXPECT_EQ(Faults(table), "") << what << " table";
        };
        CCaractInterior interior;
        check(interior, "interior");
        CCaractProyeccion floodlight;
        check(floodlight, "floodlight");
        CCaractViario road;
        check(road, "road");
    }
}
