#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "calc/BeamAngles.h"
#include "model/AngleSystems.h"
#include "platform/Numbers.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/TestUtil.h"

namespace {

// A rotationally symmetric beam about the nadir: I = cos^n(gamma) x 1000.
void SetCosineBeam(CFotometria& f, double n)
{
    SetTable(f, {0}, Steps(0, 180, 0.5), [n](double, double g) {
        return g < 90 ? 1000.0 * std::pow(std::cos(g * kDegToRad), n) : 0.0;
    });
}

// A type-B table over H -90..90 and V -90..90 (steps of 1).
void SetTypeB(CFotometria& f, const std::function<double(double, double)>& value)
{
    SetTable(f, Steps(-90, 90, 1), Steps(-90, 90, 1), value);
    f.m_bTypeB = true;
}

// 1 inside |x| < half, falling linearly to 0 over 2 degrees around it.
double Ramp(double x, double half)
{
    return std::clamp((half + 1.0 - std::fabs(x)) / 2.0, 0.0, 1.0);
}

}  // namespace

TEST(NemaType, BinsHoldTheAngleItself)
{
    // Each type up to its bound: a spread just past a bound is the next
    // type, not cut back to whole degrees.
    const struct
    {
        double spread;
        const char* type;
    } cases[] = {{0, "NN"},    {4, "NN"},    {4.9, "N"},   {10, "N"},     {10.5, "1"},
                 {18, "1"},    {18.2, "2"},  {29, "2"},    {29.5, "3"},   {46, "3"},
                 {46.5, "4"},  {70, "4"},    {70.72, "5"}, {100, "5"},    {100.1, "6"},
                 {130, "6"},   {130.5, "7"}, {180, "7"},   {180.9, "*"},  {-40, "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(NemaType(c.spread), c.type) << c.spread;
}

TEST(BeamEdges, CosinePowerBeamsMeetTheirClosedForms)
{
    // I = cos^n(gamma): the intensity falls to a fraction q of its maximum
    // at gamma = acos(q^(1/n)), so the beam angle (50 %) is
    // 2 acos(0.5^(1/n)) and the field angle (10 %), on which NEMA classes
    // the beam, 2 acos(0.1^(1/n)). A narrow spot curves too much between
    // the 2.5-degree samples for a straight line through them.
    const struct
    {
        double n;
        const char* nema;   // from the field angle: 168.5, 101.8, 53.9, 27.4 degrees
    } cases[] = {{1, "7"}, {5, "6"}, {20, "4"}, {80, "2"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        const double beam = 2 * std::acos(std::pow(0.5, 1 / c.n)) / kDegToRad;
        const double field = 2 * std::acos(std::pow(0.1, 1 / c.n)) / kDegToRad;
        CFotometria f;
        SetCosineBeam(f, c.n);
        const stBeamEdges h = f.GetBeamEdgesH(0.5, 1000.0);
        EXPECT_NEAR(h.dHigh - h.dLow, beam, 0.05);
        EXPECT_NEAR(h.dHigh, -h.dLow, 1e-9);
        const stBeamEdges v = f.GetBeamEdgesV(0.5, 0.0, 1000.0);
        EXPECT_NEAR(v.dHigh - v.dLow, beam, 0.05);

        const stFloodlightFigures r = f.GetFloodlightFigures();
        EXPECT_NEAR(r.horizontal10.dHigh - r.horizontal10.dLow, field, 0.05);
        EXPECT_NEAR(r.vertical10.dHigh - r.vertical10.dLow, field, 0.05);
        EXPECT_EQ(r.strNema, std::string(c.nema) + " X " + c.nema);
        EXPECT_EQ(r.strHorizontal50, FormatC("%5.1lf x %5.1lf", h.dLow, h.dHigh));
    }
}

TEST(BeamEdges, NemaTypesComeFromTheFieldAngleHorizontalFirst)
{
    // A flat-topped beam 40 degrees high (|V| < 20) and 80 wide (|H| < 40)
    // whose flanks fall linearly to 0 over 2 degrees: half the maximum at
    // |V| = 20 and |H| = 40, a tenth 0.8 degrees further out. Its peak
    // position is the last sample of the top, just inside the right and
    // upper flanks: those edges are found all the same.
    CFotometria f;
    SetTypeB(f, [](double H, double V) { return 500.0 * Ramp(H, 40) * Ramp(V, 20); });
    const stFloodlightFigures r = f.GetFloodlightFigures();
    EXPECT_NEAR(r.horizontal50.dLow, -40.0, 1e-6);
    EXPECT_NEAR(r.horizontal50.dHigh, 40.0, 1e-6);
    EXPECT_NEAR(r.vertical50.dLow, -20.0, 1e-6);
    EXPECT_NEAR(r.vertical50.dHigh, 20.0, 1e-6);
    EXPECT_EQ(r.strHorizontal50, "-40.0 x  40.0");
    EXPECT_EQ(r.strVertical50, "-20.0 x  20.0");
    // Field angles 81.6 wide (type 5) and 41.6 high (type 3).
    EXPECT_NEAR(r.horizontal10.dHigh - r.horizontal10.dLow, 81.6, 1e-6);
    EXPECT_NEAR(r.vertical10.dHigh - r.vertical10.dLow, 41.6, 1e-6);
    EXPECT_EQ(r.strNemaHorizontal, "5");
    EXPECT_EQ(r.strNemaVertical, "3");
    EXPECT_EQ(r.strNema, "5 X 3");

    // The comparison table's 10 % texts: vertical first, then horizontal.
    std::string vertical, horizontal;
    f.GetBeamText10(vertical, horizontal);
    EXPECT_EQ(vertical, "-20.8 x  20.8");
    EXPECT_EQ(horizontal, "-40.8 x  40.8");
}

TEST(BeamEdges, AsymmetricFloodHasItsOwnTypeEachWay)
{
    // A type-C flood, cos^5 across (C 90 / C 270) and cos^80 along
    // (C 0 / C 180), the intensity between the planes following the
    // elliptical blend of the two exponents. Field angles 101.8 (type 6)
    // horizontally and 27.4 (type 2) vertically.
    CFotometria f;
    SetTable(f, Steps(0, 360, 5), Steps(0, 180, 0.5), [](double C, double g) {
        if (g >= 90)
            return 0.0;
        const double s = std::sin(C * kDegToRad), co = std::cos(C * kDegToRad);
        const double n = 1.0 / (s * s / 5.0 + co * co / 80.0);
        return 1000.0 * std::pow(std::cos(g * kDegToRad), n);
    });
    const stFloodlightFigures r = f.GetFloodlightFigures();
    EXPECT_NEAR(r.horizontal10.dHigh - r.horizontal10.dLow,
                2 * std::acos(std::pow(0.1, 1 / 5.0)) / kDegToRad, 0.05);
    EXPECT_NEAR(r.vertical10.dHigh - r.vertical10.dLow,
                2 * std::acos(std::pow(0.1, 1 / 80.0)) / kDegToRad, 0.05);
    EXPECT_EQ(r.strNema, "6 X 2");
}

TEST(BeamEdges, OutermostCrossingsFromTheEndsOfTheLine)
{
    // Main beam at H 0 and a side lobe above half the maximum around H 60:
    // the right edge lies beyond the lobe, not near the main beam.
    CFotometria f;
    SetTypeB(f, [](double H, double V) {
        return (1000.0 * Ramp(H, 10) + 600.0 * Ramp(H - 60, 5)) * Ramp(V, 10);
    });
    const stBeamEdges h = f.GetBeamEdgesH(0.5, 1000.0);
    EXPECT_NEAR(h.dLow, -10.0, 1e-6);
    EXPECT_GT(h.dHigh, 60.0);
    // The lobe falls from 600 to 0 between H 64 and 66: 500 at 64 + 1/3.
    EXPECT_NEAR(h.dHigh, 64.0 + 1.0 / 3.0, 1e-6);
}

TEST(BeamEdges, PeakAtTheEndOfTheLineIsMeasuredWhole)
{
    // A type-C table whose only light lies at gamma 180 in C 270, that is
    // at H = -180, the first sample of the horizontal line: the beam is
    // measured round the back, from -180 to -175.
    CFotometria f;
    SetTable(f, Steps(0, 270, 90), Steps(0, 180, 5), [](double C, double g) {
        return C == 270 && g >= 170 ? 100.0 * (g - 170) / 10 : 0.0;
    });
    const stBeamEdges h = f.GetBeamEdgesH(0.5, 100.0);
    EXPECT_NEAR(h.dLow, -180.0, 0.01);
    EXPECT_NEAR(h.dHigh, -175.0, 1e-9);

    // An uplight, cos^20 about the zenith: its peak is the end of both
    // lines' spans, and its beam and field angles are those of the same
    // beam pointing down.
    CFotometria up;
    SetTable(up, {0}, Steps(0, 180, 0.5), [](double, double g) {
        return g > 90 ? 1000.0 * std::pow(std::cos((180 - g) * kDegToRad), 20) : 0.0;
    });
    const stFloodlightFigures r = up.GetFloodlightFigures();
    const double beam = 2 * std::acos(std::pow(0.5, 1 / 20.0)) / kDegToRad;
    const double field = 2 * std::acos(std::pow(0.1, 1 / 20.0)) / kDegToRad;
    // Horizontally about H = -180, vertically about V = 0 of the B-plane
    // through the zenith.
    EXPECT_NEAR(r.horizontal50.dHigh - r.horizontal50.dLow, beam, 0.05);
    EXPECT_NEAR(r.horizontal50.dLow + r.horizontal50.dHigh, -360.0, 0.05);
    EXPECT_NEAR(r.vertical50.dHigh - r.vertical50.dLow, beam, 0.05);
    EXPECT_NEAR(r.vertical50.dLow + r.vertical50.dHigh, 0.0, 0.05);
    for (const stBeamEdges* e : {&r.horizontal10, &r.vertical10})
        EXPECT_NEAR(e->dHigh - e->dLow, field, 0.05);
    EXPECT_EQ(r.strNema, "4 X 4");
}

TEST(BeamEdges, BeamPastAPoleIsFollowedIntoTheOppositePlane)
{
    // A wide downlight still at 15.6 % of its maximum at gamma 90 in every
    // plane: I = cos(0.9 gamma) up to gamma 100. Its field reaches gamma
    // 84.26 / 0.9 = 93.62, past the poles of the vertical line (V = +-90).
    CFotometria f;
    SetTable(f, {0}, Steps(0, 180, 0.5), [](double, double g) {
        return g <= 100 ? 1000.0 * std::cos(0.9 * g * kDegToRad) : 0.0;
    });
    const stFloodlightFigures r = f.GetFloodlightFigures();
    const double field = 2 * std::acos(0.1) / kDegToRad / 0.9;
    EXPECT_NEAR(r.vertical10.dHigh - r.vertical10.dLow, field, 0.05);
    EXPECT_NEAR(r.horizontal10.dHigh - r.horizontal10.dLow, field, 0.05);
    EXPECT_EQ(r.strNemaVertical, "*");
}

TEST(BeamEdges, NoWidthIsNegativeOrBeyondATurn)
{
    // A batten lighting up as much as down, dipping to 20 % sideways: the
    // light goes round the back of every line, and the beam is the lobe
    // about the peak, each way to the nearest crossing.
    CFotometria batten;
    SetTable(batten, {0}, Steps(0, 180, 0.5),
             [](double, double g) { return 1000.0 * (0.6 + 0.4 * std::cos(2 * g * kDegToRad)); });
    const stFloodlightFigures b = batten.GetFloodlightFigures();
    const double beam = std::acos(-0.25) / kDegToRad;   // 0.6 + 0.4 cos 2g = 0.5
    EXPECT_NEAR(b.horizontal50.dHigh - b.horizontal50.dLow, beam, 0.05);
    EXPECT_NEAR(b.vertical50.dHigh - b.vertical50.dLow, beam, 0.05);
    // It never falls to 10 % (20 % sideways): no field edges, no type.
    std::string vertical10, horizontal10;
    batten.GetBeamText10(vertical10, horizontal10);
    EXPECT_EQ(vertical10, "-");
    EXPECT_EQ(horizontal10, "-");
    EXPECT_EQ(b.strNema, "* X *");

    // A bare lamp never falls to any threshold: no edges to show, no
    // number that looks measured.
    CFotometria bare;
    SetTable(bare, {0}, Steps(0, 180, 5), [](double, double) { return 100.0; });
    const stFloodlightFigures r = bare.GetFloodlightFigures();
    for (const stBeamEdges* e : {&r.horizontal50, &r.vertical50, &r.horizontal10, &r.vertical10})
        EXPECT_NEAR(e->dHigh - e->dLow, 360.0, 1e-9);
    EXPECT_EQ(r.strHorizontal50, "-");
    EXPECT_EQ(r.strVertical50, "-");
    EXPECT_EQ(r.strNema, "* X *");
    std::string vertical, horizontal;
    bare.GetBeamText10(vertical, horizontal);
    EXPECT_EQ(vertical, "-");
    EXPECT_EQ(horizontal, "-");

    // Whatever the light, every width lies within a turn.
    const std::function<double(double, double)> shapes[] = {
        [](double C, double g) { return g > 150 ? 500.0 : C == 90 ? 100.0 : 0.0; },
        [](double C, double g) { return 100.0 + 50 * std::cos(C * kDegToRad) * std::sin(g * kDegToRad); },
        [](double, double g) { return g < 5 || g > 175 ? 1000.0 : 10.0; },
    };
    for (const auto& shape : shapes) {
        CFotometria f;
        SetTable(f, Steps(0, 345, 15), Steps(0, 180, 5), shape);
        const stFloodlightFigures s = f.GetFloodlightFigures();
        for (const stBeamEdges* e : {&s.horizontal50, &s.vertical50, &s.horizontal10, &s.vertical10}) {
            EXPECT_GE(e->dHigh - e->dLow, 0.0);
            EXPECT_LE(e->dHigh - e->dLow, 360.0);
        }
    }
}

TEST(BeamEdges, LineBelowTheThresholdGivesZeros)
{
    // The maximum lies high above the horizontal line, which stays under
    // 10 % of it: both horizontal 10 % edges read 0.0.
    CFotometria f;
    SetTypeB(f, [](double H, double V) { return 1000.0 * Ramp(H, 10) * Ramp(V - 60, 5); });
    std::string vertical, horizontal;
    f.GetBeamText10(vertical, horizontal);
    EXPECT_EQ(horizontal, "  0.0 x   0.0");
    EXPECT_NE(vertical, "  0.0 x   0.0");

    // A photometry without light has no beam: no edges, no type.
    CFotometria empty;
    SetTable(empty, {0}, {0, 90, 180}, [](double, double) { return 0.0; });
    const stFloodlightFigures r = empty.GetFloodlightFigures();
    EXPECT_EQ(r.strHorizontal50, "-");
    EXPECT_EQ(r.strVertical50, "-");
    EXPECT_EQ(r.strNema, "-");
    EXPECT_EQ(r.strDownwardLOR, "  0.0 %");
    empty.GetBeamText10(vertical, horizontal);
    EXPECT_EQ(vertical, "-");
    EXPECT_EQ(horizontal, "-");
}

TEST(BeamEdges, EveryCorpusFileGivesWidthsWithinATurn)
{
    // Spots, uplights, battens, asymmetric road luminaires and type-B
    // floodlights as their makers measured them: every width lies between
    // 0 and a turn, and a line that never falls to its threshold shows no
    // edges rather than a figure that looks measured.
    const std::vector<std::string> files = CorpusPhotometryFiles();
    if (files.empty())
        GTEST_SKIP() << "corpus not found; ../shared/corpus is needed";
    int faulty = 0;
    for (const std::string& path : files) {
        CFotometria f;
        f.m_strFileName = std::filesystem::path(path).filename().string();
        if (!f.Load(std::filesystem::path(path).parent_path().string()))
            continue;   // files that must be refused are another test's
        const stFloodlightFigures r = f.GetFloodlightFigures();
        std::string faults;
        const struct
        {
            const char* what;
            const stBeamEdges& edges;
        } lines[] = {{"horizontal 50 %", r.horizontal50}, {"vertical 50 %", r.vertical50},
                     {"horizontal 10 %", r.horizontal10}, {"vertical 10 %", r.vertical10}};
        for (const auto& line : lines) {
            const double width = line.edges.dHigh - line.edges.dLow;
            if (width < 0.0 || width > 360.0 || (line.edges.bBounded && width >= 360.0))
                faults += FormatC(" %s %.2f x %.2f;", line.what, line.edges.dLow, line.edges.dHigh);
        }
        std::string vertical10, horizontal10;
        f.GetBeamText10(vertical10, horizontal10);
        for (const auto& [text, edges] : {std::pair<const std::string&, const stBeamEdges&>{vertical10, r.vertical10},
                                          {horizontal10, r.horizontal10}})
            if ((text == "-") == edges.bBounded && f.EmitsLight())
                faults += " 10 % text \"" + text + "\" against the edges;";
        if (!faults.empty() && ++faulty <= 10)
            ADD_FAILURE() << path << ":" << faults;
    }
    EXPECT_EQ(faulty, 0);
}
