#include <gtest/gtest.h>

#include <cmath>

#include "calc/DrawSink.h"
#include "calc/Solid.h"
#include "model/Fotometria.h"
#include "tests/core/PhotometryTestUtil.h"
#include "tests/core/RecordingSink.h"

namespace {

constexpr int kQuads = kSolidStepsC * kSolidStepsGamma;
// Calls per quad: Begin, 4 x (Colour, Normal, Vertex), End.
constexpr int kCallsPerQuad = 14;

// A full type-C table over C 0..360 and gamma 0..180 with value(C, gamma).
void FillFull(CFotometria& f, const std::function<double(double, double)>& value)
{
    SetTable(f, Steps(0, 360, 15), Steps(0, 180, 5), value);
    f.m_bHasData = true;
}

// The four vertices of the quad of cell (ic, ig) as recorded.
std::vector<RecordedCall> QuadVertices(const CRecordingSink& sink, int ic, int ig)
{
    const size_t first = static_cast<size_t>((ic * kSolidStepsGamma + ig) * kCallsPerQuad);
    std::vector<RecordedCall> v;
    for (size_t k = first; k < first + kCallsPerQuad; ++k)
        if (sink.calls[k].kind == RecordedCall::Vertex)
            v.push_back(sink.calls[k]);
    return v;
}

} // namespace

TEST(SolidTest, ConstantPhotometryIsAUnitSphereOfQuads)
{
    CFotometria f;
    FillFull(f, [](double, double) { return 1000.0; });
    CRecordingSink sink;
    f.DrawSolid(sink, MakeColour(10, 20, 30));

    ASSERT_EQ(sink.calls.size(), static_cast<size_t>(kQuads * kCallsPerQuad));
    EXPECT_EQ(sink.Count(RecordedCall::Begin), 2592);
    EXPECT_EQ(sink.Count(RecordedCall::End), 2592);
    EXPECT_EQ(sink.Count(RecordedCall::Vertex), 4 * 2592);

    // Every quad: Begin(Quads), then per corner colour, normal, vertex (the
    // normal before the vertex it belongs to), then End.
    for (int q = 0; q < kQuads; ++q) {
        const RecordedCall* c = &sink.calls[static_cast<size_t>(q * kCallsPerQuad)];
        ASSERT_EQ(c[0].kind, RecordedCall::Begin);
        EXPECT_EQ(c[0].a, double(CDrawSink::Quads));
        for (int k = 0; k < 4; ++k) {
            const RecordedCall& colour = c[1 + 3 * k];
            const RecordedCall& normal = c[2 + 3 * k];
            const RecordedCall& vertex = c[3 + 3 * k];
            ASSERT_EQ(colour.kind, RecordedCall::Colour);
            ASSERT_EQ(normal.kind, RecordedCall::Normal);
            ASSERT_EQ(vertex.kind, RecordedCall::Vertex);
            EXPECT_EQ(colour.a, 10);
            EXPECT_EQ(colour.b, 20);
            EXPECT_EQ(colour.c, 30);
            EXPECT_EQ(colour.d, 128);
            EXPECT_NEAR(std::hypot(vertex.a, vertex.b, vertex.c), 1.0, 1e-12);
            EXPECT_NEAR(normal.a, vertex.a, 1e-12);
            EXPECT_NEAR(normal.b, vertex.b, 1e-12);
            EXPECT_NEAR(normal.c, vertex.c, 1e-12);
        }
        ASSERT_EQ(c[13].kind, RecordedCall::End);
    }

    // The cell starting at C 90, gamma 90: its first corner lies along +x;
    // corners run (C, g), (C, g + 5), (C + 5, g + 5), (C + 5, g).
    const auto v = QuadVertices(sink, 18, 18);
    EXPECT_NEAR(v[0].a, 1.0, 1e-12);
    EXPECT_NEAR(v[0].b, 0.0, 1e-12);
    EXPECT_NEAR(v[0].c, 0.0, 1e-12);
    const CPunto3D second = SolidDirection(90, 95);
    EXPECT_NEAR(v[1].a, second.m_dX, 1e-12);
    EXPECT_NEAR(v[1].c, second.m_dZ, 1e-12);
    const CPunto3D third = SolidDirection(95, 95);
    EXPECT_NEAR(v[2].b, third.m_dY, 1e-12);
    // C 0 along +y, the nadir along -z.
    const auto nadir = QuadVertices(sink, 0, 0);
    EXPECT_NEAR(nadir[0].c, -1.0, 1e-12);
    EXPECT_NEAR(QuadVertices(sink, 0, 18)[0].b, 1.0, 1e-12);
}

TEST(SolidTest, ZeroIntensityCollapsesToTheOriginWithUnitNormals)
{
    CFotometria f;
    // Light only below 45 degrees.
    FillFull(f, [](double, double g) { return g <= 45 ? 2000.0 : 0.0; });
    CRecordingSink sink;
    f.DrawSolid(sink, MakeColour(255, 0, 0));

    int atOrigin = 0;
    for (size_t k = 0; k < sink.calls.size(); ++k) {
        const RecordedCall& c = sink.calls[k];
        ASSERT_TRUE(std::isfinite(c.a) && std::isfinite(c.b) && std::isfinite(c.c)) << k;
        if (c.kind == RecordedCall::Normal) {
            EXPECT_NEAR(std::hypot(c.a, c.b, c.c), 1.0, 1e-12) << k;
        }
        if (c.kind == RecordedCall::Vertex && c.a == 0 && c.b == 0 && c.c == 0)
            ++atOrigin;
    }
    EXPECT_GT(atOrigin, 0);
    // A corner at gamma 30 lies at radius 2.
    const auto v = QuadVertices(sink, 0, 6);
    EXPECT_NEAR(std::hypot(v[0].a, v[0].b, v[0].c), 2.0, 1e-12);
}

TEST(SolidTest, NothingWithoutData)
{
    CFotometria f;
    FillFull(f, [](double, double) { return 1000.0; });
    f.m_bHasData = false;
    CRecordingSink sink;
    f.DrawSolid(sink, 0);
    EXPECT_TRUE(sink.calls.empty());
}

TEST(SolidTest, TypeBTablesAreReadThroughTheConvertedDirection)
{
    CFotometria f;
    // Type B: rows H, columns V; the intensity grows with V.
    SetTable(f, Steps(-180, 180, 15), Steps(-90, 90, 5),
             [](double, double V) { return 1000.0 + 10.0 * V; });
    f.m_bTypeB = true;
    f.m_bHasData = true;
    CRecordingSink sink;
    f.DrawSolid(sink, 0);
    // C 0, gamma 90 is V 90 in type B: 1900 cd/klm along +y.
    const auto v = QuadVertices(sink, 0, 18);
    EXPECT_NEAR(v[0].a, 0.0, 1e-9);
    EXPECT_NEAR(v[0].b, 1.9, 1e-9);
    EXPECT_NEAR(v[0].c, 0.0, 1e-9);
}
