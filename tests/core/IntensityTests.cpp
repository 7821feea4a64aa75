// Intensity lookup: folding of directions into partial tables, bracketing,
// the distance rule, bilinear interpolation, and safety for every table
// shape a file can give.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "calc/Intensity.h"
#include "model/AngleSystems.h"
#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"

namespace
{

// Each cell names its own angles, so a lookup shows which cell it read.
// Linear in both angles, hence reproduced exactly by the interpolation at
// any position between (or beyond) the stored angles.
double Code(double row, double col) { return 1000.0 * (row + 400.0) + (col + 200.0); }

struct FoldCase
{
    const char* table;
    std::vector<double> rows;
    std::vector<double> cols;
    double C;
    double gamma;
    double readRow;   // NAN when the direction must give 0
    double readCol;
};

const std::vector<double> kGamma0To180 = Steps(0, 180, 10);
const std::vector<double> kGammaPm90 = Steps(-90, 90, 10);

} // namespace

TEST(FindAngleIndex, LastAngleNotAboveX)
{
    struct Case { std::vector<double> angles; double x; int expected; };
    const Case cases[] = {
        {{}, 5, -1},
        {{0, 10, 20}, -1, -1},
        {{0, 10, 20}, 0, 0},
        {{0, 10, 20}, 10, 1},
        {{0, 10, 20}, 19.9, 1},
        {{0, 10, 20}, 25, 2},
        {{0, 10, 20}, 719.9, 2},
        {{0, 10, 20}, 720, -1},
        {{0, 10, 10, 20}, 15, 1},    // equal angles: the walk stops at the first
        {{0, 10, 10, 20}, 10, 1},
        {{0, 20, 10}, 15, 0},        // unsorted: stops at the first angle above x
        {{-90, 0, 90}, -45, 0},
    };
    for (const Case& c : cases)
    {
        ColumnVector v(static_cast<int>(c.angles.size()));
        for (int i = 0; i < v.Size(); ++i)
            v.Element(i) = c.angles[i];
        EXPECT_EQ(FindAngleIndex(v, c.x), c.expected) << "x " << c.x;
    }
}

TEST(IntensityLookup, FoldsTypeCDirectionsIntoThePartialTable)
{
    const std::vector<double> quarter = Steps(0, 90, 15);
    const std::vector<double> half = Steps(0, 180, 15);
    const std::vector<double> halfSide = Steps(90, 270, 15);
    const std::vector<double> full = Steps(0, 345, 15);
    const FoldCase cases[] = {
        {"quarter", quarter, kGamma0To180, 135, 30, 45, 30},
        {"quarter", quarter, kGamma0To180, 200, 30, 20, 30},
        {"quarter", quarter, kGamma0To180, 300, 30, 60, 30},
        {"quarter", quarter, kGamma0To180, 90, 30, 90, 30},
        {"quarter", quarter, kGamma0To180, -45, 30, 45, 30},
        {"quarter", quarter, kGamma0To180, 360, 30, 0, 30},
        {"quarter", quarter, kGamma0To180, 10, -30, 10, 30},     // C 190 folds back to 10
        {"half 0-180", half, kGamma0To180, 270, 50, 90, 50},
        {"half 0-180", half, kGamma0To180, 200, 50, 160, 50},
        {"half 0-180", half, kGamma0To180, 180, 50, 180, 50},
        {"half 90-270", halfSide, kGamma0To180, 30, 70, 150, 70},
        {"half 90-270", halfSide, kGamma0To180, 300, 70, 240, 70},
        {"half 90-270", halfSide, kGamma0To180, 90, 70, 90, 70},
        {"full", full, kGamma0To180, 10, -30, 190, 30},
        {"full", full, kGamma0To180, 340, 40, 340, 40},
        {"full", full, kGamma0To180, 120, 180, 120, 180},
        {"gamma -90..90, C 0..90", quarter, kGammaPm90, 200, 40, 20, -40},
        {"gamma -90..90, C 0..90", quarter, kGammaPm90, 100, 40, 80, -40},
        {"gamma -90..90, C 0..90", quarter, kGammaPm90, 180, 40, 0, -40},
        {"gamma -90..90, C 0..90", quarter, kGammaPm90, 300, 10, 60, -10},
        {"gamma -90..90, C 0..90", quarter, kGammaPm90, 45, -20, 45, -20},
        {"gamma -90..90, C 0..180", half, kGammaPm90, 200, 30, 20, -30},
        {"gamma -90..90, C 0..180", half, kGammaPm90, 170, 30, 170, 30},
    };
    for (const FoldCase& c : cases)
    {
        CFotometria f;
        SetTable(f, c.rows, c.cols, Code);
        EXPECT_NEAR(f.GetIntensityC(c.C, c.gamma), Code(c.readRow, c.readCol), 1e-6)
            << c.table << ": C " << c.C << " gamma " << c.gamma;
    }
}

