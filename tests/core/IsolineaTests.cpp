#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <set>
#include <utility>

#include "calc/Isolinea.h"

namespace {

Matrix MakeGrid(int rows, int cols, const std::function<double(int, int)>& value)
{
    Matrix m(rows, cols);
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c)
            m.Element(r, c) = value(r, c);
    return m;
}

bool Same(const CPunto3D& a, const CPunto3D& b) { return !(a != b); }

// Every point at the level and inside the grid.
void ExpectPointsInGrid(const CContour& line, const Matrix& grid, double level)
{
    for (const CPunto3D& p : line) {
        EXPECT_EQ(p.m_dZ, level);
        EXPECT_GE(p.m_dX, 0);
        EXPECT_LE(p.m_dX, grid.Cols() - 1);
        EXPECT_GE(p.m_dY, 0);
        EXPECT_LE(p.m_dY, grid.Rows() - 1);
    }
}

// An open line from border to border carries both end points twice.
void ExpectOpenLine(const CContour& line)
{
    ASSERT_GE(line.size(), 4u);
    EXPECT_TRUE(Same(line[0], line[1]));
    EXPECT_TRUE(Same(line[line.size() - 1], line[line.size() - 2]));
    EXPECT_FALSE(Same(line.front(), line.back()));
}

} // namespace

TEST(IsolineaTest, EdgeCrossingParameter)
{
    const Matrix grid = MakeGrid(2, 3, [](int r, int c) { return r == 0 ? (c == 0 ? 0.0 : 4.0) : 4.0; });
    CIsolinea tracer(1, &grid);
    struct Case {
        int r1, c1, r2, c2;
        double level, t;
    };
    const Case cases[] = {
        {0, 0, 0, 1, 1.0, 0.25},
        {0, 1, 0, 0, 1.0, 0.75},    // measured from the first node
        {0, 1, 0, 0, 4.0, 0.01},    // level at the first node: just off it, below
        {0, 0, 0, 1, 4.0, 0.99},    // level at the second node
        {0, 0, 0, 1, 0.0, 2.0},     // a node at the level counts as above: none
        {0, 1, 0, 0, 0.0, 2.0},
        {0, 1, 0, 2, 4.0, 2.0},     // flat edge at the level: no crossing
        {0, 1, 0, 2, 3.0, 2.0},     // flat edge elsewhere: no crossing
        {0, 0, 0, 1, -4.0, -1.0},   // beyond the edge, returned as computed
        {0, 2, 0, 3, 4.0, 2.0},     // second node outside the grid
        {1, 2, 2, 2, 4.0, 2.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.r1 << "," << c.c1 << " - " << c.r2 << "," << c.c2 << " level " << c.level);
        EXPECT_DOUBLE_EQ(tracer.InterpolateEdge(c.r1, c.c1, c.r2, c.c2, c.level), c.t);
    }
}

TEST(IsolineaTest, PeakInTheMiddleIsOneClosedLine)
{
    const Matrix grid = MakeGrid(5, 5, [](int r, int c) { return r == 2 && c == 2 ? 10.0 : 0.0; });
    CIsolinea tracer(1, &grid);
    tracer.Trace(5.0);
    ASSERT_EQ(tracer.GetContours().size(), 1u);
    const CContour& line = tracer.GetContours()[0];
    ExpectPointsInGrid(line, grid, 5.0);
    // Half way from the peak to its four neighbours along the grid lines
    // (crossings of the diagonals give no point); the start is repeated at
    // the end, twice.
    ASSERT_EQ(line.size(), 6u);
    EXPECT_TRUE(Same(line.front(), line.back()));
    EXPECT_TRUE(Same(line[4], line[5]));
    std::set<std::pair<double, double>> points;
    for (size_t i = 0; i < 4; ++i)
        points.insert({line[i].m_dX, line[i].m_dY});
    const std::set<std::pair<double, double>> expected = {{2.0, 1.5}, {1.5, 2.0}, {2.5, 2.0}, {2.0, 2.5}};
    EXPECT_EQ(points, expected);
}

TEST(IsolineaTest, RampIsOneOpenLineAcrossTheGrid)
{
    // Value = column: the level 1.5 runs straight from the top to the
    // bottom border, started in the middle of the grid's first row.
    const Matrix grid = MakeGrid(4, 4, [](int, int c) { return c; });
    CIsolinea tracer(2, &grid);
    tracer.Trace(1.5);
    ASSERT_EQ(tracer.GetContours().size(), 1u);
    const CContour& line = tracer.GetContours()[0];
    ExpectPointsInGrid(line, grid, 1.5);
    ExpectOpenLine(line);
    ASSERT_EQ(line.size(), 6u);   // rows 0 to 3, both ends doubled
    for (size_t i = 1; i + 1 < line.size(); ++i)
        EXPECT_EQ(line[i].m_dX, 1.5);
    const double y0 = line.front().m_dY, y1 = line.back().m_dY;
    EXPECT_EQ(std::min(y0, y1), 0.0);
    EXPECT_EQ(std::max(y0, y1), 3.0);
}

