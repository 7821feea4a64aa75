/*
 * Tests the photometry record's derived operations. These are luminous areas from header
 * dimensions and shape codes, symmetry codes from C-plane angles, interpolated C-plane insertion,
 * the maximum intensity with its upper and lower half maxima, the upward-light check, and the
 * zonal flux reset. Each test sets CFotometria members directly, calls one method and compares the
 * result with expected values, mostly from case tables run under SCOPED_TRACE. Several checks keep
 * a copy taken before a change and confirm it still holds the old contents, so a write never
 * reaches storage shared with that copy.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "platform/Exceptions.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

// Pi over four, the factor from a diameter squared to a circle's area: a 1200 mm disc has
// kQuarterPi * 1200 * 1200 mm2.
constexpr double kQuarterPi = 0.7853981633974483;

ColumnVector Planes(std::initializer_list<double> v) { return MakeVector<ColumnVector>(v); }

// Planes (0, 90, 180) over gamma (0, 45, 90) with row r holding 10 r + j.
void MakeThreePlanes(CFotometria& f)
{
    f.m_vC = Planes({0, 90, 180});
    f.m_vGamma = MakeVector<RowVector>({0, 45, 90});
    // Row 1 becomes 10, 11, 12 and row 2 becomes 20, 21, 22; the insertion test relies on 12 and
    // 22 in column 2 to recognise the rows beside a new plane.
    f.m_mI = Matrix(3, 3);
    for (int r = 0; r < 3; ++r)
        for (int j = 0; j < 3; ++j)
            f.m_mI.Element(r, j) = 10.0 * r + j;
}

} // namespace

TEST(PhotometryOpsTest, LuminousAreas)
{
    // One call's input: format id, area shape code, length, width and the four C-plane heights in
    // mm; ok is the expected return value.
    struct Case {
        const char* name;
        int format, shape, L, W, H0, H90, H180, H270;
        bool ok;
        double B, E, S;   // mm2
    };
    // The vertical areas are length or width times a height. In the mean-height case that height
    // is 45, the mean of 40, 50, 40 and 50, so E = 1200 * 45 = 54000. In the whole-mm case the
    // mean 41.75 becomes 41, giving 4100 and 2050.
    const Case cases[] = {
        {"EULUMDAT round", FORMAT_EULUMDAT, 1, 1200, 0, 40, 0, 0, 0, true,
         kQuarterPi * 1200 * 1200, 48000, 48000},
        {"EULUMDAT mean height", FORMAT_EULUMDAT, 1, 1200, 0, 40, 50, 40, 50, true,
         kQuarterPi * 1200 * 1200, 54000, 54000},
        {"EULUMDAT height in whole mm", FORMAT_EULUMDAT, 1, 100, 50, 41, 42, 42, 42, true,
         5000, 4100, 2050},
        {"EULUMDAT box ignores shape", FORMAT_EULUMDAT, 8, 600, 300, 20, 0, 0, 0, true,
         180000, 12000, 6000},
        // Heights whose sum no int holds (a header editor may set them).
        {"EULUMDAT heights beyond an int's sum", FORMAT_EULUMDAT, 1, 1000, 0, INT_MAX, INT_MAX,
         INT_MAX, INT_MAX, true, kQuarterPi * 1e6, 1000.0 * INT_MAX, 1000.0 * INT_MAX},
        {"EULUMDAT three heights of 1e9 mm", FORMAT_EULUMDAT, 1, 1000, 10, 0, 1000000000,
         1000000000, 1000000000, true, 10000, 750000000000.0, 7500000000.0},
        {"OSTELUX has none", FORMAT_OSTELUX, 2, 600, 300, 20, 0, 0, 0, false, 0, 0, 0},
        {"unused format id", 7, 2, 600, 300, 20, 0, 0, 0, false, 0, 0, 0},
        {"format above PHILLUM", 11, 2, 600, 300, 20, 0, 0, 0, false, 0, 0, 0},
        {"shape 1 is a nominal point", FORMAT_IES, 1, 600, 300, 20, 0, 0, 0, true, 1, 1, 1},
        {"shape 2 box", FORMAT_TM14, 2, 600, 300, 20, 99, 99, 99, true, 180000, 12000, 6000},
        {"shape 12 box", FORMAT_PHILLUM, 12, 600, 300, 20, 0, 0, 0, true, 180000, 12000, 6000},
        {"shape 3 disc", FORMAT_IES95, 3, 600, 300, 20, 0, 0, 0, true, kQuarterPi * 90000, 6000, 6000},
        {"shape 5 disc", FORMAT_IES, 5, 600, 300, 20, 0, 0, 0, true, kQuarterPi * 90000, 6000, 6000},
        {"shape 4 sphere", FORMAT_IES, 4, 600, 300, 20, 0, 0, 0, true, kQuarterPi * 360000,
         kQuarterPi * 360000, kQuarterPi * 360000},
        {"shape 6", FORMAT_IES, 6, 600, 300, 20, 0, 0, 0, true, 12000, 12000, kQuarterPi * 400},
        {"shape 7", FORMAT_IES, 7, 600, 300, 20, 0, 0, 0, true, 400, kQuarterPi * 400, 6000},
        {"shape 10", FORMAT_IES, 10, 600, 300, 20, 0, 0, 0, true, 180000, 12000, kQuarterPi * 6000},
        {"shape 11", FORMAT_IES, 11, 600, 300, 20, 0, 0, 0, true, 180000, kQuarterPi * 12000, 6000},
        {"shape 13", FORMAT_IES, 13, 600, 300, 20, 0, 0, 0, true, kQuarterPi * 180000, 6000, 12000},
        {"shape 14", FORMAT_IES2002, 14, 600, 300, 20, 0, 0, 0, true, kQuarterPi * 180000, 6000, 12000},
        {"shape 15", FORMAT_IES, 15, 600, 300, 20, 0, 0, 0, true, kQuarterPi * 180000,
         kQuarterPi * 6000, kQuarterPi * 12000},
        {"shape 16", FORMAT_IES, 16, 600, 300, 20, 0, 0, 0, true, 0, 0, kQuarterPi * 6000},
        {"shape 17", FORMAT_IES, 17, 600, 300, 20, 0, 0, 0, true, 0, 0, kQuarterPi * 6000},
        {"shape 8 has none", FORMAT_IES, 8, 600, 300, 20, 0, 0, 0, false, 0, 0, 0},
        {"shape 9 has none", FORMAT_IES, 9, 600, 300, 20, 0, 0, 0, false, 0, 0, 0},
        {"shape 0 has none", FORMAT_TM14, 0, 600, 300, 20, 0, 0, 0, false, 0, 0, 0},
        {"shape 18 has none", FORMAT_TM14, 18, 600, 300, 20, 0, 0, 0, false, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CFotometria f;
        f.m_nFormat = c.format;
        f.m_nAreaShape = c.shape;
        f.m_nAreaLength = c.L;
        f.m_nAreaWidth = c.W;
        f.m_nAreaHeightC0 = c.H0;
        f.m_nAreaHeightC90 = c.H90;
        f.m_nAreaHeightC180 = c.H180;
        f.m_nAreaHeightC270 = c.H270;
        // The areas start at -1, so every expectation, including the zeros of the refused cases,
        // shows that the method wrote each area.
        double B = -1, E = -1, S = -1;
        EXPECT_EQ(f.GetLuminousAreas(B, E, S), c.ok);
        // The table holds mm2; dividing by 1e6 gives the m2 the method returns.
        EXPECT_NEAR(B, c.B / 1e6, 1e-15);
        EXPECT_NEAR(E, c.E / 1e6, 1e-15);
        EXPECT_NEAR(S, c.S / 1e6, 1e-15);
    }
}

TEST(PhotometryOpsTest, SymmetryCodes)
{
    // Planes to load into m_vC, with the expected m_nIsym, m_nItyp and m_dMc.
    struct Case {
        std::vector<double> planes;
        int isym, ityp;
        double mc;
    };
    // Examples from the table: planes 0 to 180 every 30 give Isym 2, Ityp 3 and Mc 12. Planes 90,
    // 180, 270 give Isym 3 with Mc 4. Planes 0, 45, 90 give Isym 4 with Mc 8. A lone plane at any
    // angle gives Isym 1. Other sets give Isym 0 with Mc equal to the plane count.
    const Case cases[] = {
        {{0}, 1, 1, 1},
        {{37}, 1, 1, 1},
        {{0, 30, 60, 90, 120, 150, 180}, 2, 3, 12},
        {{90, 180, 270}, 3, 3, 4},
        {{0, 45, 90}, 4, 3, 8},
        {{180, 270}, 4, 3, 4},
        {{0, 90, 180, 270, 360}, 0, 2, 5},
        {{15, 45, 75}, 0, 2, 3},
        {{0, 90, 179.5}, 0, 2, 3},   // exact comparisons: 179.5 is not 180
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.planes));
        CFotometria f;
        f.m_vC = ColumnVector(static_cast<int>(c.planes.size()));
        for (size_t i = 0; i < c.planes.size(); ++i)
            f.m_vC.Element(static_cast<int>(i)) = c.planes[i];
        f.DeriveSymmetry();
        EXPECT_EQ(f.m_nIsym, c.isym);
        EXPECT_EQ(f.m_nItyp, c.ityp);
        // Mc is compared exactly, since each expected count is a whole number.
        EXPECT_EQ(f.m_dMc, c.mc);
    }
    // A record with no planes makes DeriveSymmetry throw CUserException instead of returning
    // codes.
    CFotometria empty;
    EXPECT_THROW(empty.DeriveSymmetry(), CUserException);
}

TEST(PhotometryOpsTest, InsertCPlaneInterpolates)
{
    CFotometria f;
    f.m_vC = Planes({0, 90});
    f.m_vGamma = MakeVector<RowVector>({0, 45, 90});
    f.m_mI = Matrix(2, 3);
    for (int j = 0; j < 3; ++j) {
        f.m_mI.Element(0, j) = 100.0 + j;
        f.m_mI.Element(1, j) = 200.0 + j;
    }
    // Nonzero cache entries let the final check see that the insertion clears the zonal flux.
    f.m_vZonalFlux.Element(3) = 400;
    f.m_vZonalFlux.Element(4) = 100;
    const Matrix before = f.m_mI;   // shares storage until the insertion writes

    // 45 lies halfway between 0 and 90, so the new row is the mean of 100 + j and 200 + j, that is
    // 150 + j.
    f.InsertCPlane(45);
    EXPECT_EQ(Values(f.m_vC), (std::vector<double>{0, 45, 90}));
    ASSERT_EQ(f.m_mI.Rows(), 3);
    ASSERT_EQ(f.m_mI.Cols(), 3);
    for (int j = 0; j < 3; ++j) {
        EXPECT_EQ(f.m_mI.Get(0, j), 100.0 + j);
        EXPECT_NEAR(f.m_mI.Get(1, j), 150.0 + j, 1e-9);
        EXPECT_EQ(f.m_mI.Get(2, j), 200.0 + j);
    }
    // The copy still has two rows, so the insertion built new storage and did not write into the
    // shared matrix.
    EXPECT_EQ(before.Rows(), 2);
    EXPECT_EQ(before.Get(1, 0), 200.0);
    EXPECT_EQ(Values(f.m_vZonalFlux), std::vector<double>(5, 0.0)) << "the stale cache is dropped";
}

TEST(PhotometryOpsTest, InsertCPlaneKeepsAnglesUnique)
{
    struct Case {
        double x;
        std::vector<double> planes;
        int newRow;   // -1: nothing inserted
    };
    // An angle 1e-6 or less from an existing plane inserts nothing, as 90 + 5e-7 and 0 - 1e-6
    // show, while 90 + 2e-6 becomes a new row 2.
    const Case cases[] = {
        {135, {0, 90, 135, 180}, 2},
        {90, {0, 90, 180}, -1},
        {90 + 5e-7, {0, 90, 180}, -1},
        {0 - 1e-6, {0, 90, 180}, -1},
        {90 + 2e-6, {0, 90, 90 + 2e-6, 180}, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.x);
        CFotometria f;
        MakeThreePlanes(f);
        f.m_vZonalFlux.Element(3) = 500;
        f.InsertCPlane(c.x);
        EXPECT_EQ(Values(f.m_vC), c.planes);
        EXPECT_EQ(f.m_mI.Rows(), static_cast<int>(c.planes.size()));
        // The cached flux survives when nothing is inserted and is reset to zero when a row is
        // added.
        EXPECT_EQ(f.m_vZonalFlux[3], c.newRow < 0 ? 500.0 : 0.0);
        if (c.newRow < 0)
            continue;
        // The rows around the new one are the old rows, unchanged.
        EXPECT_EQ(f.m_mI.Get(c.newRow - 1, 2), 12.0);
        // 12 and 22 are column 2 of the old rows 1 and 2, now on either side of the new row.
        EXPECT_EQ(f.m_mI.Get(c.newRow + 1, 2), 22.0);
    }
}

TEST(PhotometryOpsTest, MaxIntensityAndHalfMaxima)
{
    CFotometria f;
    f.m_vC = Planes({0, 90});
    f.m_vGamma = MakeVector<RowVector>({0, 90, 135});
    f.m_mI = Matrix(2, 3);
    // 80 occurs twice, at gamma 0 and gamma 135 of plane 90; the expected position is the first of
    // these.
    const double values[2][3] = {{50, 30, 20}, {80, 40, 80}};
    for (int r = 0; r < 2; ++r)
        for (int j = 0; j < 3; ++j)
            f.m_mI.Element(r, j) = values[r][j];
    double C = -1, gamma = -1, upper = 0, lower = 0;
    EXPECT_EQ(f.GetMaxIntensityBHalves(C, gamma, upper, lower), 80);
    EXPECT_EQ(C, 90);
    EXPECT_EQ(gamma, 0);   // first of the two maxima
    EXPECT_EQ(upper, 80);  // gamma 90 and 135
    EXPECT_EQ(lower, 80);  // gamma 0 and 90

    // The half maxima only rise from what the caller passes.
    upper = 100;
    lower = 1;
    f.GetMaxIntensityBHalves(C, gamma, upper, lower);
    EXPECT_EQ(upper, 100);
    EXPECT_EQ(lower, 80);

    // Type B: the half is told by the B-plane angle.
    CFotometria b;
    b.m_bTypeB = true;
    // In type B the rows are horizontal angles; -120 lies outside the -90 to 90 range.
    b.m_vC = Planes({-120, 0, 90});
    b.m_vGamma = MakeVector<RowVector>({0, 30});
    b.m_mI = Matrix(3, 2);
    b.m_mI.Element(0, 0) = 60;   // H -120: upper half only
    b.m_mI.Element(1, 1) = 40;   // H 0: lower half only
    b.m_mI.Element(2, 0) = 20;   // H 90: both halves
    upper = lower = 0;
    EXPECT_EQ(b.GetMaxIntensityBHalves(C, gamma, upper, lower), 60);
    EXPECT_EQ(upper, 60);
    EXPECT_EQ(lower, 40);
    double expectGamma = 0, expectC = 0;
    // The reported C and gamma of the maximum are the type-C form of H -120, V 0, found with
    // TypeBToTypeC.
    TypeBToTypeC(-120, 0, expectGamma, expectC);
    EXPECT_DOUBLE_EQ(C, expectC);
    EXPECT_DOUBLE_EQ(gamma, expectGamma);

    CFotometria empty;
    upper = lower = 0;
    // An empty table returns 0 and sets C and gamma to 0.
    EXPECT_EQ(empty.GetMaxIntensityBHalves(C, gamma, upper, lower), 0);
    EXPECT_EQ(C, 0);
    EXPECT_EQ(gamma, 0);
}

TEST(PhotometryOpsTest, UpwardLight)
{
    struct Case {
        bool typeB;
        std::vector<double> rows, cols;
        bool up;
    };
    // Type C: 90.5 counts as upward light, but gamma 90 alone does not. Type B: any horizontal
    // angle outside -90 to 90, such as -120 or 95, counts as upward light.
    const Case cases[] = {
        {false, {0}, {0, 45, 90}, false},
        {false, {0}, {0, 90, 90.5}, true},
        {false, {0}, {90, 180}, true},
        {true, {-90, 0, 90}, {-90, 90}, false},
        {true, {-120, 0, 90}, {0}, true},
        {true, {0, 95}, {0}, true},
    };
    for (const Case& c : cases) {
        CFotometria f;
        f.m_bTypeB = c.typeB;
        f.m_vC = ColumnVector(static_cast<int>(c.rows.size()));
        for (size_t i = 0; i < c.rows.size(); ++i)
            f.m_vC.Element(static_cast<int>(i)) = c.rows[i];
        f.m_vGamma = RowVector(static_cast<int>(c.cols.size()));
        for (size_t i = 0; i < c.cols.size(); ++i)
            f.m_vGamma.Element(static_cast<int>(i)) = c.cols[i];
        EXPECT_EQ(f.HasUpwardLight(), c.up) << ::testing::PrintToString(c.rows) << " "
                                            << ::testing::PrintToString(c.cols);
    }
    // A table whose angles were all deleted holds no light, above or below.
    for (bool typeB : {false, true}) {
        CFotometria empty;
        empty.m_bTypeB = typeB;
        EXPECT_FALSE(empty.HasUpwardLight()) << typeB;
    }
}

TEST(PhotometryOpsTest, ResetZonalFluxGivesFiveZeros)
{
    CFotometria f;
    f.m_vZonalFlux = ColumnVector(3, 7.0);
    // The copy shares the three sevens; after the reset it still holds them while the record gets
    // five zeros, so the reset replaces the storage and does not write through it.
    const ColumnVector shared = f.m_vZonalFlux;
    f.ResetZonalFlux();
    EXPECT_EQ(Values(f.m_vZonalFlux), std::vector<double>(5, 0.0));
    EXPECT_EQ(Values(shared), std::vector<double>(3, 7.0));
}
