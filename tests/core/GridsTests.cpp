// Resampled grids, type-B access to any table, the largest intensity in
// type-B angles and the insertion position of an angle.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "calc/Grids.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"

namespace
{

// Each cell names its own angles (see the lookup tests).
double Code(double row, double col) { return 1000.0 * (row + 400.0) + (col + 200.0); }

} // namespace

// The result is the index of the last angle strictly below x, or -1 when none is. Examples: x 20
// in {0, 10, 20} gives 1, and x 725 gives -1 just as x -5 does.
TEST(FindAngleIndexBelow, LastAngleStrictlyBelowX)
{
    struct Case { std::vector<double> angles; double x; int expected; };
    const Case cases[] = {
        {{}, 5, -1},
        {{0, 10, 20}, 0, -1},
        {{0, 10, 20}, 5, 0},
        {{0, 10, 20}, 20, 1},
        {{0, 10, 20}, 25, 2},
        {{0, 10, 20}, 725, -1},
        {{0, 10, 20}, -5, -1},
        {{0, 10, 10, 20}, 10, 0},    // an equal angle goes before the existing one
    };
    for (const Case& c : cases)
    {
        ColumnVector v(static_cast<int>(c.angles.size()));
        for (int i = 0; i < v.Size(); ++i)
            v.Element(i) = c.angles[i];
        EXPECT_EQ(FindAngleIndexBelow(v, c.x), c.expected) << "x " << c.x;
    }
}

TEST(IntensityGridC, QuarterTableFillsEveryRowThroughFolding)
{
    CFotometria f;
    // Code makes each cell hold its own angles. For example, C 15, gamma 20 gives 1000 * 415 + 220
    // = 415220, so a cell read from the wrong place shows up at once.
    SetTable(f, Steps(0, 90, 15), Steps(0, 180, 10), Code);
    Matrix grid;
    const Matrix& returned = f.GetIntensityGridC(grid);
    EXPECT_EQ(&returned, &grid);
    // Row i is C 5 * (i - 18), and column j is gamma 5 * j, from 0 to 90. For example, row 0
    // column 2 must read the C 90, gamma 10 cell, because C 270 folds onto C 90.
    ASSERT_EQ(grid.Rows(), 37);
    ASSERT_EQ(grid.Cols(), 19);
    // Rows C 270..355 mirror onto 90..5; row 18 is C 0 (there is no C 360);
    // rows 19..36 are C 5..90.
    for (int i = 0; i < 37; ++i)
        for (int j = 0; j < 19; ++j)
            ASSERT_NEAR(grid.Get(i, j), Code(std::fabs(5.0 * (i - 18)), 5.0 * j), 1e-6)
                << "row " << i << " column " << j;
}

// Each call fills only the matrix it is given: the later grid of 7s must not overwrite the earlier
// grid of 100s.
TEST(IntensityGridC, LaterCallLeavesAnEarlierGridIntact)
{
    CFotometria first;
    SetTable(first, Steps(0, 90, 15), Steps(0, 180, 10), [](double, double) { return 100.0; });
    CFotometria second;
    SetTable(second, Steps(0, 90, 15), Steps(0, 180, 10), [](double, double) { return 7.0; });
    Matrix a;
    Matrix b;
    first.GetIntensityGridC(a);
    second.GetIntensityGridC(b);
    EXPECT_EQ(a.Get(0, 0), 100.0);
    EXPECT_EQ(a.Get(36, 18), 100.0);
    EXPECT_EQ(b.Get(0, 0), 7.0);
}

TEST(IntensityGridB, TypeBTableIsSampledAtItsOwnAngles)
{
    CFotometria f;
    f.m_bTypeB = true;
    SetTable(f, Steps(-90, 90, 5), Steps(-90, 90, 5), Code);
    Matrix grid;
    f.GetIntensityGridB(grid);
    // Row i is H = 80 - 5 * i and column j is V = 5 * j - 80, so both run from -80 to 80. Row 0,
    // column 0 is H 80, V -80.
    ASSERT_EQ(grid.Rows(), 33);
    ASSERT_EQ(grid.Cols(), 33);
    for (int i = 0; i < 33; ++i)
        for (int j = 0; j < 33; ++j)
            ASSERT_NEAR(grid.Get(i, j), Code(80.0 - 5 * i, 5.0 * j - 80), 1e-6) << i << " " << j;
}

TEST(IntensityGridB, TypeCTableIsReadAtTheConvertedDirection)
{
    CFotometria f;
    SetTable(f, Steps(0, 90, 15), Steps(0, 180, 10), Code);
    Matrix grid;
    f.GetIntensityGridB(grid);
    // Inverts the row and column formula, turning an H and V into the grid cell that holds them.
    auto at = [&](double H, double V) {
        return grid.Get(static_cast<int>((80 - H) / 5), static_cast<int>((V + 80) / 5));
    };
    // The quarter table holds only C 0 to 90, so directions towards C 180 and C 270 must come back
    // folded onto C 0 and C 90.
    EXPECT_NEAR(at(0, 0), Code(0, 0), 1e-6);     // nadir
    EXPECT_NEAR(at(0, 30), Code(0, 30), 1e-6);   // towards C 0
    EXPECT_NEAR(at(0, -30), Code(0, 30), 1e-6);  // towards C 180, folded onto C 0
    EXPECT_NEAR(at(30, 0), Code(90, 30), 1e-6);  // towards C 90
    EXPECT_NEAR(at(-30, 0), Code(90, 30), 1e-6); // towards C 270, folded onto C 90
    for (double H : {-45.0, 20.0, 75.0})
        for (double V : {-60.0, 15.0})
            EXPECT_NEAR(at(H, V), f.GetIntensityB(H, V), 1e-12);
}

