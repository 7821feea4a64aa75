// What the 2D and LCS pages draw and show, without their windows.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "diagrams/DiagramPages.h"
#include "model/Lampara.h"
#include "tests/diagrams/DiagramTestUtil.h"

using namespace diag;

TEST(DiagramPages, FontHeightFollowsTheAreaWidth)
{
    const struct
    {
        int width, height;
    } cases[] = {{300, 10}, {450, 15}, {570, 19}, {599, 19}, {600, 20}, {900, 20}};
    // The height is the width divided by 30 and truncated, at most 20. So 599 gives 19 and 900
    // stays at 20.
    for (const auto& c : cases)
        EXPECT_EQ(DiagramFontHeight(c.width), c.height) << c.width;
    // Even a width whose thirtieth truncates to 0 gets a font of positive height.
    EXPECT_GT(DiagramFont(10).height, 0);
}

TEST(DiagramPages, TypedAnglesAreReducedAndOpposed)
{
    const struct
    {
        int typed, angle, opposite;
    } cases[] = {{400, 40, 220}, {200, 200, 20}, {720, 0, 180}, {359, 359, 179}, {-30, -30, 150}};
    // Typed angles are reduced modulo 360 keeping their sign, and the opposite is 180 more,
    // reduced again. So 400 gives 40 and 220, 359 gives 359 and 179 (539 less 360), and -30 gives
    // -30 and 150.
    for (const auto& c : cases) {
        C2DViewOptions o;
        o.angles[1] = c.typed;
        o.NormaliseAngles();
        EXPECT_EQ(o.angles[1], c.angle) << c.typed;
        EXPECT_EQ(o.opposite[1], c.opposite) << c.typed;
    }
}

TEST(DiagramPages, ModeChangeResetsAnglesToTheMaximum)
{
    // The only peak is 500 at C 90, gamma 35, so the reset has a single maximum to find.
    auto f = MakePhotometry([](double C, double g) { return C == 90 && g == 35 ? 500.0 : 10.0; });
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    C2DViewOptions o;
    EXPECT_FALSE(o.show[3]);   // curve 4 starts off
    o.angles[0] = 12;
    o.mode = 1;
    // In cone mode the first angle is the gamma of the maximum, and any typed angle is dropped: 12
    // becomes 0.
    o.ResetAngles(graph);
    EXPECT_EQ(o.firstAngle, 35);
    EXPECT_EQ(o.angles[0], 0);
    EXPECT_EQ(o.opposite[2], 225);
    o.mode = 0;
    o.ResetAngles(graph);
    // In plane mode the first angle is the C-plane of the maximum.
    EXPECT_EQ(o.firstAngle, 90);
}

TEST(DiagramPages, TwoDViewDrawsCurvesShownAndCaptionOnlyOnPictures)
{
    auto f = Downlight(200, 0.2);
    CGraphFotomet graph;
    graph.SetFotometria(f.get());
    C2DViewOptions o;
    const DrawRect area{7, 33, 607, 433};
    // The same options drawn on screen and as a picture: both must draw the same curves, and only
    // the picture gets a caption.
    for (CanvasKind kind : {CanvasKind::Screen, CanvasKind::Picture}) {
        CRecordingCanvas dc(kind);
        Draw2DView(dc, graph, o, area);
        ASSERT_EQ(dc.Primitives()[0].kind, RecordedPrimitive::Fill);
        EXPECT_EQ(dc.Primitives()[0].rect, area);
        // A 600-wide area gives a font of height 20, as the width rule above yields.
        EXPECT_EQ(dc.Primitives()[0].font.height, 20);
        // Curves 1 to 3 in their colours, in order.
        auto curves = dc.OfKind(RecordedPrimitive::Polyline);
        ASSERT_EQ(curves.size(), 3u);
        EXPECT_EQ(curves[0]->pen.colour, (Rgb{0, 0, 255}));
        EXPECT_EQ(curves[1]->pen.colour, (Rgb{255, 0, 0}));
        EXPECT_EQ(curves[2]->pen.colour, (Rgb{0, 128, 0}));
        const RecordedPrimitive* caption = dc.FindText("Orvanta");
        if (kind == CanvasKind::Picture) {
            ASSERT_NE(caption, nullptr);
            // The caption stands at the area's top-left corner, not at the origin, and in a
            // smaller font of 16.
            EXPECT_EQ(caption->points[0], (DrawPoint{7, 33}));
            EXPECT_EQ(caption->font.height, 16);
        } else {
            EXPECT_EQ(caption, nullptr);
        }
        // The canvas keeps the caller's font.
        EXPECT_EQ(dc.GetFont().height, DrawFont().height);
    }
    // Cone mode draws cones.
    o.mode = 1;
    // With curves 2 and 3 hidden, only curve 1 is left to draw.
    o.show[1] = o.show[2] = false;
    CRecordingCanvas dc;
    Draw2DView(dc, graph, o, area);
    auto curves = dc.OfKind(RecordedPrimitive::Polyline);
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_EQ(curves[0]->points.size(), 74u);
}