TEST(IsolineaTest, PeakOnTheBorderIsOneLine)
{
    const Matrix grid = MakeGrid(4, 5, [](int r, int c) { return r == 0 && c == 2 ? 10.0 : 0.0; });
    CIsolinea tracer(1, &grid);
    tracer.Trace(5.0);
    ASSERT_EQ(tracer.GetContours().size(), 1u);
    const CContour& line = tracer.GetContours()[0];
    ExpectPointsInGrid(line, grid, 5.0);
    ExpectOpenLine(line);
    // (1.5, 0), (2, 0.5), (2.5, 0) in one order or the other.
    ASSERT_EQ(line.size(), 5u);
    EXPECT_EQ(line.front().m_dY, 0.0);
    EXPECT_EQ(line.back().m_dY, 0.0);
    EXPECT_EQ(std::min(line.front().m_dX, line.back().m_dX), 1.5);
    EXPECT_EQ(std::max(line.front().m_dX, line.back().m_dX), 2.5);
    EXPECT_EQ(line[2].m_dX, 2.0);
    EXPECT_EQ(line[2].m_dY, 0.5);
}

TEST(IsolineaTest, LevelAtNodeValuesNeverPassesThroughANode)
{
    // The column of nodes at the level counts as above it: one line runs
    // just beside it on the side below, never through a node.
    const Matrix grid = MakeGrid(4, 4, [](int, int c) { return c; });
    CIsolinea tracer(1, &grid);
    tracer.Trace(1.0);
    ASSERT_EQ(tracer.GetContours().size(), 1u);
    const CContour& line = tracer.GetContours()[0];
    ExpectOpenLine(line);
    for (const CPunto3D& p : line) {
        const bool onNode = p.m_dX == std::floor(p.m_dX) && p.m_dY == std::floor(p.m_dY);
        EXPECT_FALSE(onNode) << p.m_dX << ", " << p.m_dY;
        EXPECT_EQ(p.m_dX, 0.99);
    }
}

TEST(IsolineaTest, LevelsAccumulateAndRetracingAddsNothing)
{
    const Matrix grid = MakeGrid(5, 5, [](int r, int c) { return r == 2 && c == 2 ? 10.0 : 0.0; });
    CIsolinea tracer(1, &grid);
    tracer.Trace(5.0);
    tracer.Trace(2.5);
    ASSERT_EQ(tracer.GetContours().size(), 2u);
    tracer.Trace(5.0);
    tracer.Trace(2.5);
    EXPECT_EQ(tracer.GetContours().size(), 2u);
    EXPECT_EQ(tracer.GetContours()[0].front().m_dZ, 5.0);
    EXPECT_EQ(tracer.GetContours()[1].front().m_dZ, 2.5);

    tracer.Trace(20.0);   // above every value: nothing
    EXPECT_EQ(tracer.GetContours().size(), 2u);

    // A new grid starts afresh.
    const Matrix ramp = MakeGrid(3, 3, [](int, int c) { return c; });
    EXPECT_EQ(tracer.SetGrid(&ramp), 1);
    EXPECT_TRUE(tracer.GetContours().empty());
    tracer.Trace(5.0);
    EXPECT_TRUE(tracer.GetContours().empty());
}

TEST(IsolineaTest, GridsTooSmallOrMissingGiveNoLines)
{
    const Matrix row = MakeGrid(1, 5, [](int, int c) { return c; });
    const Matrix column = MakeGrid(5, 1, [](int r, int) { return r; });
    for (const Matrix* grid : {&row, &column, static_cast<const Matrix*>(nullptr)}) {
        CIsolinea tracer(1, grid);
        tracer.Trace(2.5);
        EXPECT_TRUE(tracer.GetContours().empty());
    }
}

TEST(IsolineaTest, LongLineOnALargeGrid)
{
    // A ring of radius 150 cells: a walk through a thousand cells.
    const int n = 401;
    const Matrix grid = MakeGrid(n, n, [](int r, int c) {
        const double dr = r - 200.0, dc = c - 200.0;
        return std::sqrt(dr * dr + dc * dc);
    });
    CIsolinea tracer(1, &grid);
    tracer.Trace(150.25);
    ASSERT_EQ(tracer.GetContours().size(), 1u);
    const CContour& line = tracer.GetContours()[0];
    EXPECT_GT(line.size(), 1000u);
    EXPECT_TRUE(Same(line.front(), line.back()));
}

