/*
 * Checks CSpline::Compute, which turns the control points in m_aInput into sampled curve points in
 * m_aOutput according to m_nMode and m_bOpen. Each test sets the public fields directly, calls
 * Compute, and inspects m_nSteps, m_nDegree and the output. The expected counts come from the
 * steps per segment times the number of segments, as the case comments show. The tests also
 * require that Compute leaves m_aInput as given and puts m_dLevel into every output z.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "calc/Spline.h"

namespace {

// n points along a wavy line, or around an ellipse when closed.
std::vector<CPunto3D> ControlPoints(int n, bool closed)
{
    // Closed points lie on an ellipse with half-axes 3 and 2, starting at angle 0 and not
    // repeating the first point; for n = 4 they are (3,0), (0,2), (-3,0), (0,-2). Open points run
    // x = i, y = 2 sin(0.7 i).
    std::vector<CPunto3D> points;
    for (int i = 0; i < n; ++i) {
        if (closed) {
            const double a = 2 * M_PI * i / n;
            points.emplace_back(3 * std::cos(a), 2 * std::sin(a), 0.0);
        } else {
            points.emplace_back(i, std::sin(i * 0.7) * 2, 0.0);
        }
    }
    return points;
}

CSpline MakeSpline(int mode, int n, bool open)
{
    CSpline s;
    // The flag is inverted on purpose: an open spline gets the wavy line and a closed one the
    // ellipse.
    s.m_aInput = ControlPoints(n, !open);
    s.m_bOpen = open ? 1 : 0;
    s.m_nMode = mode;
    s.m_dLevel = 7.5;
    return s;
}

// Measures only in the xy plane, so the level written into the output z does not count against the
// inputs' z of 0.
double Distance(const CPunto3D& a, const CPunto3D& b)
{
    return std::hypot(a.m_dX - b.m_dX, a.m_dY - b.m_dY);
}

} // namespace

TEST(SplineTest, OutputPointCounts)
{
    struct Case {
        int mode, n;
        bool open;
        int steps;
        size_t points;
    };
    // Example for the open B-spline of 10 points: degree 3 leaves 7 spans, 7 x 5 + 1 = 36. With
    // 300 points the steps drop to 3 and (300 - 3) x 3 + 1 = 892. An unknown mode such as 9 must
    // give no output at all.
    const Case cases[] = {
        {SPLINE_BSPLINE, 10, true, 5, 36},     // (10 - 3) x 5 + 1
        {SPLINE_BSPLINE, 10, false, 5, 51},    // 10 x 5 + 1
        {SPLINE_BSPLINE, 2, true, 5, 6},       // degree lowered to 1
        {SPLINE_BSPLINE, 300, true, 3, 892},   // 1000 / 300 = 3 steps
        {SPLINE_BSPLINE, 1, true, 5, 0},
        {SPLINE_CUBIC, 10, true, 5, 46},       // 1 + 9 x 5
        {SPLINE_CUBIC, 10, false, 5, 51},      // back to the first point: 1 + 10 x 5
        {SPLINE_CUBIC, 2, true, 5, 6},
        {SPLINE_CUBIC, 1, true, 5, 0},
        {SPLINE_COPY, 7, true, 5, 7},
        {9, 7, true, 5, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " n " << c.n << " open " << c.open);
        CSpline s = MakeSpline(c.mode, c.n, c.open);
        s.Compute();
        EXPECT_EQ(s.m_nSteps, c.steps);
        EXPECT_EQ(s.m_aOutput.size(), c.points);
        EXPECT_EQ(s.m_aInput.size(), static_cast<size_t>(c.n));   // input left as given
        // Copy mode is exempt from the level and finiteness checks; every other mode must write
        // the level 7.5 into each z.
        if (c.mode != SPLINE_COPY)
            for (const CPunto3D& p : s.m_aOutput) {
                EXPECT_EQ(p.m_dZ, 7.5);
                EXPECT_TRUE(std::isfinite(p.m_dX) && std::isfinite(p.m_dY));
            }
    }
}

TEST(SplineTest, CubicSplinePassesThroughItsNodes)
{
    for (bool open : {true, false}) {
        SCOPED_TRACE(open ? "open" : "closed");
        CSpline s = MakeSpline(SPLINE_CUBIC, 10, open);
        s.Compute();
        for (size_t i = 0; i < s.m_aInput.size(); ++i)
            EXPECT_NEAR(Distance(s.m_aOutput[i * 5], s.m_aInput[i]), 0.0, 1e-12) << i;
        if (!open) {
            // A closed cubic has one segment more, so its last sample (index 50 of 51) returns to
            // the first node.
            EXPECT_NEAR(Distance(s.m_aOutput.back(), s.m_aInput.front()), 0.0, 1e-12);
        }
    }
}

TEST(SplineTest, BSplineEnds)
{
    // Open: from the first control point to next to the last (parameter
    // 7 - 1e-6), each sample a distinct point.
    CSpline open = MakeSpline(SPLINE_BSPLINE, 10, true);
    open.Compute();
    EXPECT_EQ(open.m_nDegree, 3);
    EXPECT_NEAR(Distance(open.m_aOutput.front(), open.m_aInput.front()), 0.0, 1e-12);
    // The tolerance is looser than at the start because the last sample sits just short of the
    // curve's end.
    EXPECT_NEAR(Distance(open.m_aOutput.back(), open.m_aInput.back()), 0.0, 1e-4);
    // Consecutive samples must differ, so the end sample is not a duplicate of the one before it.
    for (size_t i = 1; i < open.m_aOutput.size(); ++i)
        EXPECT_GT(Distance(open.m_aOutput[i], open.m_aOutput[i - 1]), 1e-3) << i;

    // Closed: a periodic curve that ends where it starts.
    CSpline closed = MakeSpline(SPLINE_BSPLINE, 10, false);
    closed.Compute();
    EXPECT_NEAR(Distance(closed.m_aOutput.front(), closed.m_aOutput.back()), 0.0, 1e-4);
}

TEST(SplineTest, TwoPointsGiveTheSegmentInEvenSteps)
{
    CSpline s;
    s.m_aInput = {CPunto3D(1, 2, 0), CPunto3D(6, -3, 0)};
    s.m_nMode = SPLINE_BSPLINE;
    s.Compute();
    EXPECT_EQ(s.m_nDegree, 1);
    ASSERT_EQ(s.m_aOutput.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        // Samples 0 to 4 lie at t = i / 5 and the sixth just short of 1; for example, i = 2 gives
        // t = 0.4, x = 3, y = 0.
        const double t = i < 5 ? i / 5.0 : 1.0 - 1e-6;
        EXPECT_NEAR(s.m_aOutput[i].m_dX, 1 + 5 * t, 1e-12) << i;
        EXPECT_NEAR(s.m_aOutput[i].m_dY, 2 - 5 * t, 1e-12) << i;
    }
}

TEST(SplineTest, RepeatedPointsStayFinite)
{
    CSpline s;
    // Each point appears twice, so some chords have zero length; every mode and openness must
    // still give finite coordinates.
    s.m_aInput = {CPunto3D(0, 0, 0), CPunto3D(0, 0, 0), CPunto3D(1, 1, 0), CPunto3D(1, 1, 0)};
    // The same CSpline is computed four times, so each Compute must replace the output left by the
    // previous run.
    for (int mode : {SPLINE_CUBIC, SPLINE_BSPLINE})
        for (int open : {1, 0}) {
            s.m_nMode = mode;
            s.m_bOpen = open;
            s.Compute();
            ASSERT_FALSE(s.m_aOutput.empty());
            for (const CPunto3D& p : s.m_aOutput)
                EXPECT_TRUE(std::isfinite(p.m_dX) && std::isfinite(p.m_dY)) << mode << " " << open;
        }
}

TEST(SplineTest, NoInputLeavesTheOutputAlone)
{
    CSpline s;
    s.m_aOutput = {CPunto3D(1, 1, 1)};
    // An empty input leaves a previous output untouched rather than clearing it.
    s.Compute();
    EXPECT_EQ(s.m_aOutput.size(), 1u);
}