TEST(IntensityLookup, FoldsTypeBDirectionsIntoThePartialTable)
{
    const std::vector<double> beta0 = Steps(0, 90, 10);
    const std::vector<double> betaPm = Steps(-90, 90, 10);
    const FoldCase cases[] = {
        {"planes 0..90", beta0, beta0, -20, 30, 20, 30},
        {"planes 0..90", beta0, beta0, 20, -30, 20, 30},
        {"planes 0..90", beta0, betaPm, 20, -30, 20, -30},
        {"planes 0..90", beta0, beta0, 95, 30, NAN, 0},
        {"planes 0..90", beta0, beta0, 20, 95, NAN, 0},
        {"planes -90..90", betaPm, betaPm, -100, 30, NAN, 0},
        {"planes -90..90", betaPm, betaPm, -60, 30, -60, 30},
        {"planes -90..90", betaPm, betaPm, 60, 350, 60, -10},     // V above 180 wraps
    };
    for (const FoldCase& c : cases)
    {
        CFotometria f;
        f.m_bTypeB = true;
        SetTable(f, c.rows, c.cols, Code);
        double expected = std::isnan(c.readRow) ? 0.0 : Code(c.readRow, c.readCol);
        // The type-C pair is ignored for type-B data.
        EXPECT_NEAR(f.GetIntensity(c.C, c.gamma, 123, 45), expected, 1e-6)
            << c.table << ": H " << c.C << " V " << c.gamma;
    }
}

TEST(IntensityLookup, TypeBTableIsReadThroughTheConvertedDirection)
{
    CFotometria f;
    f.m_bTypeB = true;
    SetTable(f, Steps(-90, 90, 5), Steps(-90, 90, 5), Code);
    for (double C : {0.0, 30.0, 90.0, 135.0, 250.0})
        for (double gamma : {10.0, 45.0, 80.0})
        {
            double V = 0;
            double H = 0;
            TypeCToTypeB(C, gamma, V, H);
            EXPECT_NEAR(f.GetIntensityC(C, gamma), Code(H, V), 1e-6) << C << " " << gamma;
        }
}

TEST(IntensityLookup, FullTableContinuesToPlaneZeroPastItsLastPlane)
{
    // Planes 0..345: C 350 lies between plane 345 and plane 0 (= 360).
    CFotometria f;
    SetTable(f, Steps(0, 345, 15), kGamma0To180, Code);
    f.m_dMc = 24;
    double between = Code(345, 40) + (Code(0, 40) - Code(345, 40)) / 3.0;
    EXPECT_NEAR(f.GetIntensityC(350, 40), between, 1e-6);
    EXPECT_NEAR(f.GetIntensityC(-10, 40), between, 1e-6);
    EXPECT_NEAR(f.GetIntensityC(170, -40), between, 1e-6);    // C 170, gamma -40 is C 350, gamma 40
    EXPECT_NEAR(f.GetIntensityC(345, 40), Code(345, 40), 1e-6);

    // Eight planes, as many floodlight files give them.
    CFotometria eight;
    SetTable(eight, Steps(0, 315, 45), kGamma0To180, Code);
    EXPECT_NEAR(eight.GetIntensityC(337.5, 20), (Code(315, 20) + Code(0, 20)) / 2, 1e-6);

    // A table that ends far from 360 stays partial (see the distance rule).
    CFotometria part;
    SetTable(part, Steps(0, 60, 15), kGamma0To180, Code);
    EXPECT_NEAR(part.GetIntensityC(100, 30), Code(100, 30), 1e-6);
}

