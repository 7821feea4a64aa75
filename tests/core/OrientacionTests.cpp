#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "calc/Orientacion.h"
#include "model/Modelo.h"
#include "platform/Exceptions.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

constexpr double kDeg = 0.017453292519943295;
constexpr double kTol = 1e-9;

// A rotationally symmetric model (one C-plane) whose intensity over gamma
// 0, 2.5, ..., 180 is given by `curve`.
void FillModel(CModelo& model, const std::function<double(double)>& curve)
{
    SetTable(model, {0}, Steps(0, 180, 2.5), [&](double, double g) { return curve(g); });
}

// Equal as directions: C = 180 and C = -180 are the same plane.
void ExpectSameAngle(double actual, double expected)
{
    EXPECT_NEAR(std::remainder(actual - expected, 2 * M_PI), 0.0, kTol) << actual << " vs " << expected;
}

struct Placement
{
    double x, y, z;
    double azimuth, rotation, tilt;
};

COrientacion Make(const Placement& p)
{
    COrientacion o;
    o.m_dPosX = p.x;
    o.m_dPosY = p.y;
    o.m_dPosZ = p.z;
    o.m_dAzimuth = p.azimuth;
    o.m_dRotation = p.rotation;
    o.m_dTilt = p.tilt;
    return o;
}

} // namespace

TEST(OrientacionTest, DirectionsOfPointsAroundThePlacement)
{
    struct Case {
        const char* what;
        Placement placement;
        double px, py, pz;     // the world point
        double C, gamma;       // expected, degrees; C NAN where gamma 0 leaves it open
    };
    const Case cases[] = {
        // With all angles 0 the luminaire's C 0 runs along world +x and C 90
        // along world -y; gamma 0 is straight down.
        {"below", {0, 0, 0, 0, 0, 0}, 0, 0, -1, 0, 0},
        {"above", {0, 0, 0, 0, 0, 0}, 0, 0, 1, 0, 180},
        {"level +x", {0, 0, 0, 0, 0, 0}, 1, 0, 0, 0, 90},
        {"level -y", {0, 0, 0, 0, 0, 0}, 0, -1, 0, 90, 90},
        {"level +y", {0, 0, 0, 0, 0, 0}, 0, 1, 0, -90, 90},
        {"level -x", {0, 0, 0, 0, 0, 0}, -1, 0, 0, 180, 90},
        {"down at 45 toward +x", {0, 0, 0, 0, 0, 0}, 1, 0, -1, 0, 45},
        {"moved, below", {2, 3, 4, 0, 0, 0}, 2, 3, 3, 0, 0},
        {"moved, level +x", {2, 3, 4, 0, 0, 0}, 5, 3, 4, 0, 90},
        // Azimuth 90 turns C 0 onto world +y.
        {"azimuth 90, level +y", {0, 0, 0, 90, 0, 0}, 0, 1, 0, 0, 90},
        {"azimuth 90, level +x", {0, 0, 0, 90, 0, 0}, 1, 0, 0, 90, 90},
        // Rotation 90 about the first axis turns the nadir onto world +x.
        {"rotation 90, +x", {0, 0, 0, 0, 90, 0}, 1, 0, 0, NAN, 0},
        {"rotation 90, below", {0, 0, 0, 0, 90, 0}, 0, 0, -1, 180, 90},
        // Tilt 90 raises the first axis (C 90) to the vertical and the
        // nadir onto world -y.
        {"tilt 90, -y", {0, 0, 0, 0, 0, 90}, 0, -1, 0, NAN, 0},
        {"tilt 90, above", {0, 0, 0, 0, 0, 90}, 0, 0, 1, 90, 90},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        COrientacion o = Make(c.placement);
        double C = -1, gamma = -1;
        ASSERT_TRUE(o.GetDirectionTo(C, gamma, c.px, c.py, c.pz));
        EXPECT_NEAR(gamma, c.gamma * kDeg, kTol);
        if (!std::isnan(c.C))
            ExpectSameAngle(C, c.C * kDeg);
    }
}