TEST(DiagramPages, NoPhotometryFillsWhiteAndDrawsNothingElse)
{
    CGraphFotomet graph;
    C2DViewOptions o;
    CRecordingCanvas dc(CanvasKind::Picture);
    // With no photometry set, the whole page is one white fill.
    Draw2DView(dc, graph, o, {0, 0, 300, 200});
    ASSERT_EQ(dc.Primitives().size(), 1u);
    EXPECT_EQ(dc.Primitives()[0].kind, RecordedPrimitive::Fill);
    EXPECT_EQ(dc.Primitives()[0].fill, kWhite);

    // Clear empties the recording, so one canvas serves the LCS check as well.
    dc.Clear();
    DrawLCSView(dc, false, stZoneLumens(), 0, nullptr, {0, 0, 300, 200});
    ASSERT_EQ(dc.Primitives().size(), 1u);
    EXPECT_EQ(dc.Primitives()[0].kind, RecordedPrimitive::Fill);
}

TEST(DiagramPages, LcsLinesByMode)
{
    // Each table cell is 300 at C 90 below the horizontal, 100 elsewhere below it, and 10 above.
    auto f = MakePhotometry([](double C, double g) { return g <= 90 ? (C == 90 ? 300.0 : 100.0) : 10.0; });
    // Lamp sets of no flux are taken as 1000 lm.
    f->m_aLamps[0]->m_dLampFlux = 0.0;
    CLcsFigures lcs = ComputeLCS(*f, 0);
    EXPECT_EQ(lcs.zones.LampLumens, 1000.0);
    EXPECT_FALSE(lcs.rating.empty());
    EXPECT_EQ(lcs.forward.substr(0, 3), "FL=");
    EXPECT_NE(lcs.forward.find(" - FVH="), std::string::npos);

    stZoneLumens& z = lcs.zones;
    z.FL = 123.44;
    z.BL = 5;
    z.UL = 0;
    z.LampLumens = 1000;
    z.Total = 500;
    // Mode 2 shows lumens with one decimal, mode 0 shares of the lamp lumens, and mode 1 shares of
    // the total. So FL of 123.44 reads 123.4, 12.3% (of 1000) and 24.7% (of 500).
    FormatLCSLines(lcs, 2);
    EXPECT_EQ(lcs.forward.substr(0, 11), "FL=123.4 - ");
    EXPECT_EQ(lcs.back.substr(0, 9), "BL=5.0 - ");
    FormatLCSLines(lcs, 0);
    EXPECT_EQ(lcs.forward.substr(0, 12), "FL= 12.3% - ");
    // Shares are padded to five characters, so 0 reads "  0.0%".
    EXPECT_EQ(lcs.uplight.substr(0, 9), "UL=  0.0%");
    FormatLCSLines(lcs, 1);
    EXPECT_EQ(lcs.forward.substr(0, 9), "FL= 24.7%");
    // A zero total gives a dash for every figure in mode 1 rather than dividing by it.
    z.Total = 0;
    FormatLCSLines(lcs, 1);
    EXPECT_EQ(lcs.forward, "FL=- - FM=- - FH=- - FVH=-");

    // A lamp set of 3000 lm gives three times the lumens of 1000 lm.
    const double perKlm = ComputeLCS(*f, 2).zones.FL;
    auto lamp = std::make_unique<CLampara>();
    lamp->m_nCount = 2;
    lamp->m_dLampFlux = 3000;
    f->m_aLamps.push_back(std::move(lamp));
    CLcsFigures scaled = ComputeLCS(*f, 2);
    // Once a lamp set has flux, the 1000 lm fallback stops: the sets give 3000 lm.
    EXPECT_EQ(scaled.zones.LampLumens, 3000.0);
    // The tolerance is relative to the figure, so it holds whatever its size.
    EXPECT_NEAR(scaled.zones.FL, 3 * perKlm, 1e-9 * perKlm);
}