TEST(IntensityLookup, PlanesBeginningElsewhereGiveTheDirectionsTheyNameAndNoOther)
{
    // No symmetry stands behind such planes: the table is read where its
    // planes are, closes across a gap as narrow as the full tables' do, and
    // gives nothing anywhere else (it used to extrapolate half a turn).
    const double none = NAN;
    const FoldCase cases[] = {
        {"180..360", Steps(180, 360, 45), kGamma0To180, 0, 30, 360, 30},
        {"180..360", Steps(180, 360, 45), kGamma0To180, 200, 30, 200, 30},
        {"180..360", Steps(180, 360, 45), kGamma0To180, 30, -20, 210, 20},
        {"180..360", Steps(180, 360, 45), kGamma0To180, 90, 30, none, none},
        {"180..360", Steps(180, 360, 45), kGamma0To180, 179, 30, none, none},
        {"-180..0", Steps(-180, 0, 45), kGamma0To180, 270, 30, -90, 30},
        {"-180..0", Steps(-180, 0, 45), kGamma0To180, 180, 30, -180, 30},
        {"-180..0", Steps(-180, 0, 45), kGamma0To180, 90, 30, none, none},
        // A list wrapping past 360 (270..90): C 300 is plane -60, not the
        // mirror plane 60 a quarter table would give.
        {"-90..90", Steps(-90, 90, 15), kGamma0To180, 300, 40, -60, 40},
        {"-90..90", Steps(-90, 90, 15), kGamma0To180, 100, 40, none, none},
        {"-90..90, gamma -90..90", Steps(-90, 90, 15), kGammaPm90, 300, -40, -60, -40},
        {"-90..90, gamma -90..90", Steps(-90, 90, 15), kGammaPm90, 200, 40, none, none},
        {"15..345", Steps(15, 345, 30), kGamma0To180, 20, 50, 20, 50},
    };
    for (const FoldCase& c : cases)
        for (double mc : {0.0, 24.0})
        {
            CFotometria f;
            SetTable(f, c.rows, c.cols, Code);
            f.m_dMc = mc;
            const double I = f.GetIntensityC(c.C, c.gamma);
            if (std::isnan(c.readRow))
                EXPECT_EQ(I, 0.0) << c.table << ": C " << c.C << ", gamma " << c.gamma;
            else
                EXPECT_NEAR(I, Code(c.readRow, c.readCol), 1e-6)
                    << c.table << ": C " << c.C << ", gamma " << c.gamma;
        }

    // Planes 15..345 close across 345..375 onto plane 15.
    CFotometria closing;
    SetTable(closing, Steps(15, 345, 30), kGamma0To180, Code);
    EXPECT_NEAR(closing.GetIntensityC(5, 40), Code(345, 40) + (Code(15, 40) - Code(345, 40)) * 2.0 / 3.0,
                1e-6);

    // Nowhere more light than the table holds.
    CFotometria half;
    SetTable(half, Steps(180, 360, 15), kGamma0To180, Code);
    const double most = Code(360, 180);
    for (double C = 0; C < 360; C += 2.5)
        for (double gamma = -180; gamma <= 180; gamma += 2.5)
            ASSERT_LE(half.GetIntensityC(C, gamma), most) << "C " << C << ", gamma " << gamma;
}

TEST(IntensityLookup, GammaRangeAndSingleAngles)
{
    CFotometria f;
    SetTable(f, Steps(0, 90, 15), Steps(0, 90, 10), Code);
    EXPECT_NEAR(f.GetIntensityC(20, 90), Code(20, 90), 1e-6);
    EXPECT_EQ(f.GetIntensityC(20, 90.000001), 0.0);   // above the last gamma, however close
    EXPECT_EQ(f.GetIntensityC(20, 135), 0.0);

    // One C-plane: its curve for every C, the plane axis not interpolated.
    CFotometria single;
    SetTable(single, {0}, Steps(0, 180, 10), Code);
    for (double C : {0.0, 37.0, 180.0, 300.0})
        EXPECT_NEAR(single.GetIntensityC(C, 25), Code(0, 25), 1e-6) << C;

    // One gamma angle: a value only for exactly that angle.
    CFotometria cone;
    SetTable(cone, Steps(0, 90, 15), {30}, Code);
    EXPECT_NEAR(cone.GetIntensityC(20, 30), Code(20, 30), 1e-6);
    EXPECT_EQ(cone.GetIntensityC(20, 29.9), 0.0);
    EXPECT_EQ(cone.GetIntensityC(20, 0), 0.0);
}