TEST(OrientacionTest, TransformIsARigidMotionOntoTheLuminaireFrame)
{
    const Placement placements[] = {
        {0, 0, 0, 0, 0, 0}, {1.5, -2, 8, 30, 0, 0}, {-3, 4, 6, 0, 25, 0},
        {0, 0, 10, 0, 0, -15}, {12, 7, 9, 123, -40, 17},
    };
    for (const Placement& p : placements) {
        SCOPED_TRACE(testing::Message() << "azimuth " << p.azimuth << " rotation " << p.rotation
                                        << " tilt " << p.tilt);
        COrientacion o = Make(p);
        const Matrix t = o.GetTransform();
        ASSERT_EQ(t.Rows(), 4);
        ASSERT_EQ(t.Cols(), 4);
        // Orthonormal axes.
        for (int a = 0; a < 3; ++a)
            for (int b = 0; b < 3; ++b) {
                double dot = 0;
                for (int k = 0; k < 3; ++k)
                    dot += t.Get(a, k) * t.Get(b, k);
                EXPECT_NEAR(dot, a == b ? 1.0 : 0.0, 1e-12);
            }
        EXPECT_EQ(t.Get(3, 0), 0.0);
        EXPECT_EQ(t.Get(3, 1), 0.0);
        EXPECT_EQ(t.Get(3, 2), 0.0);
        EXPECT_EQ(t.Get(3, 3), 1.0);
        // The luminaire's own position is the origin of its frame, exactly.
        for (int r = 0; r < 3; ++r) {
            const double local = ((t.Get(r, 0) * p.x + t.Get(r, 1) * p.y) + t.Get(r, 2) * p.z) + t.Get(r, 3);
            EXPECT_EQ(local, 0.0);
        }
    }
}

TEST(OrientacionTest, OnlyTheLuminairesOwnPositionHasNoDirection)
{
    const Placement placements[] = {{0, 0, 0, 0, 0, 0}, {5, -2, 7, 30, 0, 0}, {1, 2, 3, 45, 20, 10}};
    for (const Placement& p : placements) {
        COrientacion o = Make(p);
        double C = 123, gamma = 456;
        EXPECT_FALSE(o.GetDirectionTo(C, gamma, p.x, p.y, p.z));
        EXPECT_EQ(C, 123);      // outputs untouched
        EXPECT_EQ(gamma, 456);

        // A point one unit along each horizontal axis of the luminaire is
        // level with it: gamma 90, at C 0, 90, 180 and 270.
        const Matrix t = o.GetTransform();
        const double axisC[2][2] = {{90, -90}, {0, 180}};   // local x, local y
        for (int axis = 0; axis < 2; ++axis)
            for (int sign = 0; sign < 2; ++sign) {
                const double s = sign == 0 ? 1.0 : -1.0;
                SCOPED_TRACE(testing::Message() << "axis " << axis << " sign " << s);
                ASSERT_TRUE(o.GetDirectionTo(C, gamma, p.x + s * t.Get(axis, 0),
                                             p.y + s * t.Get(axis, 1), p.z + s * t.Get(axis, 2)));
                EXPECT_NEAR(gamma, 90 * kDeg, kTol);
                ExpectSameAngle(C, axisC[axis][sign] * kDeg);
            }
    }

    // Intensity toward the own position is 0, level with it is not.
    CModelo model;
    FillModel(model, [](double) { return 50.0; });
    COrientacion o;
    o.m_pModelo = &model;
    EXPECT_EQ(o.GetRawIntensityToward(0, 0, 0), 0.0);
    EXPECT_NEAR(o.GetRawIntensityToward(1, 0, 0), 50.0, 1e-9);
    EXPECT_NEAR(o.GetRawIntensityToward(0, -1, 0), 50.0, 1e-9);
}

TEST(OrientacionTest, TransformIsRebuiltOnlyWhenThePlacementChanged)
{
    COrientacion o;   // at the origin with zero angles: still built on first use
    Matrix t = o.GetTransform();
    EXPECT_EQ(t.Get(0, 1), -1.0);   // luminaire x along world -y
    EXPECT_EQ(t.Get(1, 0), 1.0);    // luminaire y along world x
    EXPECT_EQ(t.Get(2, 2), 1.0);
    EXPECT_EQ(t.Get(1, 3), 0.0);

    o.m_dPosX = 1e-7;               // within the 1e-6 of a point comparison
    EXPECT_EQ(o.GetTransform().Get(1, 3), 0.0);

    o.m_dAzimuth = 1e-9;            // any change of an angle rebuilds
    EXPECT_NEAR(o.GetTransform().Get(1, 3), -1e-7, 1e-15);

    o.m_dPosX = 2.0;
    EXPECT_NEAR(o.GetTransform().Get(1, 3), -2.0, 1e-12);
}