TEST(DiagramPages, LcsFiguresOfAMillionOrMoreKeepEveryZoneOnItsLine)
{
    // An absolute file of 1 lm a lamp under 2e6 cd: zones of tens of
    // millions of per cent. The page has room for six figures with a
    // decimal; larger figures take three significant digits, so that the
    // line still holds FVH and BVH, which decide the rating.
    auto f = MakePhotometry([](double, double g) { return g <= 90 ? 2e9 : 0.0; });
    f->m_aLamps[0]->m_dLampFlux = 1.0;
    const struct
    {
        int mode;
        const char* widest;   // a figure of six digits as the mode shows it
    } modes[] = {{0, "123456.7%"}, {1, "123456.7%"}, {2, "123456.7"}};
    for (const auto& m : modes) {
        SCOPED_TRACE(m.mode);
        CLcsFigures lcs = ComputeLCS(*f, m.mode);
        // Shares of 7e7 % in the mode's base (7e7 lm in lumens).
        const double base = m.mode == 0 ? lcs.zones.LampLumens : m.mode == 1 ? lcs.zones.Total : 100.0;
        lcs.zones.FVH = lcs.zones.BVH = 7e5 * base;
        FormatLCSLines(lcs, m.mode);
        for (const std::string* line : {&lcs.forward, &lcs.back, &lcs.uplight}) {
            std::size_t at = 0;
            // Each figure runs from an '=' to the next " - ", or to the end of the line for the
            // last one.
            while ((at = line->find('=', at)) != std::string::npos) {
                const std::size_t end = line->find(" - ", at);
                const std::string figure = line->substr(at + 1, end == std::string::npos ? end : end - at - 1);
                EXPECT_LE(figure.size(), std::strlen(m.widest)) << *line;
                // When the last figure's end is npos, the next find from npos returns npos and the
                // loop stops.
                at = end;
            }
        }
        // Three significant digits with trailing zeros dropped: 7e7 reads 7e+07.
        EXPECT_NE(lcs.forward.find("FVH=7e+07"), std::string::npos) << lcs.forward;
        EXPECT_NE(lcs.back.find("BVH=7e+07"), std::string::npos) << lcs.back;
    }
    // Below a million the figures keep their decimal.
    stZoneLumens z;
    z.LampLumens = 1000;
    // Mode 2 drops the format's percent sign, while mode 0 keeps it.
    EXPECT_EQ(CGraphFotomet::ZoneText(999999.94, z, 2, "%5.1lf%%"), "999999.9");
    EXPECT_EQ(CGraphFotomet::ZoneText(1234567, z, 2, "%5.1lf%%"), "1.23e+06");
    EXPECT_EQ(CGraphFotomet::ZoneText(12345678, z, 0, "%.1lf%%"), "1.23e+06%");
}

TEST(DiagramPages, LcsViewUsesTheButtonColoursAndCaptionsPictures)
{
    stZoneLumens z;
    z.FL = 100;
    z.BL = 50;
    z.MaxZone = 100;
    z.LampLumens = 1000;
    Rgb drawerOrder[10];
    for (int button = 0; button < 10; ++button)
        drawerOrder[kLcsButtonToDrawer[button]] = Rgb{std::uint8_t(10 + button), 0, 0};
    CRecordingCanvas dc(CanvasKind::Picture);
    const DrawRect area{220, 30, 620, 330};
    DrawLCSView(dc, true, z, 0, drawerOrder, area);
    auto pies = dc.OfKind(RecordedPrimitive::Pie);
    ASSERT_FALSE(pies.empty());
    EXPECT_EQ(pies[0]->brush.colour, (Rgb{10, 0, 0}));   // FL: the first button
    EXPECT_EQ(pies[4]->brush.colour, (Rgb{14, 0, 0}));   // BL: the fifth
    const RecordedPrimitive* caption = dc.FindText("Orvanta");
    ASSERT_NE(caption, nullptr);
    // On pictures, the LCS caption is right-aligned at the area's top-right corner.
    EXPECT_EQ(caption->points[0], (DrawPoint{620, 30}));
    EXPECT_EQ(caption->hAlign, TextHAlign::Right);
}