TEST(IntensityLookup, DistanceRuleLimitsExtrapolation)
{
    // Planes 0..60: nothing folds, so C 120 lies 60 degrees past the last
    // plane. Only EULUMDAT plane counts above 1 limit the plane axis.
    CFotometria f;
    SetTable(f, Steps(0, 60, 15), kGamma0To180, Code);
    f.m_dMc = 5;
    EXPECT_EQ(f.GetIntensityC(120, 30), 0.0);
    EXPECT_NEAR(f.GetIntensityC(105, 30), Code(105, 30), 1e-6);   // exactly 3 widths from C 60
    EXPECT_EQ(f.GetIntensityC(105.01, 30), 0.0);
    for (double mc : {0.0, 1.0})
    {
        f.m_dMc = mc;
        EXPECT_NEAR(f.GetIntensityC(120, 30), Code(120, 30), 1e-6) << "Mc " << mc;
    }

    // A gamma axis starting at 40: up to 2 widths below the first angle
    // (3 from the upper neighbour 50).
    CFotometria g;
    SetTable(g, Steps(0, 90, 15), Steps(40, 90, 10), Code);
    EXPECT_NEAR(g.GetIntensityC(30, 21), Code(30, 21), 1e-6);
    EXPECT_EQ(g.GetIntensityC(30, 19), 0.0);

    // Extrapolation that comes out negative gives 0.
    CFotometria down;
    SetTable(down, Steps(0, 60, 15), kGamma0To180,
             [](double C, double) { return 1000.0 - 20.0 * C; });
    EXPECT_EQ(down.GetIntensityC(75, 10), 0.0);   // 1000 - 1500
    EXPECT_NEAR(down.GetIntensityC(45, 10), 100.0, 1e-9);
}

TEST(IntensityLookup, InterpolatesBilinearly)
{
    CFotometria f;
    f.m_vC = MakeVector<ColumnVector>({0, 10});
    f.m_vGamma = MakeVector<RowVector>({0, 10});
    const double cells[] = {0, 20, 10, 70};   // column-major: (0,0) (10,0) (0,10) (10,10)
    f.m_mI = Matrix(2, 2, cells);
    EXPECT_DOUBLE_EQ(f.GetIntensityC(5, 5), 25.0);
    EXPECT_DOUBLE_EQ(f.GetIntensityC(5, 0), 10.0);
    EXPECT_DOUBLE_EQ(f.GetIntensityC(10, 5), 45.0);
    EXPECT_DOUBLE_EQ(f.GetIntensityC(2.5, 7.5), 20.0);   // A 5, B 25

    // Two equal planes are averaged (no division by their zero width).
    CFotometria twin;
    twin.m_vC = MakeVector<ColumnVector>({0, 10, 10, 20});
    twin.m_vGamma = MakeVector<RowVector>({0, 90});
    const double rows[] = {0, 100, 300, 400, 0, 100, 300, 400};
    twin.m_mI = Matrix(4, 2, rows);
    EXPECT_DOUBLE_EQ(twin.GetIntensityC(10, 45), 200.0);
}

TEST(IntensityLookup, EveryTableShapeGivesAFiniteValueWithoutReadingOutside)
{
    struct Shape
    {
        const char* name;
        std::vector<double> rows;
        std::vector<double> cols;
        int matrixRows;
        int matrixCols;
    };
    const Shape shapes[] = {
        {"empty", {}, {}, 0, 0},
        {"no planes", {}, {0, 90}, 0, 2},
        {"no angles", {0, 90}, {}, 2, 0},
        {"one plane", {0}, {0, 90, 180}, 1, 3},
        {"one angle", {0, 90}, {0}, 2, 1},
        {"one cell", {0}, {0}, 1, 1},
        {"more planes than rows", {0, 45, 90}, {0, 90}, 2, 2},
        {"more angles than columns", {0, 90}, {0, 45, 90}, 2, 2},
        {"fewer planes than rows", {0}, {0, 90}, 3, 2},
        {"angles but no table", {0, 90}, {0, 90}, 0, 0},
        {"unsorted planes", {0, 90, 45, 10}, {0, 45, 90}, 4, 3},
        {"unsorted angles", {0, 90}, {90, 0, 45}, 2, 3},
        {"duplicates", {0, 0, 90, 90}, {0, 0, 90}, 4, 3},
        {"descending", {90, 45, 0}, {180, 90, 0}, 3, 3},
    };
    for (bool typeB : {false, true})
        for (double mc : {0.0, 5.0})
            for (const Shape& s : shapes)
            {
                CFotometria f;
                f.m_bTypeB = typeB;
                f.m_dMc = mc;
                f.m_vC = ColumnVector(static_cast<int>(s.rows.size()));
                for (int i = 0; i < f.m_vC.Size(); ++i)
                    f.m_vC.Element(i) = s.rows[i];
                f.m_vGamma = RowVector(static_cast<int>(s.cols.size()));
                for (int i = 0; i < f.m_vGamma.Size(); ++i)
                    f.m_vGamma.Element(i) = s.cols[i];
                f.m_mI = Matrix(s.matrixRows, s.matrixCols);
                for (int i = 0; i < f.m_mI.Size(); ++i)
                    f.m_mI.Element(i) = 100.0 + i;
                for (double C = -180; C <= 400; C += 17.5)
                    for (double gamma = -190; gamma <= 190; gamma += 12.5)
                    {
                        double V = 0;
                        double H = 0;
                        TypeCToTypeB(C, gamma, V, H);
                        double I = f.GetIntensity(H, V, C, gamma);
                        ASSERT_TRUE(std::isfinite(I) && I >= 0.0)
                            << s.name << (typeB ? " type B" : " type C") << " C " << C
                            << " gamma " << gamma << ": " << I;
                        bool noTable = f.m_vC.IsEmpty() || f.m_vGamma.IsEmpty() || f.m_mI.IsEmpty();
                        ASSERT_TRUE(!noTable || I == 0.0) << s.name;
                    }
            }
}