namespace {

// The crossings of a level on the grid's side edges (the diagonals carry
// no point): one for each edge between a node below the level and one at
// or above it, where the tracer puts it.
std::multiset<std::pair<double, double>> SideEdgeCrossings(CIsolinea& tracer, const Matrix& grid, double level)
{
    std::multiset<std::pair<double, double>> points;
    for (int r = 0; r < grid.Rows(); ++r)
        for (int c = 0; c < grid.Cols(); ++c) {
            const double v = grid.Get(r, c);
            if (c + 1 < grid.Cols() && (v >= level) != (grid.Get(r, c + 1) >= level))
                points.insert({c + tracer.InterpolateEdge(r, c, r, c + 1, level), double(r)});
            if (r + 1 < grid.Rows() && (v >= level) != (grid.Get(r + 1, c) >= level))
                points.insert({double(c), r + tracer.InterpolateEdge(r, c, r + 1, c, level)});
        }
    return points;
}

// The points of the lines without their doubled ends: each crossing once.
std::multiset<std::pair<double, double>> LinePoints(const std::vector<CContour>& lines)
{
    std::multiset<std::pair<double, double>> points;
    for (const CContour& line : lines)
        for (size_t i = 1; i + 1 < line.size(); ++i)
            points.insert({line[i].m_dX, line[i].m_dY});
    return points;
}

Matrix Radial(int n, double scale = 1.0)
{
    const double m = (n - 1) / 2.0;
    return MakeGrid(n, n, [=](int r, int c) { return scale * std::hypot(r - m, c - m); });
}

} // namespace

// A level equal to node values used to break its lines into pieces: a
// node at the level was crossed on every edge it ends, ringed with little
// closed lines of two points, and a triangle could be crossed on all three
// edges (a radial field at 10 gave 19 pieces where one circle is right).
TEST(IsolineaTest, LevelAtNodeValuesGivesWholeLines)
{
    const Matrix radial = Radial(25);   // 10 at (12, 2), (4, 6), (6, 4), ...
    const Matrix scaled = Radial(25, 0.5);
    const Matrix plateau = MakeGrid(7, 7, [](int r, int c) {
        return std::max(std::abs(r - 3), std::abs(c - 3)) <= 1 ? 5.0 : 1.0;
    });
    // Saddles whose middle node lies at the level, along and across the
    // cells' diagonals: the diagonal decides which way the lines join.
    const Matrix saddle = MakeGrid(3, 3, [](int r, int c) { return r == 1 && c == 1 ? 1.0 : (r + c) % 2 ? 0.0 : 2.0; });
    const Matrix cross = MakeGrid(3, 3, [](int r, int c) { return r == 1 && c == 1 ? 1.0 : (r + c) % 2 ? 2.0 : 0.0; });
    const Matrix steps = MakeGrid(8, 9, [](int r, int c) { return double((r * 7 + c * 3 + r * c) % 4); });
    struct Case
    {
        const char* name;
        const Matrix* grid;
        double level;
        int lines;        // -1: not counted
        bool closed;      // every line closed (else every line open)
    } cases[] = {
        {"radial at 10", &radial, 10.0, 1, true},
        {"radial at 10.3", &radial, 10.3, 1, true},
        {"radial at 5", &radial, 5.0, 1, true},
        {"half radial at 2.5", &scaled, 2.5, 1, true},
        {"plateau at its height", &plateau, 5.0, 1, true},
        {"plateau at its foot", &plateau, 1.0, 0, true},
        {"saddle along the diagonal", &saddle, 1.0, 4, false},
        {"saddle across the diagonal", &cross, 1.0, 4, false},
        {"steps at 1", &steps, 1.0, -1, false},
        {"steps at 2", &steps, 2.0, -1, false},
        {"steps at 3", &steps, 3.0, -1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CIsolinea tracer(1, c.grid);
        tracer.Trace(c.level);
        const std::vector<CContour>& lines = tracer.GetContours();
        if (c.lines >= 0) {
            ASSERT_EQ(int(lines.size()), c.lines);
            for (const CContour& line : lines) {
                ExpectPointsInGrid(line, *c.grid, c.level);
                if (c.closed) {
                    EXPECT_TRUE(Same(line.front(), line.back()));
                    EXPECT_GE(line.size(), 6u);   // no closed line of one or two points
                } else {
                    ExpectOpenLine(line);
                }
            }
        }
        // Every crossing of a side edge lies on one line, once.
        EXPECT_EQ(LinePoints(lines), SideEdgeCrossings(tracer, *c.grid, c.level));
    }
}

TEST(IsolineaTest, CircleAtNodeValuesFollowsTheCircle)
{
    const Matrix grid = Radial(21);
    CIsolinea tracer(1, &grid);
    tracer.Trace(10.0);
    ASSERT_EQ(tracer.GetContours().size(), 1u);
    for (const CPunto3D& p : tracer.GetContours()[0]) {
        // Linear between nodes: within a tenth of a cell of the circle.
        EXPECT_NEAR(std::hypot(p.m_dX - 10.0, p.m_dY - 10.0), 10.0, 0.1) << p.m_dX << ", " << p.m_dY;
    }
}
