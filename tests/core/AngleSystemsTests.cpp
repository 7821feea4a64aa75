/*
 * Checks the two conversions between the C-gamma and the B (H, V) angle systems: exact values on
 * the axes, and a grid of directions sent there and back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "model/AngleSystems.h"

TEST(AngleSystemsTest, TypeCToTypeBAtTheAxes)
{
    // Each row is an input C and gamma with the V and H expected. For example, C 90 at gamma 90
    // gives H 90 and V 0, and C 180 at gamma 90 gives V -90 and H 0.
    struct Case {
        double C, gamma, V, H;
    } cases[] = {
        {0, 0, 0, 0},    {90, 90, 0, 90},   {0, 90, 90, 0},  {180, 90, -90, 0},
        {270, 90, 0, -90}, {0, 180, 0, 180}, {90, 45, 0, 45}, {0, 45, 45, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "C " << c.C << " gamma " << c.gamma);
        double V = NAN;
        double H = NAN;
        TypeCToTypeB(c.C, c.gamma, V, H);
        EXPECT_NEAR(V, c.V, 1e-12);
        EXPECT_NEAR(H, c.H, 1e-12);
    }

    // Horizontal directions in the C0-C180 plane lie in H = 0 exactly,
    // not at the angle that rounding of sin 180 degrees would give.
    double V = 0;
    // H starts at 1 and V at 0, so the exact checks below prove that the call itself wrote a plain
    // zero.
    double H = 1;
    TypeCToTypeB(180, 90, V, H);
    EXPECT_EQ(H, 0.0);
    EXPECT_EQ(V, -90.0);
    TypeCToTypeB(0, 90, V, H);
    EXPECT_EQ(H, 0.0);
}

TEST(AngleSystemsTest, TypeBToTypeCAtTheAxes)
{
    struct Case {
        double H, V, gamma, C;
    } cases[] = {
        {0, 0, 0, 0}, {90, 0, 90, 90}, {0, 90, 90, 0}, {0, -90, 90, 180}, {-90, 0, 90, -90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "H " << c.H << " V " << c.V);
        double gamma = NAN;
        double C = NAN;
        TypeBToTypeC(c.H, c.V, gamma, C);
        EXPECT_NEAR(gamma, c.gamma, 1e-12);
        EXPECT_NEAR(C, c.C, 1e-12);
    }
    // Both outputs start at 1, so exact zeros can only come from the call.
    double gamma = 1;
    double C = 1;
    TypeBToTypeC(0, 0, gamma, C);
    EXPECT_EQ(gamma, 0.0);
    EXPECT_EQ(C, 0.0);
}

TEST(AngleSystemsTest, RoundTripKeepsTheDirection)
{
    // The grid has 49 C values (-180 to 180 in steps of 7.5) and 36 gamma values (2.5 to 177.5 in
    // steps of 5). The poles, gamma 0 and 180, are left out because C has no meaning there.
    for (double C = -180; C <= 180; C += 7.5) {
        for (double gamma = 2.5; gamma < 180; gamma += 5) {
            double V = 0;
            double H = 0;
            double gamma2 = 0;
            double C2 = 0;
            TypeCToTypeB(C, gamma, V, H);
            EXPECT_LE(std::fabs(V), 90.0);
            EXPECT_LE(std::fabs(H), 180.0);
            TypeBToTypeC(H, V, gamma2, C2);
            EXPECT_NEAR(gamma2, gamma, 1e-9) << "C " << C << " gamma " << gamma;
            // C comes back in -180..180; -180 and 180 are the same plane.
            const double dC = std::remainder(C2 - C, 360.0);
            // For example, C 180 that comes back as -180 gives remainder(-360, 360) = 0 and
            // passes.
            EXPECT_NEAR(dC, 0.0, 1e-9) << "C " << C << " gamma " << gamma;
        }
    }
}