// The integrations read whole cones through the sampler; every value must be
// the lookup's own to the bit, or the zonal flux and the flux-balance flag
// would depend on which path computed them.
TEST(ConeSampler, GivesTheLookupsValuesToTheBit)
{
    struct Shape
    {
        const char* name;
        std::vector<double> rows;
        std::vector<double> cols;
    };
    const Shape shapes[] = {
        {"full", Steps(0, 345, 15), kGamma0To180},
        {"full to 360", Steps(0, 360, 30), kGamma0To180},
        {"quarter", Steps(0, 90, 15), kGamma0To180},
        {"half 0-180", Steps(0, 180, 15), kGamma0To180},
        {"half 90-270", Steps(90, 270, 15), kGamma0To180},
        {"to 270", Steps(0, 270, 30), kGamma0To180},
        {"partial", Steps(0, 60, 15), Steps(0, 90, 10)},
        {"gamma -90..90, C 0..90", Steps(0, 90, 15), kGammaPm90},
        {"gamma -90..90, C 0..180", Steps(0, 180, 15), kGammaPm90},
        {"gamma -90..90, C -90..90", Steps(-90, 90, 15), kGammaPm90},
        {"180..360", Steps(180, 360, 45), kGamma0To180},
        {"-180..0", Steps(-180, 0, 30), kGamma0To180},
        {"15..345", Steps(15, 345, 30), kGamma0To180},
        {"one plane", {0}, kGamma0To180},
        {"one angle", Steps(0, 90, 15), {30}},
        {"unsorted", {0, 90, 45, 10}, {0, 90, 45}},
        {"no angles", {0, 90}, {}},
    };
    std::vector<double> planes;
    for (double C = -180; C <= 400; C += 17.5)
        planes.push_back(C);
    for (double C = 0; C < 360; C += 1.25)
        planes.push_back(C);
    const auto bits = [](double x) {
        std::uint64_t u = 0;
        std::memcpy(&u, &x, sizeof u);
        return u;
    };
    for (bool typeB : {false, true})
        for (double mc : {0.0, 24.0})
            for (const Shape& s : shapes)
            {
                CFotometria f;
                f.m_bTypeB = typeB;
                f.m_dMc = mc;
                SetTable(f, s.rows, s.cols, Code);
                CConeSampler sampler(f, planes);
                for (double gamma : {-190.0, -45.0, -0.625, 0.0, 0.625, 30.0, 89.375, 90.0,
                                     90.625, 135.0, 180.0, 190.0})
                {
                    const std::vector<double>& values = sampler.Sample(gamma);
                    ASSERT_EQ(values.size(), planes.size());
                    for (std::size_t j = 0; j < planes.size(); ++j)
                        ASSERT_EQ(bits(values[j]), bits(f.GetIntensityC(planes[j], gamma)))
                            << s.name << (typeB ? " type B" : " type C") << " Mc " << mc
                            << ": C " << planes[j] << " gamma " << gamma;
                }
            }
}