TEST(OrientacionTest, IntensityTowardAPointAppliesTheModelFactors)
{
    CModelo model;
    FillModel(model, [](double g) { return 1000.0 - g; });
    model.m_dFactor1 = 0.5;
    model.m_dFactor2 = 0.8;
    model.m_dFactor3 = 0.5;
    COrientacion o;
    o.m_dPosZ = 10;
    o.m_pModelo = &model;
    // 10 below and 10 aside: gamma 45.
    EXPECT_NEAR(o.GetRawIntensityToward(10, 0, 0), 955.0, 1e-9);
    EXPECT_NEAR(o.GetIntensityToward(10, 0, 0), 955.0 * 0.2, 1e-9);

    COrientacion noModel;
    EXPECT_EQ(noModel.GetRawIntensityToward(1, 2, 3), 0.0);
    EXPECT_EQ(noModel.GetIntensityToward(1, 2, 3), 0.0);
}

TEST(OrientacionTest, CutoffIntensities)
{
    // Intensity equal to the gamma angle shows which angle was read.
    CModelo model;
    FillModel(model, [](double g) { return g; });
    model.m_dFactor1 = 0.5;
    COrientacion o;
    o.m_dPosX = 3;
    o.m_dPosY = -4;
    o.m_dPosZ = 8;
    o.m_pModelo = &model;
    stCutoffIntensities cut = o.GetCutoffIntensities();
    EXPECT_NEAR(cut.dI80, 40.0, 1e-9);
    EXPECT_NEAR(cut.dI88, 44.0, 1e-9);
    EXPECT_NEAR(cut.dI90, 45.0, 1e-9);   // horizontal, level with the luminaire

    // No light: I80 and I88 never 0, I90 as it is.
    CModelo dark;
    FillModel(dark, [](double) { return 0.0; });
    o.m_pModelo = &dark;
    cut = o.GetCutoffIntensities();
    EXPECT_EQ(cut.dI80, 0.01);
    EXPECT_EQ(cut.dI88, 0.01);
    EXPECT_EQ(cut.dI90, 0.0);
}

TEST(OrientacionTest, IntensityClassRule)
{
    struct Case {
        double max70, max80, max90, max95;
        const char* cls;
    };
    const Case cases[] = {
        {350, 100, 0, 0, "G6"},    {351, 100, 0, 0, "G4"},   {350, 100, 10, 0, "G5"},
        {350, 100, 10, 0.1, "G3"}, {500, 100, 10, 0, "G4"},  {501, 100, 10, 0, "G3"},
        {900, 100, 20, 20, "G3"},  {900, 150, 30, 30, "G2"}, {900, 101, 20, 0, "G2"},
        {900, 200, 50, 50, "G1"},  {900, 201, 0, 0, "--"},   {900, 100, 51, 0, "--"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.max70 << " " << c.max80 << " " << c.max90 << " " << c.max95);
        EXPECT_EQ(IntensityClassText(c.max70, c.max80, c.max90, c.max95), c.cls);
    }
}

TEST(OrientacionTest, IntensityClassOfPlacedModels)
{
    struct Case {
        const char* what;
        std::function<double(double)> curve;
        const char* cls;
        double max70, max80, max90;
    };
    const Case cases[] = {
        {"downlight", [](double g) { return g <= 60 ? 300.0 : 0.0; }, "G6", 0, 0, 0},
        {"15 at 95 only", [](double g) { return g < 65 ? 300.0 : g == 95 ? 15.0 : 0.0; }, "G3", 15, 15, 15},
        {"bright up to 90", [](double g) { return g <= 85 ? 120.0 : g == 87.5 ? 60.0 : g == 90 ? 25.0 : 0.0; },
         "G2", 120, 120, 25},
        // No light at all has no class, as its road classes have none.
        {"no light", [](double) { return 0.0; }, "-", 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CModelo model;
        FillModel(model, c.curve);
        COrientacion o;
        o.m_pModelo = &model;
        const stIntensityClass result = o.GetIntensityClass();
        EXPECT_EQ(result.strClass, c.cls);
        EXPECT_NEAR(result.dMax70, c.max70, 1e-6);
        EXPECT_NEAR(result.dMax80, c.max80, 1e-6);
        EXPECT_NEAR(result.dMax90, c.max90, 1e-6);
    }
}

TEST(OrientacionTest, StateFluxSumsOneSwitchingElement)
{
    COrientacion o;
    o.m_aEncendido[0].m_aFlux = {1.2, 3.4};
    o.m_aEncendido.emplace_back();
    o.m_aEncendido[1].m_aFlux = {5.0};
    EXPECT_DOUBLE_EQ(o.GetStateFlux(0), 4.6);
    EXPECT_EQ(o.GetStateFlux(1), 5.0);
    EXPECT_THROW(o.GetStateFlux(2), CInvalidArgException);
    EXPECT_THROW(o.GetStateFlux(-1), CInvalidArgException);
}
