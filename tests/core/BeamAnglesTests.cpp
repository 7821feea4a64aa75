#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "calc/BeamAngles.h"
#include "model/AngleSystems.h"
#include "platform/Numbers.h"
#include "tests/core/PhotometryTestUtil.h"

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

TEST(NemaType, SpreadsCutToWholeDegrees)
{
    const struct
    {
        double spread;
        const char* type;
    } cases[] = {{0, "NN"},    {4.9, "NN"},  {5.0, "N"},   {10.9, "N"},   {11, "1"},
                 {18.9, "1"},  {19, "2"},    {29.9, "2"},  {30, "3"},     {46.9, "3"},
                 {47, "4"},    {70.9, "4"},  {71, "5"},    {100.9, "5"},  {101, "6"},
                 {130.9, "6"}, {131, "7"},   {180.9, "7"}, {181, "*"},    {-40, "3"}};
    for (const auto& c : cases)
        EXPECT_EQ(NemaType(c.spread), c.type) << c.spread;
}

TEST(BeamEdges, CosinePowerBeamsMeetTheirAnalyticBeamAngles)
{
    // Beam angle 2 acos(0.5^(1/n)): 120, 90, 65.53, 42.17 degrees.
    const struct
    {
        double n, beam;
        const char* nema;
    } cases[] = {{1, 120.0, "6"}, {2, 90.0, "5"}, {4, 65.53, "4"}, {10, 42.17, "3"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        EXPECT_NEAR(2 * std::acos(std::pow(0.5, 1 / c.n)) / kDegToRad, c.beam, 0.005);
        CFotometria f;
        SetCosineBeam(f, c.n);
        // Linear interpolation between samples 2.5 degrees apart.
        const stBeamEdges h = f.GetBeamEdgesH(0.5, 1000.0);
        EXPECT_NEAR(h.dHigh - h.dLow, c.beam, 0.15);
        EXPECT_NEAR(h.dHigh, -h.dLow, 1e-9);
        const stBeamEdges v = f.GetBeamEdgesV(0.5, 0.0, 1000.0);
        EXPECT_NEAR(v.dHigh - v.dLow, c.beam, 0.15);
        EXPECT_NEAR(v.dLow, h.dLow, 1e-6);

        const stFloodlightFigures r = f.GetFloodlightFigures();
        EXPECT_EQ(r.strNema, std::string(c.nema) + " X " + c.nema);
        EXPECT_EQ(r.strHorizontal50, FormatC("%5.1lf x %5.1lf", h.dLow, h.dHigh));
    }
}

TEST(BeamEdges, NemaTextPutsTheVerticalTypeFirst)
{
    // A flat-topped beam 40 degrees high (|V| < 20) and 80 wide (|H| < 40).
    // Its peak position is the last sample of the top, just inside the
    // right and upper flanks: those edges are found all the same.
    CFotometria f;
    SetTypeB(f, [](double H, double V) { return 500.0 * Ramp(H, 40) * Ramp(V, 20); });
    const stFloodlightFigures r = f.GetFloodlightFigures();
    EXPECT_NEAR(r.horizontal50.dLow, -40.0, 1e-9);
    EXPECT_NEAR(r.horizontal50.dHigh, 40.0, 1e-9);
    EXPECT_NEAR(r.vertical50.dLow, -20.0, 1e-9);
    EXPECT_NEAR(r.vertical50.dHigh, 20.0, 1e-9);
    EXPECT_EQ(r.strNema, "3 X 5");
    EXPECT_EQ(r.strHorizontal50, "-40.0 x  40.0");
    EXPECT_EQ(r.strVertical50, "-20.0 x  20.0");

    // The comparison table's 10 % texts: vertical first, then horizontal.
    // The flanks fall to 0 between the samples at 20 and 22.5 (40 and
    // 42.5), so the sampled crossings lie at 22 and 42.
    std::string vertical, horizontal;
    f.GetBeamText10(vertical, horizontal);
    EXPECT_EQ(vertical, "-22.0 x  22.0");
    EXPECT_EQ(horizontal, "-42.0 x  42.0");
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
    EXPECT_NEAR(h.dLow, -10.0, 1e-9);
    EXPECT_GT(h.dHigh, 60.0);
    // From the end of the line the first sample above 500 is the lobe's
    // 600 at 62.5; the next, at 65, holds 300.
    EXPECT_NEAR(h.dHigh, 62.5 + 2.5 * 100.0 / 300.0, 1e-9);
}

TEST(BeamEdges, PeakAtTheFirstSampleHasNoLeftEdge)
{
    // A type-C table whose only light lies at gamma 180 in C 270, that is
    // at H = -180: the peak is the first sample of the line.
    CFotometria f;
    SetTable(f, Steps(0, 270, 90), Steps(0, 180, 5), [](double C, double g) {
        return C == 270 && g >= 170 ? 100.0 * (g - 170) / 10 : 0.0;
    });
    const stBeamEdges h = f.GetBeamEdgesH(0.5, 100.0);
    EXPECT_EQ(h.dLow, 0.0);
    EXPECT_NEAR(h.dHigh, -175.0, 1e-9);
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

    // A photometry without data: zeros and "NN" both ways.
    CFotometria empty;
    SetTable(empty, {0}, {0, 90, 180}, [](double, double) { return 0.0; });
    const stFloodlightFigures r = empty.GetFloodlightFigures();
    EXPECT_EQ(r.strHorizontal50, "  0.0 x   0.0");
    EXPECT_EQ(r.strVertical50, "  0.0 x   0.0");
    EXPECT_EQ(r.strNema, "NN X NN");
    EXPECT_EQ(r.strDownwardLOR, "  0.0 %");
}
