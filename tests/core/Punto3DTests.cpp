/*
 * Tests CPunto3D points: default construction and creation through the runtime class, inequality
 * with a one-millionth tolerance, arithmetic with column vectors (including a short vector that
 * throws), conversion to a homogeneous vector, and archive round trips. The archive tests cover a
 * single object and a vector of elements, and check that damaged records throw without changing
 * the destination.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "model/Array.h"
#include "model/Punto3D.h"
#include "platform/Archive.h"
#include "platform/Exceptions.h"
#include "tests/core/TestUtil.h"

namespace {

// Builds a ColumnVector from a brace list through MakeVector, so tests can pass short,
// three-element or four-element vectors inline.
ColumnVector V(std::initializer_list<double> values) { return MakeVector<ColumnVector>(values); }

void ExpectPoint(const CPunto3D& p, double x, double y, double z)
{
    // Exact comparison is used, so every expected value in these tests must be exactly
    // representable, such as 1 + 10 = 11 or 3 / 2 = 1.5.
    EXPECT_EQ(p.m_dX, x);
    EXPECT_EQ(p.m_dY, y);
    EXPECT_EQ(p.m_dZ, z);
}

} // namespace

TEST(Punto3DTest, DefaultIsOrigin)
{
    ExpectPoint(CPunto3D(), 0, 0, 0);
    // An object created through the runtime class must also start at the origin; the unique_ptr
    // owns it and deletes it.
    std::unique_ptr<CObject> p(RUNTIME_CLASS(CPunto3D)->CreateObject());
    ExpectPoint(*static_cast<CPunto3D*>(p.get()), 0, 0, 0);
}

TEST(Punto3DTest, UnequalOnlyBeyondOneMillionth)
{
    struct Case {
        double delta;
        bool unequal;
    };
    // The cases bracket the tolerance: a difference of exactly 1e-6 of either sign still counts as
    // equal, while 1.1e-6 counts as unequal.
    const Case cases[] = {{0.0, false}, {1e-6, false}, {-1e-6, false}, {1.1e-6, true}, {-1.1e-6, true}};
    for (const Case& c : cases) {
        for (int axis = 0; axis < 3; ++axis) {
            SCOPED_TRACE(testing::Message() << "delta " << c.delta << " axis " << axis);
            CPunto3D b;
            (axis == 0 ? b.m_dX : axis == 1 ? b.m_dY : b.m_dZ) = c.delta;
            // Both operand orders are checked, so the inequality must hold symmetrically.
            EXPECT_EQ(CPunto3D() != b, c.unequal);
            EXPECT_EQ(b != CPunto3D(), c.unequal);
        }
    }
}

TEST(Punto3DTest, Arithmetic)
{
    CPunto3D p(1, 2, 3);
    ExpectPoint(p + V({10, 20, 30, 1}), 11, 22, 33);   // the homogeneous 4th is ignored
    ExpectPoint(p - CPunto3D(0.5, 1, -1), 0.5, 1, 4);
    // Division applies to every component: (1, 2, 3) / 2 gives (0.5, 1, 1.5).
    ExpectPoint(p / 2.0, 0.5, 1, 1.5);
    p += V({1, 1, 1});
    ExpectPoint(p, 2, 3, 4);
}

TEST(Punto3DTest, ShortVectorThrows)
{
    CPunto3D p(1, 2, 3);
    // The non-mutating + throws on a two-element vector and leaves p as it was.
    EXPECT_THROW(p + V({1, 1}), CUserException);
    ExpectPoint(p, 1, 2, 3);

    // The components before the missing one have already been added.
    EXPECT_THROW(p += V({10, 20}), CUserException);
    // x becomes 1 + 10 = 11 and y becomes 2 + 20 = 22 before the missing z component throws, so z
    // stays 3.
    ExpectPoint(p, 11, 22, 3);
}

TEST(Punto3DTest, HomogeneousVectorAndTransform)
{
    ColumnVector v(CPunto3D(1, 2, 3));
    ASSERT_EQ(v.Size(), 4);
    // The homogeneous fourth component of a point's vector is 0.
    EXPECT_EQ(std::vector<double>(v.Data(), v.Data() + 4), (std::vector<double>{1, 2, 3, 0}));

    // A rotation of 90 degrees about z, applied to a point through its vector.
    const double rot[] = {0, 1, 0, 0, -1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};
    Matrix m(4, 4, rot);
    // The rotation maps (1, 2, 3) to (-2, 1, 3); the product is a vector that is added to the
    // origin to turn it back into a point.
    ExpectPoint(CPunto3D() + m * CPunto3D(1, 2, 3), -2, 1, 3);
}

TEST(Punto3DArchiveTest, ObjectRoundTripStoresThreeDoubles)
{
    std::vector<unsigned char> bytes;
    const CPunto3D p(1.5, -2.25, 1e-300);
    {
        CArchive ar(bytes, CArchive::store);
        ar.WriteObject(&p);
    }
    // The record must be longer than the 24 bytes of three doubles, because WriteObject writes
    // something before the coordinates.
    ASSERT_GT(bytes.size(), 24u);
    double tail[3];
    // The last 24 bytes hold the three doubles in raw form, in the order x, y, z; memcpy avoids
    // any alignment assumption.
    std::memcpy(tail, bytes.data() + bytes.size() - 24, 24);
    EXPECT_EQ(tail[0], 1.5);
    EXPECT_EQ(tail[1], -2.25);
    EXPECT_EQ(tail[2], 1e-300);

    CArchive in(bytes, CArchive::load);
    std::unique_ptr<CObject> q(in.ReadObject(RUNTIME_CLASS(CPunto3D)));
    ASSERT_TRUE(q);
    ASSERT_TRUE(q->IsKindOf(RUNTIME_CLASS(CPunto3D)));
    ExpectPoint(*static_cast<CPunto3D*>(q.get()), 1.5, -2.25, 1e-300);
    // No bytes remain, which shows the load consumed exactly what the store wrote.
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Punto3DArchiveTest, ElementsRoundTrip)
{
    std::vector<CPunto3D> points = {CPunto3D(1, 2, 3), CPunto3D(4, 5, 6), CPunto3D()};
    std::vector<unsigned char> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        SerializeElements(ar, points);
    }
    // The destination starts with an unrelated element, so the test proves loading replaces the
    // contents with the stored count rather than appending to them.
    std::vector<CPunto3D> loaded(1, CPunto3D(9, 9, 9));
    CArchive in(bytes, CArchive::load);
    SerializeElements(in, loaded);
    ASSERT_EQ(loaded.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i)
        EXPECT_FALSE(loaded[i] != points[i]) << i;
    EXPECT_EQ(in.Remaining(), 0u);
}

TEST(Punto3DArchiveTest, DamagedElementsAreRefused)
{
    std::vector<CPunto3D> points = {CPunto3D(1, 2, 3)};
    std::vector<unsigned char> bytes;
    {
        CArchive ar(bytes, CArchive::store);
        SerializeElements(ar, points);
    }

    // A count larger than the record can hold.
    std::vector<unsigned char> huge = bytes;
    const std::uint32_t big = 0x10000000u;
    // Overwrites the leading four-byte count, in host byte order, with a value far beyond what the
    // record can hold.
    std::memcpy(huge.data(), &big, 4);
    // A null object where a point should be.
    std::vector<unsigned char> null(4 + 4 + 24, 0);
    null[0] = 1;
    // A record cut short.
    std::vector<unsigned char> cut(bytes.begin(), bytes.end() - 1);

    // Each damaged record must throw CArchiveException and leave the destination at its single (9,
    // 9, 9) element, so a partial load is never visible.
    for (auto* damaged : {&huge, &null, &cut}) {
        std::vector<CPunto3D> loaded(1, CPunto3D(9, 9, 9));
        CArchive in(*damaged, CArchive::load);
        EXPECT_THROW(SerializeElements(in, loaded), CArchiveException);
        ASSERT_EQ(loaded.size(), 1u);
        ExpectPoint(loaded[0], 9, 9, 9);
    }
}
