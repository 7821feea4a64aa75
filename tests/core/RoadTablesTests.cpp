/*
 * Tests road reflection tables: class names and their Q0 values, loading the shipped table files
 * and checking that each integrates back to its class Q0, and the status and message returned for
 * missing, unknown or malformed files. It also tests header skipping, interpolation node lookup
 * and exact biquadratic interpolation. The helpers write synthetic table files, check for all-zero
 * results, swap in a message table for a test's scope, and integrate a loaded table numerically.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "calc/RoadTables.h"
#include "platform/Exceptions.h"
#include "platform/StringTable.h"
#include "tests/core/PhotometryTestUtil.h"

namespace {

std::string ShippedFolder()
{
    // Table files in this folder are named after their class, for example C2, as the Missing
    // test's expected message shows.
    return FixturePath("../../data/rtables");
}

// A table file of `count` numbers (value k for the k-th) after `header`.
std::string TableText(const std::string& header, int count)
{
    // The header line comes first, then the numbers 0 to count - 1; 580 numbers fill the 29 x 20
    // table exactly.
    std::string text = header + "\n";
    for (int k = 0; k < count; ++k)
        text += std::to_string(k) + ((k % 20 == 19) ? "\n" : " ");
    return text;
}

bool AllZero(const Matrix& m)
{
    // Cells are read by flat index over Size(), which is rows times columns.
    for (int i = 0; i < m.Size(); ++i)
        if (m[i] != 0.0)
            return false;
    return true;
}

// Puts a string table with message 65106 in place for the test's life.
struct MessageFixture
{
    // The previous table is captured in the initializer so the destructor restores it when the
    // test's scope ends, even after a failed assertion.
    MessageFixture() : old(GetStringTable())
    {
        auto table = std::make_shared<CMapStringTable>();
        // %1 is replaced by the folder and the class name, as the Missing test checks.
        table->Set(IDS_RTABLE_NOT_LOADED, "Road table %1 could not be read.");
        SetStringTable(table);
    }
    ~MessageFixture() { SetStringTable(old); }
    std::shared_ptr<const CStringTable> old;
};

// Q0 from a loaded table (values / Q0, times 10000): the average of the
// luminance coefficient q = r / cos^3 gamma over the solid angle the
// published table covers. With t = tan gamma, q dOmega = r t dt dbeta; the
// blank cells outside the published extent are left out of both integrals.
double IntegratedQ0(const Matrix& table, double q0)
{
    const double kDeg = 3.141592653589793 / 180.0;
    double flux = 0.0, solidAngle = 0.0;
    // Integrates cell by cell between adjacent nodes: rows step through tan gamma and columns step
    // through beta.
    for (int k = 0; k + 1 < kRTableRows; ++k) {
        const double t0 = kRTableTanGamma[k], t1 = kRTableTanGamma[k + 1];
        for (int j = 0; j + 1 < kRTableCols; ++j) {
            const double r00 = table.Get(k, j), r01 = table.Get(k, j + 1);
            const double r10 = table.Get(k + 1, j), r11 = table.Get(k + 1, j + 1);
            // A cell with any corner at or below zero is treated as lying outside the published
            // extent and is left out of both sums.
            if (r00 <= 0 || r01 <= 0 || r10 <= 0 || r11 <= 0)
                continue;
            const double db = (kRTableBeta[j + 1] - kRTableBeta[j]) * kDeg;
            // Trapezoid rule on r t: the mean of the four corner values of r t, times dt and
            // dbeta.
            flux += db / 2 * (t1 - t0) / 2 * ((r00 + r01) * t0 + (r10 + r11) * t1);
            // The solid angle of the strip is dbeta times (cos gamma0 - cos gamma1), where cos
            // gamma = 1 / sqrt(1 + t^2).
            solidAngle += db * (1 / std::sqrt(1 + t0 * t0) - 1 / std::sqrt(1 + t1 * t1));
        }
    }
    // Stored values are r / q0 times 10000, so multiplying by q0 / 10000 recovers r; dividing by
    // the solid angle gives the mean q.
    return flux * q0 / 10000.0 / solidAngle;
}

} // namespace

TEST(RoadTablesTest, ClassNamesAndQ0)
{
    // A class index is its position in this list, and there are kRTableClassCount classes.
    const char* names[] = {"R1", "R2", "R3", "R4", "N1", "N2", "N3",
                           "N4", "C1", "C2", "W1", "W2", "W3", "W4"};
    const double q0[] = {0.1, 0.07, 0.07, 0.08, 0.1, 0.07, 0.07,
                         0.08, 0.1, 0.07, 0.114, 0.15, 0.196, 0.247};
    for (int i = 0; i < kRTableClassCount; ++i) {
        EXPECT_EQ(GetRTableClassName(i), names[i]);
        EXPECT_EQ(GetRTableQ0(i), q0[i]);
    }
    // Out-of-range indices give an empty name, but Q0 still falls back to 0.07.
    EXPECT_EQ(GetRTableClassName(14), "");
    EXPECT_EQ(GetRTableClassName(-1), "");
    EXPECT_EQ(GetRTableQ0(14), 0.07);
    EXPECT_EQ(GetRTableClassName(kDefaultRoadClass), "C2");
}

TEST(RoadTablesTest, ShippedTablesLoadAndIntegrateToTheirClassQ0)
{
    for (const char* name : {"R1", "R2", "R3", "R4", "C1", "C2", "W3", "W4"}) {
        int index = 0;
        // Linear search for the class index; the loop relies on every listed name existing.
        while (GetRTableClassName(index) != name)
            ++index;
        RTableStatus status;
        // The message is seeded with text to prove that a successful load clears it.
        std::string message = "x";
        const Matrix t = LoadRTable(ShippedFolder(), index, &status, &message);
        ASSERT_EQ(status, RTableStatus::Loaded) << name;
        EXPECT_TRUE(message.empty()) << name;
        ASSERT_EQ(t.Rows(), 29);
        ASSERT_EQ(t.Cols(), 20);
        const double q0 = GetRTableQ0(index);
        // The integral must come within 6 % of the class Q0.
        EXPECT_NEAR(IntegratedQ0(t, q0) / q0, 1.0, 0.06) << name;
        for (int i = 0; i < t.Size(); ++i)
            EXPECT_TRUE(std::isfinite(t[i]) && t[i] >= 0) << name << " " << i;
    }
    // C2, the workspace's default: first value 329 divided by 0.07.
    const Matrix c2 = LoadRTable(ShippedFolder(), kDefaultRoadClass);
    // Each loaded value is the file's number divided by the class Q0, for example 329 / 0.07.
    EXPECT_DOUBLE_EQ(c2.Get(0, 0), 329 / 0.07);
    EXPECT_DOUBLE_EQ(c2.Get(1, 1), 358 / 0.07);
}

TEST(RoadTablesTest, UnshippedClassesReportTheMissingTable)
{
    MessageFixture messages;
    // These indices are N1 to N4, W1 and W2, which have no file in the shipped folder.
    for (int index : {4, 5, 6, 7, 10, 11}) {
        RTableStatus status;
        std::string message;
        const Matrix t = LoadRTable(ShippedFolder(), index, &status, &message);
        EXPECT_EQ(status, RTableStatus::Missing) << index;
        EXPECT_EQ(message, "Road table " + ShippedFolder() + "/" + GetRTableClassName(index)
                               + " could not be read.");
        EXPECT_EQ(t.Rows(), 29);
        EXPECT_EQ(t.Cols(), 20);
        // A failed load still returns a 29 x 20 table, filled with zeros.
        EXPECT_TRUE(AllZero(t));
    }
}

TEST(RoadTablesTest, IndexOutsideTheClassesLooksForNoFile)
{
    MessageFixture messages;
    TempDir dir;
    // Each index lies outside 0 to 13.
    for (int index : {-1, 14, 1000}) {
        RTableStatus status;
        std::string message;
        const Matrix t = LoadRTable(dir.path, index, &status, &message);
        EXPECT_EQ(status, RTableStatus::UnknownClass) << index;
        EXPECT_FALSE(message.empty());
        EXPECT_TRUE(AllZero(t));
        EXPECT_EQ(t.Rows(), 29);
    }
    // An empty folder path throws instead of returning a status.
    EXPECT_THROW(LoadRTable("", 9), CInvalidArgException);
}

TEST(RoadTablesTest, HeaderLineOfAnyLengthIsSkippedWhole)
{
    TempDir dir;
    // The lengths include an empty prefix, values on either side of 25, and a very long header, to
    // show the whole line is skipped whatever its length.
    for (size_t length : {0u, 24u, 25u, 300u, 5000u}) {
        // A header that ends in digits would feed the number reader if it
        // were only partly skipped.
        const std::string header = std::string(length, 'x') + " 7 8 9";
        WriteFileBytes(dir.Path("R2"), TableText(header, 580));
        RTableStatus status;
        const Matrix t = LoadRTable(dir.path, 1, &status);
        ASSERT_EQ(status, RTableStatus::Loaded) << length;
        // Numbers fill the table row by row: number 20 lands at row 1, column 0, and number 579 at
        // row 28, column 19.
        EXPECT_DOUBLE_EQ(t.Get(0, 0), 0 / 0.07);
        EXPECT_DOUBLE_EQ(t.Get(0, 19), 19 / 0.07);
        EXPECT_DOUBLE_EQ(t.Get(1, 0), 20 / 0.07);
        EXPECT_DOUBLE_EQ(t.Get(28, 19), 579 / 0.07);
    }
    // CR LF line ends read the same.
    WriteFileBytes(dir.Path("R2"), ToCrLf(TableText("header", 580)));
    EXPECT_DOUBLE_EQ(LoadRTable(dir.path, 1).Get(28, 19), 579 / 0.07);
}

TEST(RoadTablesTest, ShortOrMalformedFilesAreReportedNotReadAsZeros)
{
    MessageFixture messages;
    TempDir dir;
    struct Case {
        const char* what;
        std::string text;
    };
    std::string word = TableText("header", 580);
    // Number 100 starts row 5 (100 % 20 is 0), so replacing it with a word puts text in the middle
    // of the data.
    word.replace(word.find("\n100 "), 5, "\nten ");
    // A table needs exactly 580 numbers; 1e308 divided by C2's Q0 of 0.07 exceeds the largest
    // double.
    const Case cases[] = {
        {"empty", ""},
        {"header only", "header\n"},
        {"579 numbers", TableText("header", 579)},
        {"581 numbers", TableText("header", 581)},
        {"a word among the numbers", word},
        {"an overflowing value", TableText("header", 579) + "1e308\n"},
    };
    for (const Case& c : cases) {
        WriteFileBytes(dir.Path("C2"), c.text);
        RTableStatus status;
        std::string message;
        // Index 9 is C2, so this reads the file written above.
        const Matrix t = LoadRTable(dir.path, 9, &status, &message);
        EXPECT_EQ(status, RTableStatus::Malformed) << c.what;
        EXPECT_FALSE(message.empty()) << c.what;
        EXPECT_EQ(t.Rows(), 29) << c.what;
        EXPECT_TRUE(AllZero(t)) << c.what;
    }
    // Text after the last number that is not a number is tolerated.
    WriteFileBytes(dir.Path("C2"), TableText("header", 580) + "end of table\n");
    RTableStatus status;
    LoadRTable(dir.path, 9, &status);
    EXPECT_EQ(status, RTableStatus::Loaded);
}

TEST(RoadTablesTest, InterpolationNodes)
{
    struct Case {
        const double* axis;
        int count;
        double x;
        double lo, mid, hi;
    };
    const Case cases[] = {
        {kRTableBeta, kRTableCols, 0.0, 0, 2, 5},
        {kRTableBeta, kRTableCols, 2.0, 0, 2, 5},   // strictly below 2 is 0 only
        {kRTableBeta, kRTableCols, 2.5, 0, 2, 5},
        {kRTableBeta, kRTableCols, 50.0, 40, 45, 60},
        {kRTableBeta, kRTableCols, 180.0, 150, 165, 180},
        {kRTableTanGamma, kRTableRows, 0.0, 0, 0.25, 0.5},
        {kRTableTanGamma, kRTableRows, 2.2, 1.75, 2, 2.5},
        {kRTableTanGamma, kRTableRows, 11.9, 11, 11.5, 12},
        {kRTableTanGamma, kRTableRows, 12.0, 11, 11.5, 12},
    };
    for (const Case& c : cases) {
        // Returns the middle of three nodes used for quadratic interpolation; at the ends it stays
        // one step inside, so x = 0 gives nodes 0, 2, 5 and x = 180 gives 150, 165, 180.
        const int k = FindRTableNode(c.axis, c.count, c.x);
        EXPECT_EQ(c.axis[k - 1], c.lo) << c.x;
        EXPECT_EQ(c.axis[k], c.mid) << c.x;
        EXPECT_EQ(c.axis[k + 1], c.hi) << c.x;
    }
}

TEST(RoadTablesTest, InterpolationIsExactForBiquadraticTables)
{
    // A product of quadratics in t and beta, which three-point interpolation along each axis
    // reproduces up to rounding.
    auto f = [](double t, double b) { return (1 + t + 0.5 * t * t) * (2 + b / 100 + b * b / 10000); };
    Matrix table(kRTableRows, kRTableCols);
    for (int k = 0; k < kRTableRows; ++k)
        for (int j = 0; j < kRTableCols; ++j)
            table.Element(k, j) = f(kRTableTanGamma[k], kRTableBeta[j]);
    for (double t : {0.0, 0.1, 0.25, 1.3, 2.2, 7.7, 11.9, 12.0})
        for (double b : {0.0, 1.0, 2.0, 17.0, 52.5, 133.0, 180.0})
            EXPECT_NEAR(InterpolateRTable(table, t, b), f(t, b), 1e-9 * f(t, b)) << t << " " << b;

    // Tables that are not 29 x 20 throw CUserException.
    EXPECT_THROW(InterpolateRTable(Matrix(28, 20), 11.9, 10), CUserException);
    EXPECT_THROW(InterpolateRTable(Matrix(29, 19), 1, 170), CUserException);
}
