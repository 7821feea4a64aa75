/*
 * Unit tests for CZona, a grid of points spanned by an origin and two edge vectors U and V. They
 * cover step sizes, margins, the normal and orientation, and the outline sent to a recording draw
 * sink. They check the illuminance, luminance and veiling evaluations against hand-worked
 * photometry, the statistics and uniformities that skip masked (negative) cells, and archive round
 * trips, including the schema-one layout. Most tests build a Lit, which pairs a synthetic
 * rotationally symmetric model with a placement, and then read single cells whose coordinates
 * follow from the grid's 0.25 spacing.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "calc/RoadTables.h"
#include "calc/Zona.h"
#include "model/Modelo.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/RecordingSink.h"

namespace {

// kDeg converts degrees to radians; the veiling test divides an acos result by it to get degrees
// back.
constexpr double kPi = 3.141592653589793;
constexpr double kDeg = kPi / 180;
// An isotropic source of 1000 lm: cd per klm in every direction.
const double kIsotropic = 1000.0 / (4 * kPi);

// A rotationally symmetric model with intensity curve(gamma) over gamma
// 0..180 in steps of 2.5.
void FillModel(CModelo& model, const std::function<double(double)>& curve)
{
    // The lambda ignores its first argument, so each gamma gets curve(gamma) in the single plane
    // listed.
    SetTable(model, {0}, Steps(0, 180, 2.5), [&](double, double g) { return curve(g); });
}

// Builds a 4-element vector with the fourth component left 0; the archive test expects edge
// vectors of size 4.
ColumnVector Vec(double x, double y, double z)
{
    ColumnVector v(4, 0.0);
    v.Element(0) = x;
    v.Element(1) = y;
    v.Element(2) = z;
    return v;
}

// The road sheet's grid: 9 x 4 with a point every 0.25, the observer's
// record giving every point a value.
CZona RoadSheetGrid()
{
    CZona z;
    z.m_ptOrigin = CPunto3D(-6, -3, 0);
    z.m_vU = Vec(9, 0, 0);
    z.m_vV = Vec(0, 4, 0);
    // 37 points over the 9-long U gives 36 steps of 0.25, and 17 over the 4-long V gives 16 steps
    // of 0.25.
    z.m_nPointsU = 37;
    z.m_nPointsV = 17;
    // Record 1 holds zeros rather than negative values, so none of its cells is masked in the
    // road-luminance evaluation.
    z.m_aResults[1].mValues = Matrix(17, 37);
    return z;
}

// Keeps a model and a placement that points at it.
struct Lit
{
    CModelo model;
    COrientacion placement;
    Lit(double x, double y, double z, const std::function<double(double)>& curve)
    {
        FillModel(model, curve);
        // The placement holds the address of this object's own model, so a copied or moved Lit
        // would still point at the original model.
        placement.m_pModelo = &model;
        placement.m_dPosX = x;
        placement.m_dPosY = y;
        placement.m_dPosZ = z;
    }
};

bool AllFinite(const Array& a)
{
    for (int i = 0; i < a.Size(); ++i)
        if (!std::isfinite(a[i]))
            return false;
    return true;
}

bool AllEqual(const Array& a, double v)
{
    for (int i = 0; i < a.Size(); ++i)
        if (a[i] != v)
            return false;
    return true;
}

Matrix MatrixOf(int rows, int cols, std::initializer_list<double> rowMajor)
{
    Matrix m(rows, cols);
    int k = 0;
    for (double v : rowMajor) {
        // Fills row by row: with cols = 3, the fifth value (k = 4) lands at row 1, column 1.
        m.Element(k / cols, k % cols) = v;
        ++k;
    }
    return m;
}

} // namespace

// ---------------------------------------------------------------- geometry

TEST(ZonaGeometryTest, RoadSheetGridHasAPointEveryQuarter)
{
    const CZona z = RoadSheetGrid();
    // Steps are fractions of the edge vector, not metres: 1/36 of U is 0.25 along x.
    EXPECT_DOUBLE_EQ(z.GetStepU(), 1.0 / 36);
    EXPECT_DOUBLE_EQ(z.GetStepV(), 1.0 / 16);
    const CPunto3D p1 = z.GetFirstPoint();
    EXPECT_EQ(p1.m_dX, -6);
    EXPECT_EQ(p1.m_dY, -3);
    EXPECT_EQ(p1.m_dZ, 0);
    EXPECT_TRUE(z.IsHorizontal());
    EXPECT_FALSE(z.IsVertical());
    // The normal follows U cross V; x cross y gives +z here.
    const ColumnVector n = z.GetNormal();
    EXPECT_EQ(n[2], 1.0);
}

TEST(ZonaGeometryTest, StepsMarginsAndDegenerateEdges)
{
    CZona z;
    z.m_vU = Vec(10, 0, 0);
    z.m_vV = Vec(0, 2, 0);
    z.m_dMarginU = 0.5;
    z.m_nPointsU = 10;
    // Margins are lengths taken off both ends: (10 - 2 * 0.5) / 9 steps is 1 metre, which is 0.1
    // of U, and the first point moves 0.5 along x.
    EXPECT_DOUBLE_EQ(z.GetStepU(), 0.1);
    EXPECT_DOUBLE_EQ(z.GetFirstPoint().m_dX, 0.5);

    z.m_nPointsU = 1;
    // With a single point there is no step, and 1e10 is returned.
    EXPECT_EQ(z.GetStepU(), 1e10);

    // A zero edge: every point on the corner, no normal, nothing undefined.
    z.m_vU = Vec(0, 0, 0);
    z.m_nPointsU = 5;
    EXPECT_EQ(z.GetStepU(), 0.0);
    EXPECT_EQ(z.GetFirstPoint().m_dX, 0.0);
    EXPECT_TRUE(AllEqual(z.GetNormal(), 0.0));
}

TEST(ZonaGeometryTest, OrientationTests)
{
    CZona z;
    z.m_vU = Vec(1, 0, 0);
    z.m_vV = Vec(0, 0, 1);
    // U cross V for x and z is (0*1 - 0*0, 0*0 - 1*1, 1*0 - 0*0) = (0, -1, 0).
    const ColumnVector n = z.GetNormal();
    EXPECT_EQ(n[0], 0.0);
    EXPECT_EQ(n[1], -1.0);
    EXPECT_EQ(n[2], 0.0);
    EXPECT_TRUE(z.IsVertical());
    EXPECT_FALSE(z.IsHorizontal());
    EXPECT_EQ(z.CountComponentsV(), 1);
    EXPECT_EQ(z.CountComponentsU(), 1);

    z.m_vV = Vec(0, 1, 0);
    z.m_vU = Vec(1, 0, 1e-7);
    EXPECT_TRUE(z.IsHorizontal());
    // A z of 1e-7 in U still counts as horizontal, but 1e-6 does not.
    z.m_vU = Vec(1, 0, 1e-6);
    EXPECT_FALSE(z.IsHorizontal());
    z.m_vU = Vec(1, -2, 1e-6);
    // The 1e-6 z tips IsHorizontal, yet it is not counted as a component here, so only x and y are
    // counted.
    EXPECT_EQ(z.CountComponentsU(), 2);
}

TEST(ZonaGeometryTest, OutlineIsABlueLineLoopOfTheFourCorners)
{
    CZona z = RoadSheetGrid();
    CRecordingSink sink;
    z.DrawOutline(sink);
    using K = RecordedCall;
    // The outline sets a width, draws one loop of four vertices, then restores the width.
    const std::vector<K::Kind> kinds = {K::LineWidth, K::Begin,  K::Colour, K::Normal, K::Vertex,
                                        K::Vertex,    K::Vertex, K::Vertex, K::End,    K::LineWidth};
    ASSERT_EQ(sink.calls.size(), kinds.size());
    for (size_t k = 0; k < kinds.size(); ++k)
        EXPECT_EQ(sink.calls[k].kind, kinds[k]) << k;
    EXPECT_EQ(sink.calls[0].a, 3.0);
    EXPECT_EQ(sink.calls[1].a, double(CDrawSink::LineLoop));
    // The colour call records 255 in c and 0 in a.
    EXPECT_EQ(sink.calls[2].c, 255);
    EXPECT_EQ(sink.calls[2].a, 0);
    EXPECT_EQ(sink.calls[3].c, 1.0);
    // Corners run origin, origin + U, origin + U + V, origin + V: (-6, -3), (3, -3), (3, 1), (-6,
    // 1).
    const double corners[4][2] = {{-6, -3}, {3, -3}, {3, 1}, {-6, 1}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(sink.calls[4 + k].a, corners[k][0]);
        EXPECT_EQ(sink.calls[4 + k].b, corners[k][1]);
    }
    // After the loop the line width goes back to 1.
    EXPECT_EQ(sink.calls[9].a, 1.0);
}

// ------------------------------------------------------------- evaluations

TEST(ZonaIlluminanceTest, CellBelowALuminaireAtHeightOne)
{
    // 500 cd/klm up to 30 degrees, nothing beyond 35.
    Lit lit(0, 0, 1, [](double g) { return g <= 30 ? 500.0 : (g >= 35 ? 0.0 : 250.0); });
    const CZona z = RoadSheetGrid();
    // The matrix has one row per point along V and one column per point along U.
    const Matrix e = z.ComputeIlluminance(&lit.placement);
    ASSERT_EQ(e.Rows(), 17);
    ASSERT_EQ(e.Cols(), 37);
    // x = 0 is column 24, y = 0 row 12.
    EXPECT_DOUBLE_EQ(e.Get(12, 24), 500.0);
    // A quarter away: cos / d^2 with d^2 = 1.0625.
    EXPECT_NEAR(e.Get(12, 25), 500.0 / std::pow(1.0625, 1.5), 1e-9);
    // Cell (0, 0) at (-6, -3) and cell (12, 30) at x = 1.5 are both past 35 degrees (atan 1.5 is
    // about 56), so they get nothing.
    EXPECT_EQ(e.Get(0, 0), 0.0);
    EXPECT_EQ(e.Get(12, 30), 0.0);
}

TEST(ZonaIlluminanceTest, IsotropicSourceAtThreeMetres)
{
    Lit lit(0, 0, 3, [](double) { return kIsotropic; });
    CZona z;
    z.m_vU = Vec(5, 0, 0);
    z.m_vV = Vec(0, 1, 0);
    z.m_nPointsU = 6;
    z.m_nPointsV = 1;
    const Matrix e = z.ComputeIlluminance(&lit.placement);
    const double expected[] = {88.42, 75.49, 50.93, 31.26, 19.10, 12.04};
    for (int j = 0; j < 6; ++j)
        EXPECT_NEAR(e.Get(0, j) * 10.0, expected[j], 0.005) << "distance " << j;   // 10 klm

    // Hemispherical straight below: (cos + 1) I / (4 d^2) = I / (2 h^2).
    const Matrix h = z.ComputeHemisphericalIlluminance(&lit.placement);
    EXPECT_NEAR(h.Get(0, 0), kIsotropic / 18, 1e-12);
    // At x = 1, cos = 3 / sqrt(10) and d^2 = 10, so the 4 d^2 of the formula becomes 40.
    EXPECT_NEAR(h.Get(0, 1), (3 / std::sqrt(10.0) + 1) * kIsotropic / 40, 1e-12);
}

TEST(ZonaIlluminanceTest, CeilingRuleAtTheCeilingHeight)
{
    stCalcSettings settings;   // ceiling at 5, as in a new workspace
    ASSERT_EQ(settings.m_dCeilingHeight, 5.0);
    CZona z;
    z.m_vU = Vec(1, 0, 0);
    z.m_vV = Vec(0, 1, 0);
    z.m_nPointsU = z.m_nPointsV = 1;
    Lit below(0, 0, 2, [](double) { return kIsotropic; });
    Lit above(0, 0, 8, [](double) { return kIsotropic; });

    // At the ceiling height the grid takes light from below and not from above, as a ceiling
    // would.
    z.m_ptOrigin = CPunto3D(0, 0, 5);
    EXPECT_GT(z.ComputeIlluminance(&below.placement, &settings).Get(0, 0), 0.0);
    EXPECT_EQ(z.ComputeIlluminance(&above.placement, &settings).Get(0, 0), 0.0);

    // Just under the ceiling the grid faces up again, so only the luminaire above lights it.
    z.m_ptOrigin = CPunto3D(0, 0, 4.99);
    EXPECT_EQ(z.ComputeIlluminance(&below.placement, &settings).Get(0, 0), 0.0);
    EXPECT_GT(z.ComputeIlluminance(&above.placement, &settings).Get(0, 0), 0.0);

    // The grid's own settings, then the workspace defaults, stand in for a
    // missing argument.
    stCalcSettings high;
    high.m_dCeilingHeight = 100;
    z.m_ptOrigin = CPunto3D(0, 0, 5);
    // With no settings argument and none on the grid, the defaults (ceiling 5) make the grid at 5
    // take light from below.
    EXPECT_GT(z.ComputeIlluminance(&below.placement).Get(0, 0), 0.0);
    z.SetSettings(&high);
    // The grid reads the settings it was given: with the ceiling at 100, the grid at 5 faces up
    // and the luminaire at 2 is behind it.
    EXPECT_EQ(z.ComputeIlluminance(&below.placement).Get(0, 0), 0.0);
}

TEST(ZonaIlluminanceTest, LuminaireInThePlaneOfTheGridLightsNothing)
{
    Lit lit(10, 0, 0, [](double) { return kIsotropic; });
    CZona z = RoadSheetGrid();
    z.m_Observer.m_vDirection = Vec(1, 0, 0);
    // At height 0 the luminaire lies in the grid plane, so the cosine to the normal is 0 at every
    // point.
    EXPECT_TRUE(AllEqual(z.ComputeIlluminance(&lit.placement), 0.0));
    EXPECT_TRUE(AllEqual(z.ComputeHemisphericalIlluminance(&lit.placement), 0.0));
    // Semi-cylindrical illuminance is taken 1.5 above the grid: below the
    // luminaire's height, so nothing there either.
    EXPECT_TRUE(AllEqual(z.ComputeSemiCylindricalIlluminance(&lit.placement), 0.0));
}

TEST(ZonaIlluminanceTest, SemiCylindricalIlluminance)
{
    Lit lit(4, 0, 5.5, [](double) { return kIsotropic; });
    CZona z;
    z.m_vU = Vec(1, 0, 0);
    z.m_vV = Vec(0, 1, 0);
    z.m_nPointsU = z.m_nPointsV = 1;
    // The grid is a single point at the origin, so the eye point is (0, 0, 1.5).
    z.m_Observer.m_vDirection = Vec(2, 0, 7);   // only the horizontal part counts
    // d = (4, 0, 4) from the eye point (0, 0, 1.5): cos1 = cos2 = 1/sqrt2.
    const double expected = kIsotropic * (1 + 1 / std::sqrt(2.0)) * 0.5 * std::sqrt(0.5) / (kPi * 16);
    EXPECT_NEAR(z.ComputeSemiCylindricalIlluminance(&lit.placement).Get(0, 0), expected, 1e-12);

    // Looking away from the luminaire: nothing.
    z.m_Observer.m_vDirection = Vec(-1, 0, 0);
    // The luminaire is then behind the half-cylinder, which faces the other way.
    EXPECT_EQ(z.ComputeSemiCylindricalIlluminance(&lit.placement).Get(0, 0), 0.0);
}

TEST(ZonaIlluminanceTest, DegenerateInputsGiveNotEvaluatedCells)
{
    Lit lit(0, 0, 3, [](double) { return kIsotropic; });
    CZona z = RoadSheetGrid();

    // No horizontal viewing direction (the default, and straight up).
    EXPECT_TRUE(AllEqual(z.ComputeSemiCylindricalIlluminance(&lit.placement), kNotEvaluated));
    z.m_Observer.m_vDirection = Vec(0, 0, 1);
    EXPECT_TRUE(AllEqual(z.ComputeSemiCylindricalIlluminance(&lit.placement), kNotEvaluated));

    // No placement.
    EXPECT_TRUE(AllEqual(z.ComputeIlluminance(nullptr), kNotEvaluated));
    EXPECT_TRUE(AllEqual(z.ComputeObserverLineValues(nullptr), kNotEvaluated));

    // No normal: a zero edge, or U parallel to V.
    for (const ColumnVector& u : {Vec(0, 0, 0), Vec(0, 8, 0)}) {
        // Vec(0, 8, 0) is parallel to V, so U cross V is zero, as it is for a zero U.
        z.m_vU = u;
        for (const Matrix& m : {z.ComputeIlluminance(&lit.placement),
                                z.ComputeHemisphericalIlluminance(&lit.placement),
                                z.ComputeRoadLuminance(Matrix(29, 20), 1, Matrix(17, 37),
                                                       &lit.placement)}) {
            // A degenerate grid still returns a full-size matrix, filled with the not-evaluated
            // marker.
            EXPECT_EQ(m.Rows(), 17);
            EXPECT_EQ(m.Cols(), 37);
            EXPECT_TRUE(AllEqual(m, kNotEvaluated));
        }
        // Observer line values stay finite even when the grid has no normal.
        EXPECT_TRUE(AllFinite(z.ComputeObserverLineValues(&lit.placement)));
        double mx, mn, avg;
        z.GetStatistics(z.ComputeIlluminance(&lit.placement), &mx, &mn, &avg);
        // With every cell not evaluated, the statistics have nothing to average and report the
        // marker.
        EXPECT_EQ(avg, kNotEvaluated);
    }
}

TEST(ZonaIlluminanceTest, DiffuseLuminanceKeepsMaskedCells)
{
    const CZona z;
    // Luminance is reflectance * E / pi: 0.3 * pi / pi = 0.3; a negative cell stays not evaluated,
    // and zero stays zero.
    const Matrix l = z.ComputeDiffuseLuminance(0.3, MatrixOf(1, 3, {kPi, -1, 0}));
    EXPECT_NEAR(l.Get(0, 0), 0.3, 1e-15);
    EXPECT_EQ(l.Get(0, 1), kNotEvaluated);
    EXPECT_EQ(l.Get(0, 2), 0.0);
}

TEST(ZonaRoadLuminanceTest, ConstantTableGivesIlluminanceOverCosCubed)
{
    Lit lit(0, 0, 1, [](double g) { return g < 80 ? 300.0 : 0.0; });
    CZona z = RoadSheetGrid();
    z.m_Observer.m_dX = -60;
    z.m_Observer.m_dY = -1.5;
    z.m_Observer.m_dZ = 1.5;
    // The observer is set on both the grid and record 1 before the road luminance is taken.
    z.m_aResults[1].Observer = z.m_Observer;
    const Matrix e = z.ComputeIlluminance(&lit.placement);
    const Matrix table(29, 20);
    Matrix constant = table;
    for (int i = 0; i < constant.Size(); ++i)
        constant.Element(i) = 10000;

    // The table is scaled by 10000: a constant 10000 gives L = factor * E / cos^3 gamma, and
    // straight below the luminaire E = 300 at h = 1.
    const Matrix l = z.ComputeRoadLuminance(constant, 1.0, e, &lit.placement);
    const CPunto3D p1 = z.GetFirstPoint();
    for (int i = 0; i < 17; ++i) {
        for (int j = 0; j < 37; ++j) {
            const double x = p1.m_dX + 0.25 * j, y = p1.m_dY + 0.25 * i;
            const double cosGamma = 1 / std::sqrt(x * x + y * y + 1);
            const double expected = e.Get(i, j) / std::pow(cosGamma, 3);
            EXPECT_NEAR(l.Get(i, j), expected, 1e-12 * expected) << i << "," << j;
        }
    }
    // The factor scales the luminance.
    EXPECT_NEAR(z.ComputeRoadLuminance(constant, 0.5, e, &lit.placement).Get(12, 24), 150.0, 1e-9);
    // A zero table (a table that could not be loaded) gives zeros, never NaN.
    EXPECT_TRUE(AllEqual(z.ComputeRoadLuminance(table, 1.0, e, &lit.placement), 0.0));
}

TEST(ZonaRoadLuminanceTest, MaskedAndUnlitCells)
{
    // The intensity is 300 in every direction, so every cell of the grid is lit.
    Lit lit(0, 0, 1, [](double) { return 300.0; });
    CZona z = RoadSheetGrid();
    z.m_Observer.m_dX = -60;
    Matrix e = z.ComputeIlluminance(&lit.placement);
    Matrix constant(29, 20);
    for (int i = 0; i < constant.Size(); ++i)
        constant.Element(i) = 10000;

    // Unlit cells never look at the table, which may then be missing.
    EXPECT_TRUE(AllEqual(z.ComputeRoadLuminance(Matrix(), 1.0, Matrix(17, 37), &lit.placement), 0.0));

    // A negative value in record 1's mask marks a cell that is not evaluated at all.
    z.m_aResults[1].mValues.Element(3, 4) = -1;
    e.Element(5, 6) = 0;
    e.Element(7, 8) = kNotEvaluated;
    const Matrix l = z.ComputeRoadLuminance(constant, 1.0, e, &lit.placement);
    EXPECT_EQ(l.Get(3, 4), kNotEvaluated);   // masked: not a dark point
    EXPECT_EQ(l.Get(5, 6), 0.0);
    EXPECT_EQ(l.Get(7, 8), kNotEvaluated);
    EXPECT_GT(l.Get(3, 5), 0.0);
    // A short table, or a mask smaller than the grid, is a caller error.
    EXPECT_THROW(z.ComputeRoadLuminance(Matrix(29, 19), 1.0, e, &lit.placement), CUserException);
    // The mask now has 16 rows against a grid of 17.
    z.m_aResults[1].mValues = Matrix(16, 37);
    EXPECT_THROW(z.ComputeRoadLuminance(constant, 1.0, e, &lit.placement), CUserException);
}

TEST(ZonaRoadLuminanceTest, BetaAndTheTanGammaLimit)
{
    // Points along x at height 0 under a luminaire at (5, 0, 1); observer
    // far back on the same line. The table's value is 100 + beta.
    Lit lit(5, 0, 1, [](double) { return 300.0; });
    CZona z;
    z.m_vU = Vec(18.5, 0, 0);
    z.m_vV = Vec(0, 1, 0);
    // 37 steps of 0.5 span the 18.5-long U.
    z.m_nPointsU = 38;   // every 0.5: x = 0 .. 18.5
    z.m_nPointsV = 1;
    z.m_Observer.m_dX = -60;
    z.m_aResults[1].mValues = Matrix(1, 38);
    Matrix table(29, 20);
    // Each table value is 100 plus the beta of its column, so beta can be read back from the
    // luminance.
    for (int k = 0; k < 29; ++k)
        for (int j = 0; j < 20; ++j)
            table.Element(k, j) = 100 + kRTableBeta[j];
    const Matrix e = z.ComputeIlluminance(&lit.placement);
    const Matrix l = z.ComputeRoadLuminance(table, 1.0, e, &lit.placement);
    auto beta = [&](int j) {
        const double cosGamma = 1 / std::hypot(j * 0.5 - 5, 1.0);
        // Inverts L = r * E / (10000 cos^3 gamma) to recover r, then subtracts 100 to leave beta.
        return l.Get(0, j) * 10000 * std::pow(cosGamma, 3) / e.Get(0, j) - 100;
    };
    // The observer looks along +x from -60; at x = 0 the luminaire at x = 5 is ahead of the point,
    // so beta is 0.
    EXPECT_NEAR(beta(0), 0.0, 1e-9);     // luminaire beyond the point
    // Column 12 is x = 6, just past the luminaire, so beta is 180.
    EXPECT_NEAR(beta(12), 180.0, 1e-9);  // point beyond the luminaire
    // tan gamma 12.5 (x = 17.5) is off the table; 11.5 (x = 16.5) is on it.
    EXPECT_GT(l.Get(0, 33), 0.0);
    EXPECT_EQ(l.Get(0, 35), 0.0);
}

TEST(ZonaObserverLineTest, VerticalIlluminanceInLineWithTheLuminaire)
{
    Lit lit(2, 0, 4, [](double) { return kIsotropic; });
    CZona z = RoadSheetGrid();
    z.m_Observer.m_dZ = 1.5;
    // Returns one value per column along U, for the line at the observer's height.
    const RowVector v = z.ComputeObserverLineValues(&lit.placement);
    ASSERT_EQ(v.Size(), 37);
    // Column 0 at x = -6: dx = -8, D = 64 + 16.
    EXPECT_NEAR(v[0], 8 / std::sqrt(80.0) * kIsotropic / 80, 1e-12);
    // Straight below the luminaire (x = 2, column 32): no horizontal part.
    EXPECT_NEAR(v[32], 0.0, 1e-9);
    // Beyond the luminaire (x > 2): zero.
    for (int j = 33; j < 37; ++j)
        EXPECT_EQ(v[j], 0.0);

    // With the observer at height 0, every value along the line is 0.
    z.m_Observer.m_dZ = 0;
    EXPECT_TRUE(AllEqual(z.ComputeObserverLineValues(&lit.placement), 0.0));
}

// --------------------------------------------------------------- summaries

TEST(ZonaStatisticsTest, StatisticsSkipMaskedCells)
{
    const CZona z;
    double mx, mn, avg;
    // The -1 is skipped: 2, 4 and 6 give max 6, min 2 and mean 4.
    z.GetStatistics(MatrixOf(2, 2, {-1, 2, 4, 6}), &mx, &mn, &avg);
    EXPECT_EQ(mx, 6);
    EXPECT_EQ(mn, 2);
    EXPECT_EQ(avg, 4);

    // With nothing non-negative, all three results are -1, not the -3 in the data.
    z.GetStatistics(MatrixOf(2, 2, {-1, -1, -3, -1}), &mx, &mn, &avg);
    EXPECT_EQ(mx, -1);
    EXPECT_EQ(mn, -1);
    EXPECT_EQ(avg, -1);

    // Zeros are valid values, so an all-zero matrix gives 0 for all three.
    z.GetStatistics(Matrix(2, 3), &mx, &mn, &avg);
    EXPECT_EQ(mx, 0);
    EXPECT_EQ(mn, 0);
    EXPECT_EQ(avg, 0);

    const Matrix m = MatrixOf(2, 3, {1, 2, 3, 4, 5, 6});
    // The first pair is a half-open column range and the second a half-open row range, both
    // clamped: [-5, 2) becomes columns 0 and 1, and [0, 1) is row 0, which holds 1 and 2.
    z.GetStatisticsInRange(m, -5, 2, 0, 1, &mx, &mn, &avg);
    EXPECT_EQ(mx, 2);
    EXPECT_EQ(mn, 1);
    EXPECT_EQ(avg, 1.5);
    // The empty column range [2, 2) selects nothing, so all three are -1.
    z.GetStatisticsInRange(m, 2, 2, 0, 5, &mx, &mn, &avg);
    EXPECT_EQ(mx, -1);
    EXPECT_EQ(mn, -1);
    EXPECT_EQ(avg, -1);
    // Columns 1..2 of row 1 hold 5 and 6; a null minimum pointer is allowed.
    z.GetStatisticsInRange(m, 1, 100, 1, 100, &mx, nullptr, &avg);
    EXPECT_EQ(mx, 6);
    EXPECT_EQ(avg, 5.5);
}

TEST(ZonaStatisticsTest, RowAndColumnUniformities)
{
    const CZona z;
    // Uniformity is min / max over non-negative values: 2 / 8 = 0.25.
    const Matrix m = MatrixOf(3, 3, {2, 4, 8,     // 0.25
                                     0, 0, 0,     // maximum 0: not available
                                     -1, -1, -1}); // nothing evaluated
    const RowVector rows = z.GetRowUniformity(m);
    ASSERT_EQ(rows.Size(), 3);
    EXPECT_EQ(rows[0], 0.25);
    EXPECT_EQ(rows[1], kNotEvaluated);
    EXPECT_EQ(rows[2], kNotEvaluated);

    // Column 0 gives 2 / 4, column 1 holds only masked values, and column 2 gives 0 / 5.
    const RowVector cols = z.GetColumnUniformity(MatrixOf(2, 3, {2, -1, 0, 4, -1, 5}));
    ASSERT_EQ(cols.Size(), 3);
    EXPECT_EQ(cols[0], 0.5);
    EXPECT_EQ(cols[1], kNotEvaluated);
    EXPECT_EQ(cols[2], 0.0);

    // Every value is negative, including the -2, so the row is not evaluated.
    EXPECT_TRUE(AllEqual(z.GetRowUniformity(MatrixOf(1, 2, {-1, -2})), kNotEvaluated));
}

namespace {

// A horizontal grid of 8 rows every 0.25 from y = 0, 3 columns; column c of
// row i holds `value(i, c)`.
CZona LineGrid(const std::function<double(int, int)>& value)
{
    CZona z;
    z.m_vU = Vec(2, 0, 0);
    // 8 points over 1.75 gives rows every 0.25, and 3 points over 2 gives columns at x = 0, 1 and
    // 2.
    z.m_vV = Vec(0, 1.75, 0);
    z.m_nPointsU = 3;
    z.m_nPointsV = 8;
    z.m_aResults[1].mValues = Matrix(8, 3);
    for (int i = 0; i < 8; ++i)
        for (int c = 0; c < 3; ++c)
            z.m_aResults[1].mValues.Element(i, c) = value(i, c);
    return z;
}

} // namespace

TEST(ZonaStatisticsTest, LongitudinalUniformityAlongTheObserversLine)
{
    CZona z = LineGrid([](int i, int c) { return 10.0 * i + c; });
    stGridResult& road = z.m_aResults[1];

    // 1.0 / 0.25 is row 4, which holds 40, 41 and 42.
    road.Observer.m_dY = 1.0;   // exactly on row 4
    EXPECT_DOUBLE_EQ(z.GetLongitudinalUniformity(), 40.0 / 42.0);
    ASSERT_EQ(road.vLineValues.Size(), 3);
    EXPECT_EQ(road.vLineValues[0], 40);
    EXPECT_EQ(road.vLineValues[2], 42);
    // Columns [-3, 2) clamp to 0 and 1, holding 40 and 41.
    EXPECT_DOUBLE_EQ(z.GetLongitudinalUniformityInRange(-3, 2), 40.0 / 41.0);

    // Row 3.5 interpolates 30 and 40 to 35 in column 0.
    road.Observer.m_dY = 0.875;   // halfway between rows 3 and 4
    z.GetLongitudinalUniformity();
    EXPECT_NEAR(road.vLineValues[0], 35.0, 1e-12);

    // Extrapolates from rows 0 and 1 a step before row 0: 0 - (10 - 0) = -10.
    road.Observer.m_dY = -0.25;   // a step before row 0: extrapolated
    z.GetLongitudinalUniformity();
    EXPECT_NEAR(road.vLineValues[0], -10.0, 1e-12);

    // Rows 0 and 1 holding 10 and 20, a step before row 0: 0.
    CZona two = LineGrid([](int i, int) { return i == 0 ? 10.0 : 20.0; });
    // 10 - (20 - 10) = 0 in every column, and a line of zeros gives a uniformity of 0.
    two.m_aResults[1].Observer.m_dY = -0.25;
    EXPECT_EQ(two.GetLongitudinalUniformity(), 0.0);
    EXPECT_NEAR(two.m_aResults[1].vLineValues[1], 0.0, 1e-12);

    // 5 is past the last row at y = 1.75, so there is no line.
    road.Observer.m_dY = 5;   // beyond the last row
    EXPECT_EQ(z.GetLongitudinalUniformity(), kNotEvaluated);
}

TEST(ZonaStatisticsTest, LongitudinalUniformityWithoutALine)
{
    CZona z = LineGrid([](int, int) { return 5.0; });
    // A masked neighbour makes the interpolated value not evaluated.
    z.m_aResults[1].mValues.Element(3, 0) = -1;
    // Row 3.5 needs row 3, where column 0 is masked; columns 1 and 2 interpolate to 5, which gives
    // 5 / 5 = 1.
    z.m_aResults[1].Observer.m_dY = 0.875;
    EXPECT_EQ(z.GetLongitudinalUniformity(), 1.0);
    EXPECT_EQ(z.m_aResults[1].vLineValues[0], kNotEvaluated);

    // Every value masked.
    CZona masked = LineGrid([](int, int) { return -1.0; });
    masked.m_aResults[1].Observer.m_dY = 1.0;
    EXPECT_EQ(masked.GetLongitudinalUniformity(), kNotEvaluated);

    // A vertical grid has no observer's line.
    CZona wall = LineGrid([](int, int) { return 5.0; });
    // V along z makes the grid vertical, and the line values are left empty.
    wall.m_vV = Vec(0, 0, 1.75);
    EXPECT_EQ(wall.GetLongitudinalUniformity(), kNotEvaluated);
    EXPECT_EQ(wall.m_aResults[1].vLineValues.Size(), 0);

    // V of no length: no step to interpolate over.
    CZona flat = LineGrid([](int, int) { return 5.0; });
    // With V of zero length, y = -1 cannot be placed on any row.
    flat.m_vV = Vec(0, 0, 0);
    flat.m_aResults[1].Observer.m_dY = -1;
    EXPECT_EQ(flat.GetLongitudinalUniformity(), kNotEvaluated);
}

TEST(ZonaVeilingTest, GeometryDecidesWhatIsAdded)
{
    CZona z;
    CObservador& eye = z.m_aResults[1].Observer;
    eye.m_dX = 0;
    eye.m_dY = 0;
    eye.m_dZ = 1.5;

    // 20 ahead and 8 above: 8 / 20 is steeper than tan 20 degrees.
    Lit steep(20, 0, 9.5, [](double) { return kIsotropic; });
    // 8 / 20 = 0.4 is above tan 20 degrees (about 0.364), so this luminaire adds nothing.
    z.AddVeilingLuminance(&steep.placement, true);
    EXPECT_EQ(z.m_aResults[1].dVeilingLuminance, 0.0);

    // 100 ahead and 8 above: about 5.6 degrees from the line of sight.
    Lit distant(100, 0, 9.5, [](double) { return kIsotropic; });
    // Switching element 0 carries two flux values that add to 10.
    distant.placement.m_aEncendido[0].m_aFlux = {4.0, 6.0};
    z.AddVeilingLuminance(&distant.placement, false);
    // v runs from the luminaire to the eye: (0 - 100, 0, 1.5 - 9.5).
    const double v[3] = {-100, 0, -8};
    const double s[3] = {86, 0, -1.5};
    const double lv = std::sqrt(v[0] * v[0] + v[2] * v[2]);
    const double cosTheta = std::fabs(s[0] * v[0] + s[2] * v[2]) / (std::hypot(s[0], s[2]) * lv);
    const double theta = std::acos(cosTheta) / kDeg;
    EXPECT_NEAR(theta, 5.6, 0.05);
    // E is the illuminance at the eye, from the cosine to the line of sight and the distance
    // squared.
    const double E = cosTheta * kIsotropic / (lv * lv);
    EXPECT_NEAR(z.m_aResults[1].dVeilingLuminance, 10.002 * E / (theta * theta), 1e-12);
    EXPECT_NEAR(z.m_aResults[1].dVeilingPerFlux, 6500 * E / (10.0 * theta * theta), 1e-12);

    // The sums only grow.
    z.AddVeilingLuminance(&distant.placement, false);
    // Each call adds to the sums and never resets them.
    EXPECT_NEAR(z.m_aResults[1].dVeilingLuminance, 2 * 10.002 * E / (theta * theta), 1e-12);
}

TEST(ZonaVeilingTest, NearTheLineOfSightAndZeroFlux)
{
    CZona z;
    CObservador& eye = z.m_aResults[1].Observer;
    eye.m_dZ = 1.5;
    // Level with the eye, 100 ahead: about 1 degree above the line of sight.
    Lit lum(100, 0, 1.5001, [](double) { return kIsotropic; });

    // About 1 degree from the line of sight, the luminaire is skipped unless near luminaires are
    // included.
    z.AddVeilingLuminance(&lum.placement, false);
    EXPECT_EQ(z.m_aResults[1].dVeilingLuminance, 0.0);
    EXPECT_EQ(z.m_aResults[1].dVeilingPerFlux, 0.0);

    // Near luminaires count; a switching element without flux adds nothing
    // to the flux-related sum (and no infinity).
    z.AddVeilingLuminance(&lum.placement, true);
    EXPECT_GT(z.m_aResults[1].dVeilingLuminance, 0.0);
    EXPECT_TRUE(std::isfinite(z.m_aResults[1].dVeilingLuminance));
    // The element's empty flux list adds nothing to the per-flux sum.
    EXPECT_EQ(z.m_aResults[1].dVeilingPerFlux, 0.0);

    // The settings choose the switching element.
    stCalcSettings settings;
    settings.m_nSwitchIndex = 1;
    // The grid keeps the address of these settings, so changes made later to the same object still
    // take effect.
    z.SetSettings(&settings);
    lum.placement.m_aEncendido.resize(2);
    lum.placement.m_aEncendido[1].m_aFlux = {5.0};
    z.AddVeilingLuminance(&lum.placement, true);
    EXPECT_GT(z.m_aResults[1].dVeilingPerFlux, 0.0);
    // Index 2 is past the two switching elements, so the call throws.
    settings.m_nSwitchIndex = 2;
    EXPECT_THROW(z.AddVeilingLuminance(&lum.placement, true), CInvalidArgException);

    z.AddVeilingLuminance(nullptr, true);   // nothing, no crash
}

// ----------------------------------------------------------------- archive

TEST(ZonaArchiveTest, RoundTripKeepsTheArchivedFields)
{
    CZona a = RoadSheetGrid();
    a.m_dMarginU = 0.5;
    a.m_dMarginV = 0.25;
    a.m_Observer.m_dX = -60;
    a.m_Observer.m_dY = 1.5;
    a.m_Observer.m_dZ = 1.5;
    a.m_Observer.m_vDirection = Vec(1, 0, 0);
    a.m_Observer.m_strName = "conductor";
    a.m_nTag = 7;
    a.m_strName = "calzada";
    a.m_aResults[0].nFlags = 0x1FF;
    a.m_aResults[1].nFlags = 0x0FF;
    a.m_aResults[1].Observer.m_dY = 2.5;
    // 0x2C3 has bits 6 and 7 (0xC0) set, so loading gives 0x203.
    a.m_nFlags = 0x2C3;
    a.m_dExtra = 3.25;

    std::vector<unsigned char> bytes;
    {
        // The braces end the storing archive before its bytes are read back.
        CArchive ar(bytes, CArchive::store);
        ar.WriteObject(&a);
    }
    CArchive in(bytes.data(), bytes.size());
    // ReadObject creates a new object, which the unique_ptr then owns and deletes.
    std::unique_ptr<CObject> obj(in.ReadObject(RUNTIME_CLASS(CZona)));
    auto* b = dynamic_cast<CZona*>(obj.get());
    ASSERT_NE(b, nullptr);
    // Reading used up every byte written, so the layouts match.
    EXPECT_EQ(in.Remaining(), 0u);

    EXPECT_EQ(b->m_nSchema, 2);
    EXPECT_EQ(b->m_dMarginU, 0.5);
    EXPECT_EQ(b->m_dMarginV, 0.25);
    EXPECT_EQ(b->m_nPointsU, 37);
    EXPECT_EQ(b->m_nPointsV, 17);
    EXPECT_EQ(b->m_ptOrigin.m_dX, -6);
    EXPECT_EQ(b->m_ptOrigin.m_dY, -3);
    EXPECT_EQ(b->m_vU[0], 9);
    EXPECT_EQ(b->m_vV[1], 4);
    EXPECT_EQ(b->m_vU.Size(), 4);
    EXPECT_EQ(b->m_Observer.m_dX, -60);
    EXPECT_EQ(b->m_Observer.m_vDirection[0], 1);
    EXPECT_EQ(b->m_Observer.m_strName, "conductor");
    EXPECT_EQ(b->m_nTag, 7);
    EXPECT_EQ(b->m_strName, "calzada");
    EXPECT_EQ(b->m_aResults[1].Observer.m_dY, 2.5);
    // The low byte of each record's flags, with bit 1 cleared on loading.
    EXPECT_EQ(b->m_aResults[0].nFlags, 0xFD);
    // 0x1FF and 0x0FF both keep the low byte 0xFF, which becomes 0xFD once bit 1 (0x02) is
    // cleared.
    EXPECT_EQ(b->m_aResults[1].nFlags, 0xFD);
    // Bits 6 and 7 of the grid's flags are cleared on loading.
    EXPECT_EQ(b->m_nFlags, 0x203);
    EXPECT_EQ(b->m_dExtra, 3.25);
    // Results are not archived.
    EXPECT_EQ(b->m_aResults[1].mValues.Size(), 0);
}

TEST(ZonaArchiveTest, OldLayoutsOfSchemaOne)
{
    struct Case {
        double a, b, c;
        double u[3], v[3];
    };
    const Case cases[] = {
        {9, 4, 0, {9, 0, 0}, {0, 4, 0}},   // a floor
        {9, 2, 3, {9, 2, 0}, {0, 0, 3}},   // a wall
    };
    for (const Case& c : cases) {
        std::vector<unsigned char> bytes;
        {
            CArchive ar(bytes, CArchive::store);
            // Schema one writes V's margin and point count before U's, which is why 0.5 ends up in
            // m_dMarginV.
            ar << 0.5 << 0.25 << std::int32_t(10) << std::int32_t(20);   // V's before U's
            ar << -60.0 << 1.5 << 1.5;                                    // observer
            ar << 1.0 << 2.0 << 0.0;                                      // origin
            // a, b, c become the edges: with c = 0, U = (a, 0, 0) and V = (0, b, 0); otherwise U =
            // (a, b, 0) and V = (0, 0, c).
            ar << c.a << c.b << c.c;
            ar << std::int32_t(7) << std::string("old");
            // 0xFF loads as 0x3F, with bits 6 and 7 cleared as in the current schema.
            ar << std::int32_t(0xFF);
        }
        CZona z;
        // LoadOldVersion reads the layout that m_nSchema selects, so it is set before the call.
        z.m_nSchema = 1;
        CArchive in(bytes.data(), bytes.size());
        z.LoadOldVersion(in);
        EXPECT_EQ(in.Remaining(), 0u);
        EXPECT_EQ(z.m_dMarginU, 0.25);
        EXPECT_EQ(z.m_dMarginV, 0.5);
        EXPECT_EQ(z.m_nPointsU, 20);
        EXPECT_EQ(z.m_nPointsV, 10);
        EXPECT_EQ(z.m_Observer.m_dX, -60);
        EXPECT_EQ(z.m_ptOrigin.m_dY, 2.0);
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(z.m_vU[k], c.u[k]);
            EXPECT_EQ(z.m_vV[k], c.v[k]);
        }
        // The fourth component of each edge vector stays 0.
        EXPECT_EQ(z.m_vU[3], 0.0);
        EXPECT_EQ(z.m_nTag, 7);
        EXPECT_EQ(z.m_strName, "old");
        EXPECT_EQ(z.m_nFlags, 0x3F);
    }
}