TEST(IntensityLookup, ReadingNeverCopiesASharedTable)
{
    CFotometria f;
    SetTable(f, Steps(0, 90, 15), kGamma0To180, Code);
    CFotometria copy(f);
    copy.GetIntensityC(100, 30);
    double xMin, xMax, yMin, yMax;
    copy.GetPlaneCurveExtents(30, xMin, xMax, yMin, yMax);
    EXPECT_EQ(copy.m_mI.Rep(), f.m_mI.Rep());
    EXPECT_EQ(copy.m_vC.Rep(), f.m_vC.Rep());
    EXPECT_EQ(copy.m_vGamma.Rep(), f.m_vGamma.Rep());
}

TEST(CurveExtents, PlaneAndConeCurves)
{
    // Lambertian downlight: every plane curve is a circle of diameter I0
    // touching the centre, x = I0 cos g sin g, y = I0 cos^2 g.
    CFotometria f;
    SetTable(f, {0}, Steps(0, 180, 2.5),
             [](double, double g) { return std::max(0.0, 200.0 * std::cos(g * kDegToRad)); });
    double xMin, xMax, yMin, yMax;
    f.GetPlaneCurveExtents(30, xMin, xMax, yMin, yMax);
    EXPECT_NEAR(xMin, -100.0, 1e-9);
    EXPECT_NEAR(xMax, 100.0, 1e-9);
    EXPECT_NEAR(yMin, 0.0, 1e-9);
    EXPECT_NEAR(yMax, 200.0, 1e-9);

    // Adding a plane only widens.
    CFotometria wide;
    SetTable(wide, Steps(0, 90, 90), Steps(0, 180, 2.5),
             [](double C, double g) { return C == 90 ? 300.0 * std::sin(g * kDegToRad) : 0.0; });
    double x0 = -1, x1 = 1, y0 = -1, y1 = 1;
    wide.AddPlaneCurveExtents(0, x0, x1, y0, y1);
    EXPECT_EQ(x0, -1);
    EXPECT_EQ(x1, 1);
    wide.AddPlaneCurveExtents(90, x0, x1, y0, y1);
    EXPECT_NEAR(x1, 300.0, 1e-9);
    EXPECT_NEAR(x0, -300.0, 1e-9);   // gamma -90 reads C 270, folded onto C 90
    EXPECT_NEAR(y1, 150.0, 1e-9);

    // The cone at gamma 60 of a table rising with C (quarter table folded).
    CFotometria cone;
    SetTable(cone, Steps(0, 90, 15), kGamma0To180, [](double C, double) { return 100.0 + C; });
    cone.GetConeCurveExtents(60, xMin, xMax, yMin, yMax);
    EXPECT_NEAR(xMax, 190.0, 1e-9);   // C 90
    EXPECT_NEAR(xMin, -190.0, 1e-9);  // C 270 folds to 90

    // Nothing to draw: every point of the curve lies at the centre.
    CFotometria empty;
    empty.GetConeCurveExtents(0, xMin, xMax, yMin, yMax);
    EXPECT_EQ(xMin, 0.0);
    EXPECT_EQ(xMax, 0.0);
}

namespace {
// Bisection in rising angle lists must give what the walk from the first
// angle gives; an edit that breaks the order must bring the walk back.
TEST(FindAngleIndex, BisectionAgreesWithTheWalk)
{
    std::vector<double> angles = Steps(0, 90, 2.5);
    ColumnVector v(static_cast<int>(angles.size()));
    for (int i = 0; i < v.Size(); ++i)
        v.Element(i) = angles[i];
    ASSERT_TRUE(v.IsStrictlyIncreasing());
    for (double x : {-1.0, 0.0, 0.1, 2.5, 44.9, 45.0, 89.99, 90.0, 95.0, 719.0, 720.0})
    {
        int expected = -1;
        for (int i = 0; i < v.Size() && v[i] <= x && x - v[0] < 720.0; ++i)
            expected = i;
        EXPECT_EQ(FindAngleIndex(v, x), expected) << x;
    }
    EXPECT_EQ(FindAngleIndex(v, std::nan("")), -1);
    v.Element(3) = 100.0; // out of order now: the walk stops at the step down
    EXPECT_EQ(FindAngleIndex(v, 100.0), 3);
    EXPECT_EQ(FindAngleIndex(v, 50.0), 2);
}
} // namespace