TEST(IntensityB, TypeBBeyondThePoleReadsTheOppositePlane)
{
    CFotometria f;
    f.m_bTypeB = true;
    SetTable(f, Steps(0, 200, 10), Steps(0, 90, 10), Code);
    // At V 120 the direction passes the pole into the opposite plane: H 190, V 180 - 120 = 60. V
    // -120 lands on the same cell.
    EXPECT_NEAR(f.GetIntensityB(10, 120), Code(190, 60), 1e-6);
    EXPECT_NEAR(f.GetIntensityB(10, -120), Code(190, 60), 1e-6);
    EXPECT_NEAR(f.GetIntensityB(10, 30), Code(10, 30), 1e-6);
    EXPECT_NEAR(f.GetIntensityB(10, 90), Code(10, 90), 1e-6);

    CFotometria c;
    SetTable(c, Steps(0, 90, 15), Steps(0, 180, 10), Code);
    // For a type-C table, H 30, V 0 is C 90, gamma 30, and H 0, V 100 is C 0, gamma 100.
    EXPECT_NEAR(c.GetIntensityB(30, 0), Code(90, 30), 1e-6);
    EXPECT_NEAR(c.GetIntensityB(0, 100), Code(0, 100), 1e-6);
}

TEST(MaxIntensityB, FirstLargestCellInPlaneOrder)
{
    // Two equal maxima: (plane 1, gamma 2) is met first when planes are the
    // outer loop, although (plane 2, gamma 0) comes first in storage.
    CFotometria f;
    f.m_vC = MakeVector<ColumnVector>({0, 90, 180});
    f.m_vGamma = MakeVector<RowVector>({0, 15, 30});
    f.m_mI = Matrix(3, 3);
    f.m_mI.Element(0, 0) = 10;
    f.m_mI.Element(1, 2) = 500;
    f.m_mI.Element(2, 0) = 500;
    double H = -1;
    double V = -1;
    EXPECT_EQ(f.GetMaxIntensityB(H, V), 500.0);
    double expectedV = 0;
    double expectedH = 0;
    // The expected angles come from the same conversion: C 90, gamma 30 gives H 30, V 0.
    TypeCToTypeB(90, 30, expectedV, expectedH);
    EXPECT_NEAR(H, 30.0, 1e-9);
    EXPECT_NEAR(V, 0.0, 1e-9);
    EXPECT_EQ(H, expectedH);
    EXPECT_EQ(V, expectedV);

    // With m_bTypeB set, the stored plane and gamma are reported unconverted: 90 and 30.
    f.m_bTypeB = true;
    EXPECT_EQ(f.GetMaxIntensityB(H, V), 500.0);
    EXPECT_EQ(H, 90.0);
    EXPECT_EQ(V, 30.0);

    // An all-zero table gives 0 and sets H and V to 0.
    CFotometria dark;
    dark.m_vC = MakeVector<ColumnVector>({10, 20});
    dark.m_vGamma = MakeVector<RowVector>({30});
    dark.m_mI = Matrix(2, 1);
    EXPECT_EQ(dark.GetMaxIntensityB(H, V), 0.0);
    EXPECT_EQ(H, 0.0);
    EXPECT_EQ(V, 0.0);

    // Angle vectors shorter than the table: only cells with both angles.
    CFotometria ragged;
    ragged.m_vC = MakeVector<ColumnVector>({0});
    ragged.m_vGamma = MakeVector<RowVector>({0});
    ragged.m_mI = Matrix(2, 2);
    ragged.m_mI.Element(1, 1) = 99;
    EXPECT_EQ(ragged.GetMaxIntensityB(H, V), 0.0);
}

TEST(IntensityGrids, EmptyPhotometryGivesZeroGrids)
{
    CFotometria f;
    Matrix c;
    Matrix b;
    f.GetIntensityGridC(c);
    f.GetIntensityGridB(b);
    // Even with no table, the grids keep their full size (37 and 33 rows) and are filled with
    // zeros.
    ASSERT_EQ(c.Rows(), 37);
    ASSERT_EQ(b.Rows(), 33);
    for (int i = 0; i < c.Size(); ++i)
        ASSERT_EQ(c[i], 0.0);
    for (int i = 0; i < b.Size(); ++i)
        ASSERT_EQ(b[i], 0.0);
    EXPECT_EQ(f.GetIntensityB(10, 20), 0.0);
}
